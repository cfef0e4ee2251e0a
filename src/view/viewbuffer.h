// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"
#include "model/qorvars.h"

#include <vector>

namespace qor {

/// Makes `s.map_image` view_width by view_height (RGB32, white where new).
void Resize_Map_Image(QORvars& s);

/// Fills the map picture with white.
void Clear_Map_Image(QORvars& s);

/// Puts a copy of the map picture into `s.map_buffer`.
void Make_Buffer(QORvars& s);

/// Copies `s.map_buffer` onto the map picture in one block and releases the buffer.
void Paint_Buffer(QORvars& s);

/// Full redraw: clear, compose every visible hex into a fresh buffer, copy it back.
void Refresh_map(QORvars& s);

/// Redraws the given hexes over a copy of the picture, in the given order, and copies
/// the result back in one block. Hexes off the map are skipped. With the hex grid on,
/// their pictures are then composed afresh in map order with the grid over them.
void Refresh_hexes(QORvars& s, const std::vector<HexCoord>& hexes);

} // namespace qor
