// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"

#include <QString>

#include <vector>

namespace qor {

class MapDocument;

/// What a fill writes into one hex: a ground, and a feature or none.
struct HexFill {
    HexCoord hex;
    int ground = 0;
    int feature = -1; ///< the feature set to place; -1 leaves the hex's feature as it is
};

/// The name of the step in the Edit menu.
inline const QString kFillFromUnderlayStep = QStringLiteral("Fill Ground from Underlay");

/// Writes `fills` into the document's map as one step of the history (named
/// kFillFromUnderlayStep). Hexes off the map and indices of sets the tileset lacks are
/// skipped; a hex that already holds what it would get is not part of the step. Returns
/// the hexes changed (none: nothing was pushed).
std::vector<HexCoord> push_ground_fill(MapDocument& document, const std::vector<HexFill>& fills);

} // namespace qor
