// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexcell.h"
#include "model/hexsidemap.h"
#include "model/hexsides.h"
#include "model/mapsection.h"
#include "model/maptext.h"

#include <cassert>
#include <cstdint>
#include <vector>

namespace qor {

/// The map: a grid of map_width columns by map_height rows of hexcells, addressed
/// 1-based as (column, row) and stored as one block, column by column; the hexsides on
/// the edges of its hexes; the texts placed on it; and the sections of its file that this
/// program keeps without reading them. The map is replaced as a whole (new map, loaded
/// map); single cells, edges and texts change only through the edit layer.
class HexMap {
public:
    HexMap() = default;
    /// A grid of width by height cells, each a copy of `fill`, without hexsides.
    HexMap(std::uint8_t width, std::uint8_t height, const hexcell& fill = hexcell{})
        : width_(width), height_(height), cells_(std::size_t(width) * height, fill),
          hexsides_(width, height) {}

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

    /// The hexsides, of a map of this size.
    HexsideMap& hexsides() { return hexsides_; }
    const HexsideMap& hexsides() const { return hexsides_; }

    /// The texts on the map, in the order they are drawn (the last on top).
    std::vector<MapText>& texts() { return texts_; }
    const std::vector<MapText>& texts() const { return texts_; }

    /// Sections of the map file this program does not read, in the order read; they are
    /// written back as they stood.
    std::vector<MapSection>& kept_sections() { return kept_sections_; }
    const std::vector<MapSection>& kept_sections() const { return kept_sections_; }

    friend bool operator==(const HexMap&, const HexMap&) = default;

private:
    std::size_t index(int col, int row) const {
        return std::size_t(col - 1) * height_ + std::size_t(row - 1);
    }

    std::uint8_t width_ = 0;
    std::uint8_t height_ = 0;
    std::vector<hexcell> cells_;
    HexsideMap hexsides_;
    std::vector<MapText> texts_;
    std::vector<MapSection> kept_sections_;
};

} // namespace qor
