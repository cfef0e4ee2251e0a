// SPDX-License-Identifier: MIT
#pragma once

#include "model/sightprofile.h"

#include <QRectF>

class QPainter;

namespace qor {

/// Draws the side view of a sight line into `rect`: the distance along the line from
/// the observer (left) to the target (right) across, heights in levels up. Each hex the
/// line passes through is a column of ground up to its level with what fills it above
/// (hatched where the line only runs beside a hex, along its edge), each hexside
/// obstacle a post at its edge, the sight line green where it is clear and red from its
/// first block on; levels are marked on the left, hex numbers along the bottom where
/// they fit.
void paint_sight_profile(QPainter& painter, const QRectF& rect, const SightProfile& profile);

} // namespace qor
