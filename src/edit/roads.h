// SPDX-License-Identifier: MIT
#pragma once

#include "edit/roadline.h"
#include "model/hexmap.h"
#include "model/neighbourcells.h"

#include <cstdint>

namespace qor {

/// Links or unlinks the hex at col, row with the hex at the road line's
/// last_road_column, last_road_row in road set `set` (1..10) when the two are
/// neighbours: the clicked hex's flag is inverted and the previous hex's opposite flag
/// (in `neighbours`, the working copies check_Sides made just before) is made equal to
/// it. A set outside 1..10 writes nothing.
void calculate_roads(HexMap& map, const RoadLine& road, NeighbourCells& neighbours, int col,
                     int row, int set);

/// One click of a road tool on the hex at col, row with road set `set` (1..10): gathers
/// the neighbours, counts the click (holding at 255), links with the previous road click
/// from the second click on, records the hex as the last one and writes the neighbours
/// back. A set outside 1..10 or a hex off the map changes nothing at all.
void road_step(HexMap& map, RoadLine& road, int col, int row, int set);

} // namespace qor
