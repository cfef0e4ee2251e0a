// SPDX-License-Identifier: MIT
#pragma once

#include "view/mapscene.h"
#include "view/pagelayout.h"

#include <QLineF>
#include <QRect>

#include <vector>

class QPainter;

namespace qor {

/// The hex grid of a print over `area` (map pixels) as straight lines: the sides of the
/// true hexagon of every hex whose picture meets the area (kHexCorners at its picture's
/// corner), each shared side once. Where two hexes share a side, it is the side of the
/// one drawn later, as the view's grid follows the later hex: a hex gives its north,
/// south-west and north-west sides, its south side at the bottom of the map, and its
/// north-east and south-east sides where no hex lies across them.
std::vector<QLineF> print_grid_lines(int map_width, int map_height, const QRect& area);

/// The hex grid of a print over `area` (map pixels), the painter in map pixels: the lines
/// of print_grid_lines(), a quarter of a millimetre wide on paper, in the grid's colour
/// (hex_grid_colour()), stroked as one shape so that no place is darkened twice. Nothing
/// unless options.hex_grid.
void draw_print_grid(QPainter& painter, const MapScene& s, const QRect& area, double mm_per_pixel,
                     const PrintOptions& options);

} // namespace qor
