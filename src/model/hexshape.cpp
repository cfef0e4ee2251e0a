// SPDX-License-Identifier: MIT
#include "model/hexshape.h"

#include "model/hexgeometry.h"

namespace qor {

HexCoverage hex_coverage(int col, int row, int map_width, int map_height) {
    HexCoverage coverage;
    coverage.even_column = col % 2 == 0;
    for (std::size_t i = 0; i < kLaterOverlapSides.size(); ++i) {
        const HexCoord later = neighbour(col, row, kLaterOverlapSides[i]);
        if (later.col >= 1 && later.row >= 1 && later.col <= map_width && later.row <= map_height)
            coverage.later |= std::uint8_t(1u << i);
    }
    return coverage;
}

QPoint later_overlap_offset(bool even_column, std::size_t i) {
    // A hex of the parity well inside any map: the offsets are the same everywhere.
    const int col = even_column ? 2 : 1;
    const int row = 3;
    const HexCoord later = neighbour(col, row, kLaterOverlapSides[i]);
    return hex_picture_rect(later.col, later.row).topLeft() - hex_picture_rect(col, row).topLeft();
}

} // namespace qor
