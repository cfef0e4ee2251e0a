// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexcell.h"
#include "model/hexmap.h"

#include <array>

namespace qor {

/// Copies of the six neighbours of one hex by side: [s] for side s = 1..6, [0] a copy
/// of [6] and [7] a copy of [1], so that the sides beside s are always s - 1 and s + 1.
using NeighbourCells = std::array<hexcell, 8>;

/// The record that stands for a neighbour off the map: level 0, ground 0, no tag, no
/// zones, no feature, no roads.
hexcell off_map_cell();

/// The neighbours of the hex at col, row; those off the map are off_map_cell().
NeighbourCells check_Sides(const HexMap& map, int col, int row);

/// Writes entries 1 to 6 back over those neighbours of the hex at col, row that lie on
/// the map. Entries 0 and 7 and the hex itself are never written.
void update_sides(HexMap& map, int col, int row, const NeighbourCells& cells);

} // namespace qor
