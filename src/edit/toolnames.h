// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexcommand.h"
#include "edit/tools.h"

#include <QString>

namespace qor {

/// The current tool's name as users see it: "Raise Ground", "Rivers", or the name of the
/// set chosen from a tile menu ("Rough", "Stone Wall"; "Hexsides" for the hexside tool
/// of a tileset without hexside sets). A set that is not loaded is named by its list
/// and number ("Ground 7").
QString tool_name(const Tileset& tiles, ToolChoice tool);

/// The name of the step a press with `button` makes with the current tool, as the Edit
/// menu shows it after "Undo"/"Redo": "Raise Ground", "Lower Ground" (raise tool, right
/// button), "Paint Rough", "Place Light Woods", "Remove Feature", "Toggle Concrete",
/// "Draw River", "Clear Terrain", "Toggle Level Tags", "Draw Stone Wall" and "Remove
/// Hexsides" (the hexside tool).
QString step_name(const Tileset& tiles, ToolChoice tool, MouseButton button);

/// The name of ground set i, feature set i, road set r (1..10), zone set k or hexside
/// set i of the loaded lists; a set that is not loaded is named by its list and number
/// ("Hexside 12").
QString ground_name(const Tileset& tiles, int i);
QString feature_name(const Tileset& tiles, int i);
QString road_set_name(const Tileset& tiles, int r);
QString zone_name(const Tileset& tiles, int k);
QString hexside_name(const Tileset& tiles, int i);

} // namespace qor
