// SPDX-License-Identifier: MIT
// Map to export: the fuzzer's bytes make a small map with any field values (levels
// past the legal range, sets the tileset does not have) and any hexsides, drawn with a
// tiny in-memory tileset and exported in bands of any height, as a bitmap or PNG. The
// file read back must equal the map composed hex by hex in one picture.
#include "fuzzsupport.h"

#include "model/hexgeometry.h"
#include "support/renderfixture.h"
#include "view/mapexport.h"

#include <QImageReader>

using namespace qor;
using namespace qor::fuzz;

namespace {

/// A header of 5 bytes, 13 bytes a hex, then a byte an edge: 6 by 6 hexes need about
/// 600 bytes.
constexpr std::size_t kMaxInput = 1024;
constexpr int kMaxSide = 6;

/// The tileset every run draws with: a few sets of each kind, pattern pictures.
const Tileset& tileset() {
    static const Tileset tiles = [] {
        test::RenderTilesetCounts counts;
        counts.grounds = 3;
        counts.features = 2;
        counts.hills = 1;
        counts.zones = 3;
        counts.roads = 2;
        counts.hexsides = 2; // set 1 has lower-side pieces
        return test::renderTileset(counts);
    }();
    return tiles;
}

/// One hex from 13 bytes, every field as the bytes say (booleans from single bits).
hexcell read_cell(FuzzInput& in) {
    hexcell h;
    h.level = in.byte();
    h.ground = in.byte();
    h.feature = in.byte();
    const std::uint64_t flags = in.bits(16); // the tag, then zones 0 to 10
    h.level_tag = flags & 1;
    for (int k = 0; k < kZoneFlags; ++k)
        h.zone[k] = (flags >> (1 + k)) & 1;
    const std::uint64_t roads = in.bits(64); // side s of road set r: bit 6 (r - 1) + s - 1
    for (int r = 1; r <= kRoadSets; ++r)
        for (int s = 1; s <= kSides; ++s)
            h.road(r, s) = (roads >> ((r - 1) * kSides + (s - 1))) & 1;
    return h;
}

/// The hexsides from one byte an edge, every edge once in the order of the file's lines:
/// 0 none, else the set one below the byte (most of them sets the tileset lacks). Inputs
/// that end before the edges leave them empty.
void read_hexsides(FuzzInput& in, HexMap& map) {
    HexsideMap& edges = map.hexsides();
    for (int col = 1; col <= map.map_width(); ++col)
        for (int row = 1; row <= map.map_height(); ++row)
            for (int side = 1; side <= kSides; ++side) {
                if (edges.written_form({col, row}, side) != HexEdge{{col, row}, side})
                    continue;
                if (const std::uint8_t b = in.byte())
                    edges.set({col, row}, side, std::uint8_t(b - 1));
            }
}

QImage read_back(const QString& path, const char* format) {
    QImageReader reader(path, format);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    start_application();
    tileset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return -1;
    FuzzInput in(data, size);
    const int width = 1 + in.byte() % kMaxSide;
    const int height = 1 + in.byte() % kMaxSide;
    const std::uint8_t options = in.byte();
    const int water_level = int(in.byte() % 101) - 50;
    const int band_rows = in.byte(); // 0 and past the height: one band

    test::SceneFixture s;
    s.tiles = tileset();
    s.look.hex_numbering = options & 1;
    s.look.underwater_features = options & 2;
    s.look.underwater_roads = options & 4;
    const bool png = options & 8;
    s.look.water_level = water_level;
    s.hexmap = HexMap(std::uint8_t(width), std::uint8_t(height));
    for (int col = 1; col <= width; ++col)
        for (int row = 1; row <= height; ++row)
            s.hexmap.at(col, row) = read_cell(in);
    read_hexsides(in, s.hexmap);

    const QString path =
        scratch_folder() + (png ? QStringLiteral("export.png") : QStringLiteral("export.bmp"));
    const std::optional<QString> error = png || band_rows == 0
                                             ? Export_Map(s, path)
                                             : export_map_with(s, path, {}, {}, 0, band_rows);
    QOR_FUZZ_CHECK(!error, error.value_or(QString()));

    const QImage exported = read_back(path, png ? "png" : "bmp");
    const QImage expected = test::composeWholeMap(s);
    QOR_FUZZ_CHECK(exported.size() == export_size(width, height),
                   QStringLiteral("%1 by %2").arg(exported.width()).arg(exported.height()));
    QOR_FUZZ_CHECK(
        exported == expected,
        QStringLiteral("%1 pixels differ").arg(test::differingPixels(exported, expected)));
    return 0;
}
