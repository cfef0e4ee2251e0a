// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"
#include "model/qorvars.h"

#include <QRect>

#include <vector>

namespace qor {

/// The map pixels whose look may depend on the given hexes: their pictures and those of
/// their neighbours (hill and zone edges and road ends are drawn from neighbours).
QRect area_of_hexes(const std::vector<HexCoord>& hexes);

/// Composes the part of the view that shows the given hexes and their neighbours afresh,
/// exactly as a full redraw would show it, and puts it onto the map picture. Only the
/// visible part is composed, as a few rectangles (one bounding rectangle when the hexes
/// are many and scattered). Returns the rectangle that holds what changed, in view pixels
/// (empty when nothing of it is visible).
QRect Refresh_area(QORvars& s, const std::vector<HexCoord>& hexes);

} // namespace qor
