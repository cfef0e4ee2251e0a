// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexcommand.h"
#include "model/qorvars.h"

namespace qor {

/// Makes a tool from the hex at `hex`: with the left button its ground (the Ground menu
/// tool of that set), with the right button its feature (the Feature menu tool of that
/// set, or Clear Terrain when the hex has none). Returns false, changing nothing, for a
/// hex off the map, another button, or a set that the tile menus do not offer.
bool pick_tool(QORvars& s, HexCoord hex, MouseButton button);

} // namespace qor
