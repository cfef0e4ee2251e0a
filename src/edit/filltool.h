// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexcommand.h"
#include "edit/hexeditcommand.h"
#include "model/hexmap.h"
#include "model/qorvars.h"

#include <QUndoStack>

#include <vector>

namespace qor {

/// The connected region of `start`: every hex reached from it through the six sides
/// over hexes of the same ground and level as `start`, in column and row order. Empty
/// when `start` is off the map.
std::vector<HexCoord> fill_region(const HexMap& map, HexCoord start);

/// Applies the current tool with `button` to every hex of the region of `start` as one
/// step on `stack` named "<step> (Fill)", then has `redraw` draw the changed hexes once.
/// Road tools do not fill: returns false and changes nothing for them and for a hex off
/// the map. A fill that changes nothing pushes no step.
bool fill_hexes(QORvars& s, QUndoStack& stack, HexCoord start, MouseButton button,
                const HexEditCommand::Redraw& redraw);

} // namespace qor
