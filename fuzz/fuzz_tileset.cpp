// SPDX-License-Identifier: MIT
// The tileset reader: the fuzzer writes the information file of a folder that holds the
// pictures of a tiny tileset (and a few broken ones), the whole tileset is loaded, and a
// loaded tileset must be one the drawing can use.
#include "fuzzsupport.h"

#include "model/hexgeometry.h"
#include "model/hexsidemap.h"
#include "support/renderfixture.h"
#include "support/tilesetfixture.h"
#include "tileset/loadgraphics.h"
#include "view/mapcompose.h"

#include <cstdio>
#include <cstdlib>

using namespace qor;
using namespace qor::fuzz;

namespace {

/// An information file is a few kilobytes; longer inputs only name more pictures to load.
constexpr std::size_t kMaxInput = 8 * 1024;

QString tileset_folder() {
    return scratch_folder() + QStringLiteral("tiles/");
}

/// The pictures of the tiny tileset with twelve zones and eleven road sets (one past
/// each limit) and three hexside sets (the second with lower-side sheets), plus pictures
/// the records can name to reach the error paths: a picture smaller than a hex, whose
/// lower-side sheet is broken, and a text file named like a bitmap.
void write_pictures() {
    test::TinyTilesetOptions options = test::TinyTilesetOptions::withZones(12);
    options.hills = 2;
    options.roads = 11;
    options.hexsides = 3;
    options.low_hexsides = {1};
    options.write_info_file = false;
    const QString folder = tileset_folder();
    QString error = test::writeTinyTileset(folder, options);
    const QImage small = test::solidImage(8, 8, 0xff336699);
    for (const char* name :
         {"sprites/small.bmp", "masks/small.bmp", "icons/small.bmp", "toolbar/small.bmp"})
        if (!test::writeBmp(folder + QLatin1String(name), small))
            error = QLatin1String(name);
    write_file(folder + QStringLiteral("sprites/text.bmp"), "not a bitmap\r\n");
    write_file(folder + QStringLiteral("sprites/small_low.bmp"), "not a bitmap either\r\n");
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cannot write the tileset: %s\n", qPrintable(error));
        std::exit(2);
    }
}

bool hex_sized(const QImage& image) {
    return image.size() == QSize(kHexPictureWidth, kHexPictureHeight) &&
           image.format() == QImage::Format_RGB32;
}

void check_loaded(const Tileset& t) {
    QOR_FUZZ_CHECK(hex_sized(t.ground_mask), QString());
    QOR_FUZZ_CHECK(t.zone_count() <= kZoneFlags, QString::number(t.zone_count()));
    QOR_FUZZ_CHECK(t.road_count() <= kRoadSets, QString::number(t.road_count()));
    for (const groundset& g : t.groundsets)
        QOR_FUZZ_CHECK(hex_sized(g.sprite), g.name);
    for (const featureset& f : t.featuresets)
        QOR_FUZZ_CHECK(hex_sized(f.sprite) && hex_sized(f.mask), f.name);
    for (const roadset& r : t.roadsets)
        for (int k = 1; k <= kRoadPieces; ++k)
            QOR_FUZZ_CHECK(hex_sized(r.sprite(k)) && hex_sized(r.mask(k)), r.name);
    QOR_FUZZ_CHECK(t.hexside_count() <= kMaxHexsideSets, QString::number(t.hexside_count()));
    for (const hexsideset& h : t.hexsidesets)
        for (int s = 1; s <= kSides; ++s)
            for (int v = 1; v <= kEdgeVariants; ++v) {
                QOR_FUZZ_CHECK(hex_sized(h.sprite(s, v)) && hex_sized(h.mask(s, v)), h.name);
                // Lower-side pieces: all of them or none.
                QOR_FUZZ_CHECK(h.has_low()
                                   ? hex_sized(h.low_sprite(s, v)) && hex_sized(h.low_mask(s, v))
                                   : h.low_sprite(s, v).isNull() && h.low_mask(s, v).isNull(),
                               h.name);
            }
    for (const zoneset& z : t.zonesets) {
        QOR_FUZZ_CHECK(z.ground_index == 0 || z.ground_index < t.ground_count(), z.name);
        QOR_FUZZ_CHECK(z.water_index == 0 || z.water_index < t.ground_count(), z.name);
        QOR_FUZZ_CHECK(z.hills_index == 0 || z.hills_index < t.hill_count(), z.name);
    }
}

/// A small busy map drawn with the loaded tileset, every layer of every kind in use.
void draw_with(const Tileset& t) {
    test::SceneFixture s;
    s.tiles = t;
    s.hexmap = test::busyMap(3, 3, s.tiles);
    test::addRandomHexsides(s.hexmap, s.tiles.hexside_count() + 1, 60);
    s.look.hex_numbering = true;
    const QRect area(QPoint(0, 0), export_size(3, 3));
    QImage picture;
    compose_map(picture, s, area);
    QOR_FUZZ_CHECK(picture.size() == area.size(), QString());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    start_application();
    write_pictures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return -1;
    const QString folder = tileset_folder();
    write_file(folder + QStringLiteral("QORtiles.inf"),
               QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    Tileset tiles;
    int last_line = -1;
    LoadProgress progress;
    progress.write = [&](const QString& text, int line) {
        QOR_FUZZ_CHECK(line >= 0 && !text.isEmpty(), text);
        last_line = line;
    };
    const std::optional<QString> error = Loadgraphics(folder, tiles, progress);
    QOR_FUZZ_CHECK(last_line >= 0, QStringLiteral("no heading line"));
    if (error) {
        QOR_FUZZ_CHECK(!error->isEmpty(), QString());
        return 0;
    }
    check_loaded(tiles);
    draw_with(tiles);
    return 0;
}
