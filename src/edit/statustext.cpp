// SPDX-License-Identifier: MIT
#include "edit/statustext.h"

#include "edit/mapdocument.h"
#include "edit/toolnames.h"
#include "model/hexlabels.h"

#include <QStringList>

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

} // namespace

QString no_map_text() {
    return QStringLiteral("No map: File > New or File > Open to begin");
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
