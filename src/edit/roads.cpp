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

void calculate_roads(QORvars& s, int col, int row, int set) {
    if (!valid_road_set(set) || !s.hexmap.contains(col, row))
        return;
    const int side = side_of_last(col, row, s.last_road_column, s.last_road_row);
    if (side == 0)
        return;
    // Invert the clicked hex's flag, then make the previous hex's flag across the
    // same border equal to it: both on (a new link) or both off (link removed).
    bool& flag = s.hexmap.at(col, row).road(set, side);
    flag = !flag;
    s.neighbour_cells[std::size_t(side)].road(set, opposite_side(side)) = flag;
}

void road_step(QORvars& s, int col, int row, int set) {
    if (!valid_road_set(set) || !s.hexmap.contains(col, row))
        return;
    s.neighbour_cells = check_Sides(s.hexmap, col, row);
    if (s.road_step < 255)
        ++s.road_step;
    if (s.road_step >= 2)
        calculate_roads(s, col, row, set);
    s.last_road_column = std::uint8_t(col);
    s.last_road_row = std::uint8_t(row);
    // Only the one flag of the previous hex changed among the copies; writing them
    // back leaves every other neighbour as it was.
    update_sides(s.hexmap, col, row, s.neighbour_cells);
}

} // namespace qor
