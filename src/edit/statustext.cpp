// SPDX-License-Identifier: MIT
#include "edit/statustext.h"

#include "edit/mapdocument.h"
#include "edit/toolnames.h"
#include "model/hexlabels.h"
#include "model/hexsidegeometry.h"

#include <QStringList>

#include <algorithm>

namespace qor {

namespace {

// Composes status bar lines by gathering the parts that apply in a QStringList and joining them
// with kGap, so an omitted part leaves no stray gap. Set names come from the toolnames functions,
// and hex levels and the water level share signed_level for their sign. A hex off the map gives an
// empty string, while an empty map gives the no_map_text hint.
const QString kGap = QStringLiteral("  ");

/// A level as users see it: "+3", "0", "-12".
QString signed_level(int level) {
    return level > 0 ? QStringLiteral("+%1").arg(level) : QString::number(level);
}

// What the map picture draws, as view/hexlayers.cpp does it: the ground of the last zone
// set with a ground of its own replaces the hex's ground, water replaces the ground of a
// hex below the water level, and the look decides whether features and roads show there.

/// The hex is drawn as water.
bool under_water(const MapLook& look, const hexcell& hex) {
    return int(hex.level) < look.water_level + int(kLevelZero);
}

/// The zone set whose ground is drawn instead of the hex's own: the last one the hex is
/// in that names a ground; -1 when the hex's own ground shows.
int zone_drawing_ground(const Tileset& tiles, const hexcell& hex) {
    int drawing = -1;
    const int zones = std::min(tiles.zone_count(), kZoneFlags);
    for (int k = 0; k < zones; ++k)
        if (hex.zone[k] && tiles.zonesets[std::size_t(k)].ground_index != 0)
            drawing = k;
    return drawing;
}

/// The first road set (1..10) with a link on `from` that `to` lacks; 0 when none.
int road_link_lost(const Tileset& tiles, const hexcell& from, const hexcell& to) {
    const int sets = std::min(tiles.road_count(), kRoadSets);
    for (int r = 1; r <= sets; ++r)
        for (int side = 1; side <= kSides; ++side)
            if (from.road(r, side) && !to.road(r, side))
                return r;
    return 0;
}

QString ground_hidden_text(const Tileset& tiles, const hexcell& after, bool wet) {
    const QString painted = ground_name(tiles, after.ground) + QStringLiteral(" painted; ");
    if (wet)
        return painted + QStringLiteral("the hex is under water, so water is drawn here");
    if (const int zone = zone_drawing_ground(tiles, after); zone >= 0)
        return painted +
               QStringLiteral("the %1 zone draws its own ground here").arg(zone_name(tiles, zone));
    return {};
}

QString feature_hidden_text(const Tileset& tiles, const hexcell& before, const hexcell& after) {
    if (after.feature != kNoFeature)
        return feature_name(tiles, after.feature) +
               QStringLiteral(" placed; it is under water and hidden (Map > Underwater "
                              "Features shows it)");
    return feature_name(tiles, before.feature) +
           QStringLiteral(" removed; it was under water and hidden");
}

} // namespace

QString no_map_text() {
    return QStringLiteral("No map: File > New or File > Open to begin");
}

QString how_to_paint_text() {
    return QStringLiteral("Choose a tool above; left button paints, right button takes away");
}

QString hidden_change_text(const Tileset& tiles, const MapLook& look, const hexcell& before,
                           const hexcell& after) {
    const bool wet = under_water(look, after);
    if (after.ground != before.ground)
        if (QString text = ground_hidden_text(tiles, after, wet); !text.isEmpty())
            return text;
    if (!wet)
        return {};
    if (after.feature != before.feature && !look.underwater_features)
        return feature_hidden_text(tiles, before, after);
    if (look.underwater_roads)
        return {};
    if (const int r = road_link_lost(tiles, after, before); r != 0)
        return road_set_name(tiles, r) +
               QStringLiteral(" drawn; it is under water and hidden (Map > Underwater Roads "
                              "shows it)");
    if (const int r = road_link_lost(tiles, before, after); r != 0)
        return road_set_name(tiles, r) +
               QStringLiteral(" taken away; it was under water and hidden");
    return {};
}

QString hex_status_text(const HexMap& map, const Tileset& tiles, HexCoord hex) {
    if (!map.contains(hex))
        return {};
    const hexcell& h = map.at(hex);
    // Levels are stored with kLevelZero as their zero point, so a cell holding kLevelZero + 3
    // reads "Level +3" and one holding kLevelZero reads "Level 0".
    QStringList parts{hex_number_text(hex.col, hex.row),
                      QStringLiteral("Level ") + signed_level(h.level - kLevelZero),
                      ground_name(tiles, h.ground)};
    if (h.feature != kNoFeature)
        parts << feature_name(tiles, h.feature);
    // Zone 0 is the base zone every hex is in; the status names the chosen zones only.
    QStringList zones;
    for (int k = 1; k < kZoneFlags; ++k)
        if (h.zone[k])
            zones << zone_name(tiles, k);
    if (!zones.isEmpty())
        parts << QStringLiteral("Zones: ") + zones.join(QStringLiteral(", "));
    QStringList roads;
    for (int r = 1; r <= kRoadSets; ++r)
        for (int side = 1; side <= kSides; ++side)
            if (h.road(r, side)) {
                roads << road_set_name(tiles, r);
                // This leaves only the loop over sides: a set flagged on three sides is named
                // once, and the next set is still looked at.
                break;
            }
    if (!roads.isEmpty())
        parts << QStringLiteral("Roads: ") + roads.join(QStringLiteral(", "));
    return parts.join(kGap);
}

QString hexside_status_text(const HexMap& map, const Tileset& tiles, HexEdge edge) {
    const int w = map.map_width(), h = map.map_height();
    if (!edge_on_map(edge, w, h))
        return {};
    HexEdge seen = edge_from_map(edge, w, h);
    const std::uint8_t set = map.hexsides().at(seen.hex, seen.side);
    const QString held = set == kNoHexside ? QStringLiteral("none") : hexside_name(tiles, set);
    const HexEdge other = edge_across(seen);
    if (!map.contains(other.hex))
        return QStringLiteral("hexside %1 of %2 (map edge): %3")
            .arg(side_name(seen.side), hex_number_text(seen.hex.col, seen.hex.row), held);
    // Named from the hex that comes first, by column and then row.
    if (std::pair(other.hex.col, other.hex.row) < std::pair(seen.hex.col, seen.hex.row))
        seen = other;
    const HexCoord next = edge_across(seen).hex;
    const QString first = hex_number_text(seen.hex.col, seen.hex.row);
    return QStringLiteral("hexside %1-%2, %3 of %1: %4")
        .arg(first, hex_number_text(next.col, next.row), side_name(seen.side), held);
}

QString map_status_text(const MapDocument& document, const QString& tool) {
    const HexMap& map = document.map();
    if (map.empty())
        return no_map_text();
    QStringList parts{QStringLiteral("Tool: ") + tool};
    parts << QStringLiteral("Map %1 x %2").arg(map.map_width()).arg(map.map_height());
    const int water = document.look().water_level;
    if (water != 0)
        parts << QStringLiteral("Water level ") + signed_level(water);
    return parts.join(kGap);
}

} // namespace qor
