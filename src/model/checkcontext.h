// SPDX-License-Identifier: MIT
#pragma once

#include "model/checkterrain.h"
#include "model/hexmap.h"
#include "tileset/tileset.h"

#include <cstdint>
#include <vector>

namespace qor {

/// The water options a map is shown with: they decide what is under water and what
/// shows there.
struct CheckWater {
    std::int32_t water_level = 0;
    bool underwater_features = false;
    bool underwater_roads = false;
    friend bool operator==(const CheckWater&, const CheckWater&) = default;
};

/// What the checks look at: the map, the tileset its sets come from, the roles of those
/// sets, and the water options. The three objects must outlive the context; what the
/// checks ask of every hex over and over (the zones that change a hex's ground, one step
/// limit for every ground) is worked out once, when the context is made.
class CheckContext {
public:
    CheckContext(const HexMap& map, const Tileset& tiles, const CheckTerrain& terrain,
                 CheckWater water = {});

    const HexMap* map;
    const Tileset* tiles;
    const CheckTerrain* terrain;
    CheckWater water;

    /// The hex lies below the water level and is drawn as water.
    bool under_water(const hexcell& h) const {
        return int(h.level) < water.water_level + kLevelZero;
    }
    /// The ground a dry hex shows: its own, or that of the last of its zones that puts
    /// its own ground on its members.
    int dry_ground(const hexcell& h) const;
    /// The ground the hex shows: dry_ground(), or under water the water ground (ground
    /// 2, or that of the last of its zones that has its own water).
    int shown_ground(const hexcell& h) const;
    /// Water for roads and rivers to end in: under water, or showing a water ground.
    bool is_water(const hexcell& h) const;
    /// Units can stand on the hex: its shown ground and its feature are passable.
    bool passable(const hexcell& h) const;
    /// The steepest step allowed between the two hexes without a cliff or crest.
    int step_limit(const hexcell& a, const hexcell& b) const {
        return uniform_step_ >= 0 ? uniform_step_
                                  : terrain->step_limit(dry_ground(a), dry_ground(b));
    }

    /// The hexside set on side s of `hex` (either hex's view; kNoHexside for none, also
    /// for an edge with neither hex on the map).
    std::uint8_t edge_set(HexCoord hex, int side) const;
    /// The role of the hexside set on side s of `hex`; None for none or a set not loaded.
    HexsideRole edge_role(HexCoord hex, int side) const;

    /// Road sets that hexes can hold: those loaded, at most the record's room.
    int road_sets() const { return road_sets_; }
    /// Zone flags that name loaded zone sets.
    int zone_sets() const { return zone_sets_; }

private:
    struct ZoneGround {
        int zone;
        int ground;
    };
    std::vector<ZoneGround> ground_zones_; ///< zones with a ground of their own, in order
    std::vector<ZoneGround> water_zones_;  ///< zones with a water of their own, in order
    int uniform_step_ = -1; ///< the step limit of every ground alike; -1 when they differ
    int road_sets_ = 0;
    int zone_sets_ = 0;
};

/// The side numbers around a hex wrap: side 0 is side 6, side 7 is side 1.
constexpr int wrap_side(int s) {
    return (s + 5) % 6 + 1;
}

} // namespace qor
