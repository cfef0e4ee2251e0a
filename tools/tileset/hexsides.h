// SPDX-License-Identifier: MIT
#pragma once

#include "artkit.h"
#include "catalogue.h"

#include <QPointF>

namespace art {

/// Where a hexside is drawn: `length` units from `origin` along the unit vector `along`,
/// `across` the unit normal. A point of the drawing is at (t, d): t along, d across.
struct EdgeFrame {
    QPointF origin;
    QPointF along;
    QPointF across;
    double length = 0;

    QPointF at(double t, double d) const { return origin + along * t + across * d; }
};

/// Draws the whole picture of a hexside along `frame`, both halves, centred on the line
/// d = 0 and running on past both ends. `low_side` (+1 or -1) is the side of the line
/// (the sign of d) that lies lower, where a set draws its lower-side decoration (a
/// cliff's hachures); 0 draws the ordinary picture on both sides. Everything is placed
/// by t and d alone, so the two hexes of an edge, drawing it in the same frame (see
/// hexside_piece()), draw halves that meet.
void draw_hexside(Canvas& p, Hexside kind, const EdgeFrame& frame, int low_side);

/// Piece (s, v) of a hexside sheet: the half of the picture of an edge on side s that
/// lies inside the hex, `scale` times larger. Where variant v says the side before or
/// after holds the same set, the piece ends on the bisector of that corner, where the
/// neighbouring side's piece takes over; elsewhere it runs into the corner up to the
/// next side, where the hexes beyond the corner draw on. With `low` it is the lower-side
/// piece: the decoration of the lower hex of an edge between two levels.
Tile hexside_piece(Hexside kind, int side, int variant, bool low, int scale = 1);

/// The whole 236 by 306 sheet (times `scale`): 4 columns of variants, 6 rows of sides.
Tile hexside_sheet(Hexside kind, bool low, int scale = 1);

} // namespace art
