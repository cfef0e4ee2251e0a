// SPDX-License-Identifier: MIT
#include "model/checkcontext.h"

#include <algorithm>

namespace qor {

// Answers what a hex shows and what lies on its edges, combining the map, the tileset, the set
// roles and the water level. The constructor keeps pointers to the first three and works out the
// zone lists and the common step limit from them, so later changes to the zone sets or step limits
// are not picked up. The ground questions build on each other: is_water() and passable() ask
// shown_ground(), which falls back to dry_ground() above water.
CheckContext::CheckContext(const HexMap& m, const Tileset& t, const CheckTerrain& roles,
                           CheckWater w)
    : map(&m), tiles(&t), terrain(&roles), water(w),
      road_sets_(std::min(t.road_count(), kRoadSets)),
      zone_sets_(std::min(t.zone_count(), kZoneFlags)) {
    for (int k = 0; k < zone_sets_; ++k) {
        const zoneset& z = t.zonesets[std::size_t(k)];
        if (z.ground_index != 0)
            ground_zones_.push_back({k, z.ground_index});
        if (z.water_index != 0)
            water_zones_.push_back({k, z.water_index});
    }
    // Starts from the map's default and falls to -1 as soon as one ground has a different limit of
    // its own; with default 2, a ground that says 2 keeps the shortcut, one that says 3 ends it.
    uniform_step_ = roles.max_step;
    for (int g = 0; g < t.ground_count(); ++g)
        if (roles.ground(g).max_step >= 0 && roles.ground(g).max_step != roles.max_step)
            uniform_step_ = -1;
}

int CheckContext::dry_ground(const hexcell& h) const {
    int ground = h.ground;
    // No early exit: the list runs in rising zone number and the last match wins, so a hex in
    // zones 3 and 5, both with a ground, shows that of 5.
    for (const ZoneGround& z : ground_zones_)
        if (h.zone[z.zone])
            ground = z.ground;
    return ground;
}

int CheckContext::shown_ground(const hexcell& h) const {
    if (!under_water(h))
        return dry_ground(h);
    int ground = 2;
    for (const ZoneGround& z : water_zones_)
        if (h.zone[z.zone])
            ground = z.ground;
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
    // An edge outside the map may still border a map hex, which knows it by the opposite number:
    // side 1 here is side 4 there.
    const HexCoord across = neighbour(hex.col, hex.row, side);
    return map->contains(across) ? map->hexsides().at(across, opposite_side(side)) : kNoHexside;
}

HexsideRole CheckContext::edge_role(HexCoord hex, int side) const {
    const std::uint8_t set = edge_set(hex, side);
    // A map may name a set beyond those loaded; it counts as no role.
    if (set == kNoHexside || set >= tiles->hexside_count())
        return HexsideRole::None;
    return terrain->hexside(set).role;
}

} // namespace qor
