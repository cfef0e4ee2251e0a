// SPDX-License-Identifier: MIT
#pragma once

#include "model/checkcontext.h"
#include "model/mapproblem.h"

#include <cstdint>
#include <vector>

namespace qor {

/// The checks that look at whole areas of the map: zones in separate parts and setup
/// areas that cannot reach each other. Hexes are indexed column by column, as the map
/// stores them: (col - 1) * map_height + (row - 1).

/// The note for zone flag `zone` (1..10) when its hexes lie in two or more parts (hexes
/// that touch by a side are one part): one problem, at the first hex of the smallest
/// part (the first of several of that size), with `a` the number of parts and `b` the
/// size of that part. Nothing for one part or none.
std::vector<MapProblem> zone_part_problems(const CheckContext& c, int zone);

/// Whether a unit can stand on each hex (CheckContext::passable()), by index.
std::vector<std::uint8_t> passable_hexes(const CheckContext& c);

/// The sides of `hex` a unit can cross, bit s - 1 for side s: to a neighbour on the map
/// along a road (a road set that is not a river, from either hex), or between two
/// passable hexes (`passable`, by index) over a passable hexside or none, with a step
/// no steeper than the two grounds allow.
std::uint8_t open_sides(const CheckContext& c, const std::vector<std::uint8_t>& passable,
                        HexCoord hex);

/// Setup areas (zones whose role says so, with hexes on the map) that no path over open
/// sides (`open`, by index) joins: one problem for each such pair, at the first hex of
/// the lower-numbered area, with `set` that zone and `a` the other.
std::vector<MapProblem> setup_problems(const CheckContext& c,
                                       const std::vector<std::uint8_t>& open);

} // namespace qor
