// SPDX-License-Identifier: MIT
#pragma once

#include "model/lineofsight.h"

#include <vector>

namespace qor {

/// A hex along a sight line, as a side view shows it.
struct ProfileCell {
    HexCoord hex;
    double from = 0; ///< where the line enters it, 0 at the observer and 1 at the target
    double to = 0;   ///< where it leaves
    bool on_map = true;
    int level = 0; ///< its ground, hundredths of a level (0 off the map)
    int top = 0;   ///< the top of what fills it (its level when bare)
    /// The line only runs beside it, along one of its edges.
    bool beside = false;
};

/// A hexside obstacle the line meets: crossed, run along or touched at a corner.
struct ProfileEdge {
    HexCoord hex;
    int side = 0;
    double from = 0; ///< along the line, as ProfileCell
    double to = 0;   ///< == from unless the line runs along it
    int top = 0;     ///< hundredths of a level
};

/// The terrain along a sight line and the line itself, seen from the side.
struct SightProfile {
    HexCoord observer;
    HexCoord target;
    std::vector<ProfileCell> cells; ///< in order from the observer
    std::vector<ProfileEdge> edges;
    SightResult result;
};

/// The section of the terrain along the line from `observer` to `target` and the
/// answer for it.
SightProfile sight_profile(const SightTerrain& terrain, HexCoord observer, HexCoord target,
                           const SightOptions& options = {});

} // namespace qor
