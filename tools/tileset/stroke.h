// SPDX-License-Identifier: MIT
#pragma once

#include "coverage.h"

#include <QPen>
#include <QPolygonF>

namespace art {

/// The area a pen covers when drawn along `line` (closed: back to its first point too),
/// as pieces that all run clockwise, so that the non-zero rule fills their union: a
/// rectangle along each straight piece, a piece at each corner for the pen's join
/// (bevel, miter up to twice the half width, round) and at the two ends for its cap
/// (flat, square, round). A dashed pen (Qt::DashLine and friends) follows its dash
/// pattern in units of its width, each dash with the pen's cap. The width, cap, join
/// and style are read from `pen`; its colour is not used.
Outline stroke_outline(const QPolygonF& line, bool closed, const QPen& pen);

} // namespace art
