// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace qor {

/// Heights are kept in hundredths of a level: 50 is half a level.
inline constexpr int kHeightUnit = 100;
/// The highest obstacle a set may have, in hundredths of a level (100 levels).
inline constexpr int kMaxSetHeight = 100 * kHeightUnit;

/// What a hexside set stands for in the map checks.
enum class HexsideRole : std::uint8_t { None, Cliff, Crest, Bridge, Ford, River };

/// How bad the breach of a tileset's rule is.
enum class RuleSeverity : std::uint8_t { Error, Warning, Note };

/// The roles the terrain file gives a set for the map checks, each left unset where the
/// file says nothing (the checks then take their own defaults). Which a kind of set may
/// have: grounds water, wet, passable, step; features building, passable; zones setup;
/// road sets river; hexsides role, passable.
struct SetRoles {
    std::optional<bool> water;       ///< rivers end in it, features do not stand on it
    std::optional<bool> wet;         ///< rivers and streams may rise or end on it
    std::optional<bool> passable;    ///< units can stand on it, or cross it
    std::optional<int> step;         ///< the steepest step in levels from its hexes
    std::optional<bool> building;    ///< roads may end at it
    std::optional<bool> setup;       ///< a setup area
    std::optional<bool> river;       ///< a road set that is a river or stream
    std::optional<HexsideRole> role; ///< what a hexside set stands for

    friend bool operator==(const SetRoles&, const SetRoles&) = default;
};

/// A rule of the tileset's own: none of `features` may stand on any of `grounds` (the
/// ground a hex shows), lest the map check say `message` with `severity`.
struct TerrainRule {
    std::vector<int> features;
    std::vector<int> grounds;
    RuleSeverity severity = RuleSeverity::Warning;
    QString message; ///< empty: none
    int line = 0;    ///< the line of the terrain file that gave it

    friend bool operator==(const TerrainRule&, const TerrainRule&) = default;
};

/// What the terrain file says about one set. A set it does not name keeps the defaults:
/// no obstacle above its hex's ground, no roles.
struct SetTerrain {
    /// The obstacle's height in hundredths of a level: for a ground or a feature above
    /// the hex's own level, for a hexside above the higher of the two hexes beside it.
    /// 0: nothing stands above the ground (a hexside of height 0 blocks nothing).
    int height = 0;
    /// A hexside that stands as high as the higher hex beside it ("height = crest"):
    /// a cliff or the brow of a hill.
    bool crest = false;
    /// Its roles for the map checks.
    SetRoles roles;

    friend bool operator==(const SetTerrain&, const SetTerrain&) = default;
};

/// The terrain of a tileset's sets, from its optional file "QORterrain.inf" beside
/// "QORtiles.inf": the lists hold one entry per loaded set of each kind, in list order.
/// A tileset without the file has all entries at their defaults, so only the levels of
/// the hexes stand in a line of sight, and the map checks give the sets their roles by
/// their names.
struct TilesetTerrain {
    std::vector<SetTerrain> grounds;
    std::vector<SetTerrain> features;
    std::vector<SetTerrain> hexsides;
    std::vector<SetTerrain> zones; ///< roles only, by zone set (0 the base zone)
    std::vector<SetTerrain> roads; ///< roles only, by road set
    /// The tileset's own rules, in the order of the file.
    std::vector<TerrainRule> rules;
    /// The file was there and was read (with or without warnings).
    bool from_file = false;
    /// One line for each line of the file that was not taken, naming the line
    /// ("QORterrain.inf line 7: ...").
    QStringList warnings;

    /// The entry of set k; the defaults for a set the lists do not hold.
    const SetTerrain& ground(int k) const { return entry(grounds, k); }
    const SetTerrain& feature(int k) const { return entry(features, k); }
    const SetTerrain& hexside(int k) const { return entry(hexsides, k); }
    const SetTerrain& zone(int k) const { return entry(zones, k); }
    const SetTerrain& road(int k) const { return entry(roads, k); }

private:
    static const SetTerrain& entry(const std::vector<SetTerrain>& list, int k) {
        static const SetTerrain none;
        return k >= 0 && std::size_t(k) < list.size() ? list[std::size_t(k)] : none;
    }
};

} // namespace qor
