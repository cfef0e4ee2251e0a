// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexcommand.h"
#include "edit/tools.h"
#include "model/hexmap.h"
#include "tileset/tileset.h"

#include <optional>

namespace qor {

/// The tool made from the hex at `hex`: with the left button its ground (the Ground
/// menu tool of that set), with the right button its feature (the Feature menu tool of
/// that set, or Clear Terrain when the hex has none). Nothing for a hex off the map,
/// another button, or a set that the tile menus do not offer.
std::optional<ToolChoice> pick_tool(const HexMap& map, const Tileset& tiles, HexCoord hex,
                                    MouseButton button);

} // namespace qor
