// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexselection.h"

#include <QColor>
#include <QPainterPath>

class QPainter;

namespace qor {

/// The outline of a set of hexes in map pixels: every side of a selected hex whose
/// neighbour across it is not selected (or is off the map), as separate line pieces, so
/// that a selection of any shape, holes included, shows its true border.
QPainterPath hexes_outline(const HexSelection& selection);

/// Draws an outline made by hexes_outline() in the painter's current coordinates: a dark
/// band under a dashed line of `colour`, visible on light and dark grounds alike.
void paint_outline(QPainter& painter, const QPainterPath& outline, const QColor& colour);

} // namespace qor
