// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"
#include "model/qorvars.h"

#include <functional>
#include <vector>

namespace qor {

/// Mouse buttons as the hex commands know them.
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

/// Redraws hexes in the given order through the view buffer.
using RedrawHexes = std::function<void(const std::vector<HexCoord>&)>;

/// The clicked hex and its neighbours on the map, in redraw order: the hex, above,
/// below, the left column's two, the right column's two.
std::vector<HexCoord> command_redraw_order(int col, int row, int map_width, int map_height);

/// Applies the current tool to the hex at col, row (on the map) with `button`, marks
/// the map unsaved and has `redraw` draw the hex and its neighbours. A zone or road set
/// past the hex record's room (only from a bad `tool_index`) is not written. A hex off
/// the map is ignored.
void Command_Hex(QORvars& s, int col, int row, MouseButton button, const RedrawHexes& redraw);

} // namespace qor
