// SPDX-License-Identifier: MIT
#pragma once

#include "edit/roadline.h"
#include "edit/tools.h"
#include "model/hexmap.h"
#include "model/hexsides.h"

#include <Qt>

#include <optional>
#include <vector>

namespace qor {

/// Mouse buttons as the hex commands know them.
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

/// The hex command's button of a mouse button; nothing for the buttons that act on no hex.
std::optional<MouseButton> hex_button(Qt::MouseButton button);

/// The clicked hex and its neighbours on the map, in redraw order: the hex, above,
/// below, the left column's two, the right column's two.
std::vector<HexCoord> command_redraw_order(int col, int row, int map_width, int map_height);

/// Applies `tool` with `button` to the hex at col, row of `map`, as one click does; a
/// road tool also takes its step on `road`. A zone or road set past the hex record's
/// room (only from a bad `tool_index`) is not written. A hex off the map is ignored.
/// The hexes a click may change are command_redraw_order()'s.
void Command_Hex(HexMap& map, RoadLine& road, ToolChoice tool, int col, int row,
                 MouseButton button);

} // namespace qor
