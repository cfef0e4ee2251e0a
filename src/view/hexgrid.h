// SPDX-License-Identifier: MIT
#pragma once

#include "view/mapscene.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPolygonF>
#include <QRectF>

namespace qor {

/// The colour of grid lines: black at a little over half opacity, so a line darkens
/// light grounds clearly and still shows as a darker seam on dark grounds and water,
/// while the ground's own colour stays visible through it.
QColor hex_grid_colour();

/// The outline of the ground mask's black shape as a closed polygon in hex-picture
/// pixels (0..59, 0..51), pixel-edge exact: every vertex is a pixel corner, every edge
/// runs along pixel edges with black on its one side and not black on the other, and
/// the polygon turns clockwise on screen (y down). Vertices sit only where the outline
/// turns. When the shape has several parts, the longest outline is returned; an empty
/// polygon when the mask holds no black pixel.
QPolygonF hex_outline(const QImage& ground_mask);

/// Draws the outline of every hex of the map whose picture meets `area` (map pixels)
/// with `painter`, whose coordinates are map pixels (the caller sets any
/// scale/translation). `pen_width` in painter units. The outlines are those of the
/// ground shapes as seen: where a later hex covers the edge of an earlier one, the line
/// follows the later hex, so neighbouring hexes share one line. All outlines are
/// stroked as one path, so a shared line is not darkened twice. Lines are centred on
/// the pixel edges; the painter's own antialiasing setting is kept.
void draw_hex_grid(QPainter& painter, const MapScene& s, const QRectF& area, qreal pen_width = 1.0);

/// The grid as pixels on a picture at full size: `target` (RGB32) shows the map from
/// map pixel `origin` at its top-left. A grid line covers exactly the pixels whose
/// ground as seen differs from that of the pixel left of it or of the pixel above it
/// (no ground counts as one more kind): the pixel right of a vertical edge, the one
/// below a horizontal edge, and one pixel per step where a slanted edge steps, so lines
/// are one pixel wide, crisp, and the same pixels for both hexes of a shared edge.
/// Each such pixel is darkened once with hex_grid_colour(). With a painter moved half a
/// pixel right and down, draw_hex_grid() covers these pixels and also the outer corner
/// of each step.
void draw_hex_grid_pixels(QImage& target, QPoint origin, const MapScene& s);

} // namespace qor
