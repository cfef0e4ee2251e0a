// SPDX-License-Identifier: MIT
#include "model/sightterrain.h"

#include "model/floordiv.h"
#include "model/sightcells.h"

#include <algorithm>

namespace qor {

// Turns a map and its tileset's heights into flat arrays of levels, tops and edge tops, with a
// coarse grid of blocks over them that sums up the highest tops. Edges read the levels of the
// hexes beside them and blocks read both hex and edge tops, so building and updating must go
// hexes, edges, blocks. Each edge's top is stored once, while its marks are kept on the cells at
// both sides.
SightTerrain::SightTerrain(const HexMap& map, const Tileset& tiles)
    : width_(map.map_width()), height_(map.map_height()) {
    const std::size_t cells = std::size_t(width_ + 2) * std::size_t(height_ + 2);
    levels_.assign(cells, 0);
    tops_.assign(cells, kNone);
    edges_.assign(cells * 3, kNone);
    edge_marks_.assign(cells, 0);
    for (int col = 1; col <= width_; ++col)
        for (int row = 1; row <= height_; ++row)
            make_hex(map, tiles, {col, row});
    // Every edge of the map is side 1, 2 or 3 of a cell of the ring.
    for (int col = 0; col <= width_ + 1; ++col)
        for (int row = 0; row <= height_ + 1; ++row)
            for (int side = 1; side <= 3; ++side)
                make_edge(map, tiles, {col, row}, side);
    make_blocks();
}

void SightTerrain::update(const HexMap& map, const Tileset& tiles, HexCoord hex) {
    update(map, tiles, std::vector<HexCoord>{hex});
}

// The arrays keep the size they were built with, so a map of another size changes nothing here.
// Blocks are only flagged while the hexes are remade, then each flagged one is rebuilt once,
// however many listed hexes share it.
void SightTerrain::update(const HexMap& map, const Tileset& tiles,
                          const std::vector<HexCoord>& hexes) {
    if (map.map_width() != width_ || map.map_height() != height_)
        return;
    // Most of the map: made afresh sooner than hex by hex.
    if (hexes.size() * 2 > std::size_t(width_) * std::size_t(height_)) {
        *this = SightTerrain(map, tiles);
        return;
    }
    std::vector<char> blocks(blocks_.size(), 0);
    for (const HexCoord& hex : hexes) {
        if (!contains(hex))
            continue;
        // The level must be new before the edges are measured. An edge between two listed hexes
        // may first use the other's old level; that hex's own turn makes it again.
        make_hex(map, tiles, hex);
        for (int side = 1; side <= kSides; ++side)
            make_edge(map, tiles, hex, side);
        // The hex and its neighbours (whose edges with it changed) make their blocks
        // again. A neighbour's centre is at most one hex further: one block more on
        // every side covers them all.
        int bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;
        blocks_of(hex, bx0, bx1, by0, by1);
        for (int bx = std::max(bx0 - 1, 0); bx <= std::min(bx1 + 1, blocks_across_ - 1); ++bx)
            for (int by = std::max(by0 - 1, 0); by <= std::min(by1 + 1, blocks_down_ - 1); ++by)
                blocks[std::size_t(bx) * std::size_t(blocks_down_) + std::size_t(by)] = 1;
    }
    for (int bx = 0; bx < blocks_across_; ++bx)
        for (int by = 0; by < blocks_down_; ++by)
            if (blocks[std::size_t(bx) * std::size_t(blocks_down_) + std::size_t(by)])
                make_block(bx, by);
}

// `hex` must lie on the map or in its ring, as the marks are indexed without a check.
int SightTerrain::highest_edge(HexCoord hex) const {
    int highest = kNone;
    const int i = index(hex);
    for (int side = 1; side <= kSides; ++side)
        if (has_edge_top(i, side))
            highest = std::max(highest, edge_top(hex, side));
    return highest;
}

int SightTerrain::highest_at(HexCoord hex) const {
    return std::max(top(hex), highest_edge(hex));
}

namespace {

// Keeps the two highest values and the owner of the highest. A tie clears the owner: 200, 300, 300
// ends with highest 300, second 300 and hex -1. Values can only be added, so a lowered top needs
// the block made from nothing.
void take_into(SightTerrain::Block& block, int value, int hex) {
    if (value > block.highest) {
        block.second = block.highest;
        block.highest = std::int16_t(value);
        block.hex = hex;
    } else if (value == block.highest) {
        block.second = block.highest;
        block.hex = -1;
    } else if (value > block.second) {
        block.second = std::int16_t(value);
    }
}

} // namespace

// The margin puts a hex near a border into several blocks: a centre at x = 700 gives 636 and 764,
// so blocks 0 and 1 at a width of 704. The ranges may reach outside the grid, so callers clamp
// them.
void SightTerrain::blocks_of(HexCoord hex, int& bx0, int& bx1, int& by0, int& by1) const {
    const CellPoint c = cell_centre(hex);
    bx0 = floor_div(int(c.x) - kBlockMargin, kBlockWidth);
    bx1 = floor_div(int(c.x) + kBlockMargin, kBlockWidth);
    by0 = floor_div(int(c.y) - kBlockMargin, kBlockHeight);
    by1 = floor_div(int(c.y) + kBlockMargin, kBlockHeight);
}

void SightTerrain::make_blocks() {
    // Every centre of the map lies within the blocks from the top-left corner on.
    const CellPoint far = cell_centre({width_ + 1, height_ + 1});
    blocks_across_ = int(far.x) / kBlockWidth + 1;
    blocks_down_ = int(far.y) / kBlockHeight + 1;
    blocks_.assign(std::size_t(blocks_across_) * std::size_t(blocks_down_), Block{});
    for (int col = 1; col <= width_; ++col)
        for (int row = 1; row <= height_; ++row) {
            const int highest = highest_at({col, row});
            int bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;
            blocks_of({col, row}, bx0, bx1, by0, by1);
            for (int bx = std::max(bx0, 0); bx <= std::min(bx1, blocks_across_ - 1); ++bx)
                for (int by = std::max(by0, 0); by <= std::min(by1, blocks_down_ - 1); ++by)
                    take_into(
                        blocks_[std::size_t(bx) * std::size_t(blocks_down_) + std::size_t(by)],
                        highest, index({col, row}));
        }
}

void SightTerrain::make_block(int bx, int by) {
    // The hexes whose centres can lie within the block's area: a column of blocks is
    // 8 columns wide and a row 8 rows high; one more on each side covers the margin.
    Block block;
    for (int col = std::max(bx * 8 - 1, 1); col <= std::min(bx * 8 + 10, width_); ++col)
        for (int row = std::max(by * 8 - 1, 1); row <= std::min(by * 8 + 10, height_); ++row) {
            int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
            blocks_of({col, row}, x0, x1, y0, y1);
            // The loops are a rough cut (columns 7 to 18 for block 1); this is the membership rule
            // of make_blocks(), so a rebuilt block equals one built with the whole map.
            if (bx >= x0 && bx <= x1 && by >= y0 && by <= y1)
                take_into(block, highest_at({col, row}), index({col, row}));
        }
    blocks_[std::size_t(bx) * std::size_t(blocks_down_) + std::size_t(by)] = block;
}

// Sides 4 to 6 become sides 1 to 3 of the neighbour across them, so both names of an edge reach
// one slot. The ring check follows that turn because the neighbour then owns the slot.
int SightTerrain::edge_slot(HexCoord hex, int side) const {
    if (side > 3) {
        hex = neighbour(hex.col, hex.row, side);
        side = opposite_side(side);
    }
    if (!in_ring(hex))
        return -1;
    return index(hex) * 3 + side - 1;
}

int SightTerrain::edge_top(HexCoord hex, int side) const {
    const int slot = edge_slot(hex, side);
    return slot < 0 ? kNone : edges_[std::size_t(slot)];
}

void SightTerrain::make_hex(const HexMap& map, const Tileset& tiles, HexCoord hex) {
    const hexcell& cell = map.at(hex);
    const int level = (int(cell.level) - int(kLevelZero)) * kHeightUnit;
    const int ground = tiles.terrain.ground(cell.ground).height;
    const int feature = cell.feature == kNoFeature ? 0 : tiles.terrain.feature(cell.feature).height;
    levels_[std::size_t(index(hex))] = std::int16_t(level);
    // The higher one counts, not the sum: at level 100, ground 50 and feature 200 give 300.
    tops_[std::size_t(index(hex))] = std::int16_t(level + std::max(ground, feature));
}

void SightTerrain::make_edge(const HexMap& map, const Tileset& tiles, HexCoord hex, int side) {
    const int slot = edge_slot(hex, side);
    if (slot < 0)
        return;
    std::int16_t& top = edges_[std::size_t(slot)];
    const HexCoord other = neighbour(hex.col, hex.row, side);
    // Cleared before the returns below, so an edge that lost its hexside keeps neither top nor
    // marks.
    top = kNone;
    mark_edge(hex, side, false);
    const bool here = contains(hex);
    const bool there = contains(other);
    if (!here && !there)
        return;
    const std::uint8_t set =
        map.hexsides().at(here ? hex : other, here ? side : opposite_side(side));
    if (set == kNoHexside)
        return;
    const SetTerrain& terrain = tiles.terrain.hexside(set);
    if (!terrain.crest && terrain.height <= 0)
        return;
    // Only hexes on the map count: the ring's level of 0 would lift the border edge of a hex at
    // -200. Between levels 100 and 200, a height of 50 gives 250 and a crest gives 200.
    int higher = std::numeric_limits<int>::min();
    if (here)
        higher = std::max(higher, level(hex));
    if (there)
        higher = std::max(higher, level(other));
    top = std::int16_t(higher + (terrain.crest ? 0 : terrain.height));
    mark_edge(hex, side, true);
}

// Both cells record the edge under their own side number, so has_edge_top() answers from either. A
// ring cell's neighbour can lie beyond the ring and is skipped.
void SightTerrain::mark_edge(HexCoord hex, int side, bool marked) {
    const HexCoord other = neighbour(hex.col, hex.row, side);
    const auto mark = [this, marked](HexCoord h, int s) {
        if (!in_ring(h))
            return;
        std::uint8_t& marks = edge_marks_[std::size_t(index(h))];
        const auto bit = std::uint8_t(1u << (s - 1));
        marks = marked ? std::uint8_t(marks | bit) : std::uint8_t(marks & ~bit);
    };
    mark(hex, side);
    mark(other, opposite_side(side));
}

} // namespace qor
