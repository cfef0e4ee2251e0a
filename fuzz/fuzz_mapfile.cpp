// SPDX-License-Identifier: MIT
// The map reader, with a save and re-read check: whatever a file reads as, saving that
// map and reading the saved text again must give the same map (its hexes, hexsides,
// texts and kept sections) and folder, and saving again the same bytes.
#include "fuzzsupport.h"

#include "model/mapfile.h"
#include "model/maptext.h"

#include <QByteArray>

using namespace qor;

namespace {

/// Inputs past this are not read: a map of 255 by 255 hexes is 32 MB of text, but one
/// that ends early reads the same, so short inputs already reach every size.
constexpr std::size_t kMaxInput = 256 * 1024;

/// Larger maps (a file that ends early reads as up to 255 by 255 hexes) are only read:
/// saving and reading 65,025 hexes three times takes seconds under the sanitizers, and
/// every field and line of the text is already met in a 16 by 16 map.
constexpr int kMaxRoundTripHexes = 256;

/// The set counts the reader repairs indices against: a tileset with every set a hex
/// can name, the smallest usable one, and none at all.
constexpr MapSetCounts kCounts[] = {{256, 255, 11, 10, 255}, {3, 7, 2, 2, 2}, {0, 0, 0, 0, 0}};

QString describe(const MapSetCounts& c) {
    return QStringLiteral("set counts %1 %2 %3 %4 %5")
        .arg(c.ground_count)
        .arg(c.feature_count)
        .arg(c.zone_count)
        .arg(c.road_count)
        .arg(c.hexside_count);
}

/// Reads `bytes`, saves and reads again; false when the map is too large for that.
bool check_round_trip(QByteArrayView bytes, const MapSetCounts& counts) {
    const MapReadResult first = parse_map(bytes, counts, QStringLiteral("fuzz.qor"));
    if (!first.ok()) {
        QOR_FUZZ_CHECK(!first.error.isEmpty(), describe(counts));
        return true;
    }
    const HexMap& map = first.file.map;
    if (map.map_width() * map.map_height() > kMaxRoundTripHexes)
        return false;
    for (int col = 1; col <= map.map_width(); ++col) {
        for (int row = 1; row <= map.map_height(); ++row) {
            const hexcell& h = map.at(col, row);
            QOR_FUZZ_CHECK(h.ground == 0 || h.ground < counts.ground_count, describe(counts));
            QOR_FUZZ_CHECK(h.feature == kNoFeature || h.feature < counts.feature_count,
                           describe(counts));
            for (int k = 1; k < kZoneFlags; ++k)
                QOR_FUZZ_CHECK(!h.zone[k] || k < counts.zone_count, describe(counts));
            for (int r = 1; r <= kRoadSets; ++r)
                for (int s = 1; s <= kSides; ++s)
                    QOR_FUZZ_CHECK(!h.road(r, s) || r <= counts.road_count, describe(counts));
            // Every hexside the reader keeps is on the map and names a set a map can.
            for (int s = 1; s <= kSides; ++s)
                QOR_FUZZ_CHECK(map.hexsides().at({col, row}, s) == kNoHexside ||
                                   map.hexsides().at({col, row}, s) < kMaxHexsideSets,
                               describe(counts));
        }
    }
    QOR_FUZZ_CHECK(int(map.hexsides().entries().size()) == map.hexsides().count(),
                   describe(counts));
    // Every text the reader keeps is one a map can hold: anchored on the map's picture on
    // the position grid, a normal angle, words within their limits.
    QOR_FUZZ_CHECK(map.texts().size() <= std::size_t(kMaxTexts), describe(counts));
    for (const MapText& t : map.texts()) {
        QOR_FUZZ_CHECK(point_on_map_picture(t.position, map.map_width(), map.map_height()),
                       t.words.left(40));
        QOR_FUZZ_CHECK(snap_text_position(t.position) == t.position, t.words.left(40));
        QOR_FUZZ_CHECK(t.angle > -180 && t.angle <= 180 && normal_angle(t.angle) == t.angle,
                       t.words.left(40));
        QOR_FUZZ_CHECK(!t.words.isEmpty() && t.words.size() <= kMaxTextLength, describe(counts));
        QOR_FUZZ_CHECK(t.style.size >= kMinTextSize && t.style.size <= kMaxTextSize,
                       t.words.left(40));
    }

    const QByteArray saved = serialize_map(map, first.file.tileset_folder);
    const MapReadResult second = parse_map(saved, counts, QStringLiteral("saved.qor"));
    QOR_FUZZ_CHECK(second.ok(), describe(counts) + QLatin1Char('\n') + second.error);
    QOR_FUZZ_CHECK(second.file.map == map, describe(counts));
    QOR_FUZZ_CHECK(second.file.tileset_folder == first.file.tileset_folder,
                   first.file.tileset_folder + QStringLiteral(" against ") +
                       second.file.tileset_folder);
    QOR_FUZZ_CHECK(serialize_map(second.file.map, second.file.tileset_folder) == saved,
                   describe(counts));
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return -1;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const MapSetCounts& counts : kCounts)
        if (!check_round_trip(bytes, counts))
            break;
    return 0;
}
