// SPDX-License-Identifier: MIT
#pragma once

#include "model/mapproblem.h"
#include "tileset/tilesetterrain.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace qor {

struct Tileset;

/// A rule of the tileset's own: none of `features` may stand on any ground of `grounds`
/// (indices of the sets; the ground a dry hex shows).
struct PairRule {
    std::vector<int> features;
    std::vector<int> grounds;
    Severity severity = Severity::Warning;
    QString message; ///< empty: "Heavy Woods on Swamp" alone
    friend bool operator==(const PairRule&, const PairRule&) = default;
};

/// The roles of a tileset's sets that the map checks rely on: which grounds are water,
/// which are passable and how steep a step their hexes may have, which features are
/// buildings, which zones are setup areas, which road sets are rivers, what each hexside
/// set is; and the tileset's own rules. The lists hold one entry per loaded set; a set
/// without an entry has the defaults (dry, passable, no role).
struct CheckTerrain {
    /// The steepest step, in levels, between two neighbours without a cliff or crest,
    /// unless a ground says less or more.
    static constexpr int kDefaultMaxStep = 2;

    struct Ground {
        bool water = false;
        bool wet = false; ///< rivers and streams may rise or end here (a swamp)
        bool passable = true;
        int max_step = -1; ///< -1: the map's default
        friend bool operator==(const Ground&, const Ground&) = default;
    };
    struct Feature {
        bool building = false;
        bool passable = true;
        friend bool operator==(const Feature&, const Feature&) = default;
    };
    struct Zone {
        bool setup = false;
        friend bool operator==(const Zone&, const Zone&) = default;
    };
    struct Road {
        bool river = false;
        friend bool operator==(const Road&, const Road&) = default;
    };
    struct Hexside {
        HexsideRole role = HexsideRole::None;
        bool passable = true;
        friend bool operator==(const Hexside&, const Hexside&) = default;
    };

    std::vector<Ground> grounds;
    std::vector<Feature> features;
    std::vector<Zone> zones; ///< by zone set, 0 the base zone
    std::vector<Road> roads; ///< by road set index (road flags r = index + 1)
    std::vector<Hexside> hexsides;
    std::vector<PairRule> rules;
    int max_step = kDefaultMaxStep;

    const Ground& ground(int k) const { return entry(grounds, k); }
    const Feature& feature(int k) const { return entry(features, k); }
    const Zone& zone(int k) const { return entry(zones, k); }
    const Road& road(int k) const { return entry(roads, k); }
    const Hexside& hexside(int k) const { return entry(hexsides, k); }
    /// The steepest step allowed between hexes showing grounds g and h: the smaller of
    /// their own limits.
    int step_limit(int g, int h) const;

    /// The roles of the default tileset's sets, found by their display names in `tiles`
    /// (any letter case): ground 2 (the water picture) and the grounds Water and Deep
    /// Water are water and impassable, Swamp is
    /// wet; Light, Medium, Heavy and Reinforced Building and Fortification are buildings
    /// (roads lead to them); Blue and Red Setup Area are
    /// setup areas; road sets River and Stream are rivers; hexsides Cliff (impassable),
    /// Crest, Bridge, Ford, River (impassable) and Stream take those roles. Sets of
    /// other names have no role.
    static CheckTerrain by_name(const Tileset& tiles);
    /// The roles of the tileset's sets: by_name(), then whatever the tileset's terrain
    /// file (Tileset::terrain) says of each set instead, and the file's rules.
    static CheckTerrain of(const Tileset& tiles);

    friend bool operator==(const CheckTerrain&, const CheckTerrain&) = default;

private:
    template <typename T> static const T& entry(const std::vector<T>& list, int k) {
        static const T none;
        return k >= 0 && std::size_t(k) < list.size() ? list[std::size_t(k)] : none;
    }
};

} // namespace qor
