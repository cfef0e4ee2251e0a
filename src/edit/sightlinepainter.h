// SPDX-License-Identifier: MIT
#pragma once

#include "model/sightprofile.h"

class QPainter;

namespace qor {

/// Draws a sight line over the map in the painter's current coordinates, which are map
/// pixels (the caller sets the view's scroll and scale): the line from the observer's
/// centre to the target's, green where it is clear and red from where it is first
/// blocked on; the blocking hex (or hexes) outlined, a blocking hexside drawn over its
/// edge; a ring on the observer and a cross on the target. Lines keep their width on
/// screen at every zoom.
void paint_sight_line(QPainter& painter, const SightProfile& profile);

} // namespace qor
