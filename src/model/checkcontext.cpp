// SPDX-License-Identifier: MIT
#include "model/checkcontext.h"

#include <algorithm>

namespace qor {

int CheckContext::dry_ground(const hexcell& h) const {
    int ground = h.ground;
    const int zones = zone_sets();
    for (int k = 0; k < zones; ++k)
        if (h.zone[k] && tiles->zonesets[std::size_t(k)].ground_index != 0)
            ground = tiles->zonesets[std::size_t(k)].ground_index;
    return ground;
}

int CheckContext::shown_ground(const hexcell& h) const {
    if (!under_water(h))
        return dry_ground(h);
    int ground = 2;
    const int zones = zone_sets();
    for (int k = 0; k < zones; ++k)
        if (h.zone[k] && tiles->zonesets[std::size_t(k)].water_index != 0)
            ground = tiles->zonesets[std::size_t(k)].water_index;
    return ground;
}

bool CheckContext::is_water(const hexcell& h) const {
    return under_water(h) || terrain->ground(shown_ground(h)).water;
}

bool CheckContext::passable(const hexcell& h) const {
    if (!terrain->ground(shown_ground(h)).passable)
        return false;
    return h.feature == kNoFeature || terrain->feature(h.feature).passable;
}

std::uint8_t CheckContext::edge_set(HexCoord hex, int side) const {
    if (map->contains(hex))
        return map->hexsides().at(hex, side);
    const HexCoord across = neighbour(hex.col, hex.row, side);
    return map->contains(across) ? map->hexsides().at(across, opposite_side(side)) : kNoHexside;
}

HexsideRole CheckContext::edge_role(HexCoord hex, int side) const {
    const std::uint8_t set = edge_set(hex, side);
    if (set == kNoHexside || set >= tiles->hexside_count())
        return HexsideRole::None;
    return terrain->hexside(set).role;
}

int CheckContext::road_sets() const {
    return std::min(tiles->road_count(), kRoadSets);
}

int CheckContext::zone_sets() const {
    return std::min(tiles->zone_count(), kZoneFlags);
}

} // namespace qor
