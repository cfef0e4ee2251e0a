// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexcell.h"
#include "model/hexsides.h"

#include <cassert>
#include <cstdint>
#include <vector>

namespace qor {

/// The map grid: map_width columns by map_height rows of hexcells, addressed 1-based
/// as (column, row). Stored as one block, column by column. The grid is replaced as a
/// whole (new map, loaded map); single cells change only through the edit layer.
class HexMap {
public:
    HexMap() = default;
    /// A grid of width by height cells, each a copy of `fill`.
    HexMap(std::uint8_t width, std::uint8_t height, const hexcell& fill = hexcell{})
        : width_(width), height_(height), cells_(std::size_t(width) * height, fill) {}

    std::uint8_t map_width() const { return width_; }
    std::uint8_t map_height() const { return height_; }
    bool empty() const { return cells_.empty(); }

    /// True when 1 <= col <= map_width and 1 <= row <= map_height.
    bool contains(int col, int row) const {
        return col >= 1 && col <= width_ && row >= 1 && row <= height_;
    }
    bool contains(HexCoord c) const { return contains(c.col, c.row); }

    hexcell& at(int col, int row) {
        assert(contains(col, row));
        return cells_[index(col, row)];
    }
    const hexcell& at(int col, int row) const {
        assert(contains(col, row));
        return cells_[index(col, row)];
    }
    hexcell& at(HexCoord c) { return at(c.col, c.row); }
    const hexcell& at(HexCoord c) const { return at(c.col, c.row); }

    friend bool operator==(const HexMap&, const HexMap&) = default;

private:
    std::size_t index(int col, int row) const {
        return std::size_t(col - 1) * height_ + std::size_t(row - 1);
    }

    std::uint8_t width_ = 0;
    std::uint8_t height_ = 0;
    std::vector<hexcell> cells_;
};

} // namespace qor
