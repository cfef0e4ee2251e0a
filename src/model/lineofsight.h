// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"
#include "model/sightterrain.h"
#include "model/sightwalk.h"

#include <vector>

// The line-of-sight rule.
//
// The observer and the target stand at the centres of their hexes, at their levels
// plus a height (half a level unless set otherwise). The sight line runs straight
// between the two centres through the cells of sightcells.h, its height changing evenly
// from the observer's to the target's. It is blocked where it is at or below:
//
//  - the top of a hex it passes through, anywhere between where it enters the hex and
//    where it leaves it (a hex's obstacle fills the hex; see SightTerrain for tops);
//  - the top of a hexside's obstacle on an edge it crosses, at the crossing point.
//
// The observer's and the target's own hexes never block (the hexsides round them do).
// Where the line runs exactly along an edge, or through a corner, the hexes and edges
// on either side are both considered: by the lenient rule the line is blocked there only
// when it is blocked on both sides, by the strict rule when it is blocked on either; a
// hexside the line runs along blocks on both sides at once. The answer is the same from
// either end: both directions walk the line from the same end with exact arithmetic.
namespace qor {

/// The highest an observer or target may stand above its hex, in hundredths of a level.
inline constexpr int kMaxSightHeight = 100 * kHeightUnit;

/// How a line of sight is judged.
struct SightOptions {
    int eye_height = kHeightUnit / 2;    ///< the observer above its hex's level, hundredths
    int target_height = kHeightUnit / 2; ///< the target above its hex's level
    bool strict = false; ///< along an edge or through a corner, either side blocking blocks
    friend bool operator==(const SightOptions&, const SightOptions&) = default;
};

/// One thing that blocks the line.
struct SightBlock {
    SightContact::Kind kind = SightContact::Cell; ///< a hex (Cell) or a hexside (Edge)
    HexCoord hex;
    int side = 0; ///< a hexside: side 1..6 of `hex`
    int top = 0;  ///< its top, hundredths of a level
    /// The line's height there (its lowest over the hex or the run), hundredths.
    double line = 0;
    bool level_with = false; ///< the line is exactly at the top, not below it
    friend bool operator==(const SightBlock&, const SightBlock&) = default;
};

/// The answer for one line.
struct SightResult {
    bool clear = true;
    int observer_height = 0; ///< the eye, hundredths of a level above level 0
    int target_height = 0;
    /// Where the line is first blocked as seen from the observer, from 0 (the observer)
    /// to 1 (the target): where it enters the blocking hex, crosses the hexside or
    /// reaches the corner. 1 when clear.
    double blocked_from = 1;
    /// The line is first blocked where it runs along an edge or through a corner.
    bool between = false;
    bool along = false;         ///< ... along an edge (else through a corner)
    bool along_hexside = false; ///< ... and what blocks is the hexside it runs along
    /// What blocks it there: one hex or hexside; between hexes, the hexside it runs
    /// along, or the first thing blocking on each side that blocks.
    std::vector<SightBlock> blocks;
};

/// Whether `target` can be seen from `observer` and, when not, what blocks the line
/// first as seen from the observer. Both hexes must be on the map of `terrain`.
SightResult line_of_sight(const SightTerrain& terrain, HexCoord observer, HexCoord target,
                          const SightOptions& options = {});

/// Only whether `target` can be seen from `observer`: line_of_sight(...).clear, faster.
bool can_see(const SightTerrain& terrain, HexCoord observer, HexCoord target,
             const SightOptions& options = {});

/// The height of the line's ends: a hex's level plus the height above it.
inline int eye_level(const SightTerrain& terrain, HexCoord hex, int height) {
    return terrain.level(hex) + height;
}

} // namespace qor
