// SPDX-License-Identifier: MIT
#include "edit/roads.h"

#include "model/hexcell.h"
#include "model/hexsides.h"
#include "model/neighbourcells.h"

namespace qor {

namespace {

bool valid_road_set(int set) {
    return set >= 1 && set <= kRoadSets;
}

/// The side s of the hex at col, row across which the hex at lc, lr lies, or 0 when
/// it is no neighbour (or the hex itself). Plain integer arithmetic, so col + 1 for
/// col = 255 is 256 and matches no stored column.
///
///   odd col:  1 (c, r-1)  2 (c+1, r-1)  3 (c+1, r)    4 (c, r+1)  5 (c-1, r)    6 (c-1, r-1)
///   even col: 1 (c, r-1)  2 (c+1, r)    3 (c+1, r+1)  4 (c, r+1)  5 (c-1, r+1)  6 (c-1, r)
int side_of_last(int col, int row, int lc, int lr) {
    const auto side = side_towards(col, row, HexCoord{lc, lr});
    return side ? *side : 0;
}

} // namespace

void calculate_roads(HexMap& map, const RoadLine& road, NeighbourCells& neighbours, int col,
                     int row, int set) {
    if (!valid_road_set(set) || !map.contains(col, row))
        return;
    const int side = side_of_last(col, row, road.last_road_column, road.last_road_row);
    if (side == 0)
        return;
    // Invert the clicked hex's flag, then make the previous hex's flag across the
    // same border equal to it: both on (a new link) or both off (link removed).
    bool& flag = map.at(col, row).road(set, side);
    flag = !flag;
    neighbours[std::size_t(side)].road(set, opposite_side(side)) = flag;
}

void road_step(HexMap& map, RoadLine& road, int col, int row, int set) {
    if (!valid_road_set(set) || !map.contains(col, row))
        return;
    NeighbourCells neighbours = check_Sides(map, col, row);
    if (road.road_step < 255)
        ++road.road_step;
    if (road.road_step >= 2)
        calculate_roads(map, road, neighbours, col, row, set);
    road.last_road_column = std::uint8_t(col);
    road.last_road_row = std::uint8_t(row);
    // Only the one flag of the previous hex changed among the copies; writing them
    // back leaves every other neighbour as it was.
    update_sides(map, col, row, neighbours);
}

} // namespace qor
