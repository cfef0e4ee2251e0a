// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"

#include <vector>

namespace qor {

/// Number of steps from hex a to hex b through neighbours (0 for the same hex).
int hex_distance(HexCoord a, HexCoord b);

/// The hexes on the straight line from a to b, both included, each a neighbour of the
/// one before: what a fast drag crossed between two mouse events. Where the line runs
/// exactly between two hexes, `tie` picks one: +1 the one nearer the top of the map, -1
/// the one nearer the bottom.
std::vector<HexCoord> hex_line(HexCoord a, HexCoord b, int tie = +1);

/// hex_line() between two hexes of a map_width by map_height map, with the ties broken
/// the way that keeps the line on the map (a line along the top row would otherwise
/// step out above it).
std::vector<HexCoord> hex_line_on_map(HexCoord a, HexCoord b, int map_width, int map_height);

} // namespace qor
