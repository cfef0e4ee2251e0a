// SPDX-License-Identifier: MIT
#pragma once

#include "model/viewshed.h"

#include <QRect>
#include <QRectF>
#include <QString>

class QPainter;

namespace qor {

/// Paints a viewshed over the map in the painter's current coordinates, which are map
/// pixels: every hex the observer cannot see darkened, every hex that cannot see the
/// observer (when the viewshed holds them) hatched, and a ring on the observer. Only the
/// hexes whose pictures meet `area` (map pixels) are painted. Never part of a picture
/// of the map, unless an export asks for it.
void paint_viewshed(QPainter& painter, const Viewshed& shed, const QRectF& area);

/// What the shading means, in one line per kind: "Dark: 812 hexes 0304 cannot see".
QStringList viewshed_legend_lines(const Viewshed& shed);

/// The legend of a viewshed in the painter's own coordinates (view pixels), in a box at
/// the bottom-left corner of `rect`.
void paint_viewshed_legend(QPainter& painter, const Viewshed& shed, const QRect& rect);

} // namespace qor
