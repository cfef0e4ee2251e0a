// SPDX-License-Identifier: MIT
#include "support/linkcheck.h"

namespace qor::test {

// Finds one-sided road links and builds maps full of two-sided ones. brokenLinks() starts from
// each flag that is set and looks for its partner, so a link missing one flag is reported once,
// from the hex that still has it. linkedMap() sets roads only through link(), which writes both
// ends.
QStringList brokenLinks(const HexMap& map) {
    QStringList broken;
    for (int c = 1; c <= map.map_width(); ++c)
        for (int r = 1; r <= map.map_height(); ++r)
            for (int set = 1; set <= kRoadSets; ++set)
                for (int s = 1; s <= kSides; ++s) {
                    if (!map.at(c, r).road(set, s))
                        continue;
                    const HexCoord n = neighbour(c, r, s);
                    QString why;
                    // The map check comes first because at(n) needs a hex that is on the map.
                    if (!map.contains(n))
                        why = QStringLiteral("points off the map");
                    else if (!map.at(n).road(set, opposite_side(s)))
                        why = QStringLiteral("%1,%2 has no flag back").arg(n.col).arg(n.row);
                    if (!why.isEmpty())
                        broken << QStringLiteral("%1,%2 set %3 side %4: %5")
                                      .arg(c)
                                      .arg(r)
                                      .arg(set)
                                      .arg(s)
                                      .arg(why);
                }
    return broken;
}

void link(HexMap& map, HexCoord c, int side, int set) {
    // The neighbour must be on the map, as its flag is written without a check; linkedMap() sees
    // to that before each call.
    const HexCoord n = neighbour(c.col, c.row, side);
    map.at(c).road(set, side) = true;
    map.at(n).road(set, opposite_side(side)) = true;
}

HexMap linkedMap(int width, int height) {
    HexMap map{std::uint8_t(width), std::uint8_t(height)};
    for (int c = 1; c <= width; ++c)
        for (int r = 1; r <= height; ++r) {
            hexcell& h = map.at(c, r);
            // Column 3, row 4 gives 3 * 13 + 4 = 43 above kMinLevel; the remainder keeps the
            // offset within 0 to 99.
            h.level = std::uint8_t(kMinLevel + (c * 13 + r) % 100);
            h.ground = std::uint8_t(c);
            h.feature = std::uint8_t(r % 5 == 0 ? kNoFeature : r);
            h.level_tag = (c + r) % 2 == 0;
            for (int k = 0; k < kZoneFlags; ++k)
                h.zone[k] = (c * r + k) % 3 == 0;
        }
    for (int c = 1; c <= width; ++c)
        for (int r = 1; r <= height; ++r)
            for (int s = 1; s <= kSides; ++s)
                if (map.contains(neighbour(c, r, s)))
                    link(map, {c, r}, s, 1);
    for (int c = 1; c <= width; c += 3)
        for (int r = 1; r < height; ++r)
            link(map, {c, r}, South, 2);
    for (int c = 1; c <= width; ++c)
        for (int r = 1; r <= height; ++r)
            for (int s = 1; s <= kSides; ++s) {
                const HexCoord n = neighbour(c, r, s);
                const bool bend = c + r == 7 || c + r == 8;
                // Both ends must lie in the band, so the river does not branch out of it: 3,4 (sum
                // 7) may link to a neighbour at 4,4 (sum 8), but not to one at 3,3 (sum 6).
                if (bend && map.contains(n) && (n.col + n.row == 7 || n.col + n.row == 8))
                    link(map, {c, r}, s, 3);
            }
    return map;
}

QString cellName(const hexcell& h) {
    return QStringLiteral("level %1 ground %2 feature %3")
        .arg(h.level)
        .arg(h.ground)
        .arg(h.feature);
}

} // namespace qor::test
