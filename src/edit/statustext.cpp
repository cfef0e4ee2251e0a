// SPDX-License-Identifier: MIT
#include "edit/statustext.h"

#include "edit/toolnames.h"
#include "view/textlayer.h"

#include <QStringList>

namespace qor {

namespace {

const QString kGap = QStringLiteral("  ");

/// A level as users see it: "+3", "0", "-12".
QString signed_level(int level) {
    return level > 0 ? QStringLiteral("+%1").arg(level) : QString::number(level);
}

} // namespace

QString no_map_text() {
    return QStringLiteral("No map: File > New or File > Open to begin");
}

QString hex_status_text(const QORvars& s, HexCoord hex) {
    if (!s.hexmap.contains(hex))
        return {};
    const hexcell& h = s.hexmap.at(hex);
    QStringList parts{hex_number_text(hex.col, hex.row),
                      QStringLiteral("Level ") + signed_level(h.level - kLevelZero),
                      ground_name(s, h.ground)};
    if (h.feature != kNoFeature)
        parts << feature_name(s, h.feature);
    // Zone 0 is the base zone every hex is in; the status names the chosen zones only.
    QStringList zones;
    for (int k = 1; k < kZoneFlags; ++k)
        if (h.zone[k])
            zones << zone_name(s, k);
    if (!zones.isEmpty())
        parts << QStringLiteral("Zones: ") + zones.join(QStringLiteral(", "));
    QStringList roads;
    for (int r = 1; r <= kRoadSets; ++r)
        for (int side = 1; side <= kSides; ++side)
            if (h.road(r, side)) {
                roads << road_set_name(s, r);
                break;
            }
    if (!roads.isEmpty())
        parts << QStringLiteral("Roads: ") + roads.join(QStringLiteral(", "));
    return parts.join(kGap);
}

QString map_status_text(const QORvars& s) {
    if (s.hexmap.empty())
        return no_map_text();
    QStringList parts{QStringLiteral("Tool: ") + tool_name(s)};
    parts << QStringLiteral("Map %1 x %2").arg(s.map_width()).arg(s.map_height());
    if (s.water_level != 0)
        parts << QStringLiteral("Water level ") + signed_level(s.water_level);
    return parts.join(kGap);
}

} // namespace qor
