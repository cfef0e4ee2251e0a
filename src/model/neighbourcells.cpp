// SPDX-License-Identifier: MIT
#include "model/neighbourcells.h"

#include "model/hexsides.h"

namespace qor {

hexcell off_map_cell() {
    hexcell h;
    h.level = kLevelZero;
    h.feature = kNoFeature;
    return h;
}

NeighbourCells check_Sides(const HexMap& map, int col, int row) {
    NeighbourCells cells;
    for (int s = 1; s <= kSides; ++s) {
        const HexCoord n = neighbour(col, row, s);
        cells[std::size_t(s)] = map.contains(n) ? map.at(n) : off_map_cell();
    }
    // Must follow the loop, which fills the two entries copied here.
    cells[0] = cells[6];
    cells[7] = cells[1];
    return cells;
}

void update_sides(HexMap& map, int col, int row, const NeighbourCells& cells) {
    for (int s = 1; s <= kSides; ++s) {
        const HexCoord n = neighbour(col, row, s);
        // At a map corner most sides fail this test: around column 1, row 1 only sides 3 and 4 can
        // lie on the map, and the other entries are dropped.
        if (map.contains(n))
            map.at(n) = cells[std::size_t(s)];
    }
}

} // namespace qor
