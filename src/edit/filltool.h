// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexcommand.h"
#include "edit/tools.h"
#include "model/hexmap.h"

#include <vector>

namespace qor {

class MapDocument;

/// The connected region of `start`: every hex reached from it through the six sides
/// over hexes of the same ground and level as `start`, in column and row order. Empty
/// when `start` is off the map.
std::vector<HexCoord> fill_region(const HexMap& map, HexCoord start);

/// Applies `tool` with `button` to every hex of the region of `start` as one step of
/// the document's history named "<step> (Fill)"; the changed hexes are drawn once. Road
/// tools do not fill: returns false and changes nothing for them and for a hex off the
/// map. A fill that changes nothing pushes no step.
bool fill_hexes(MapDocument& document, ToolChoice tool, HexCoord start, MouseButton button);

} // namespace qor
