// SPDX-License-Identifier: MIT
#include "edit/hexblock.h"

#include <algorithm>

namespace qor {

namespace {

/// Drops every road set's flag on side s of the hex; true when one was set.
bool drop_side(hexcell& h, int s) {
    bool had = false;
    for (int r = 1; r <= kRoadSets; ++r) {
        had |= h.road(r, s);
        h.road(r, s) = false;
    }
    return had;
}

void drop_all_roads(hexcell& h) {
    for (int s = 1; s <= kSides; ++s)
        drop_side(h, s);
}

/// Appends the hexes around `hexes` that are on the map and not yet listed.
std::vector<HexCoord> with_neighbours(const HexMap& map, std::vector<HexCoord> hexes) {
    HexSelection listed(map.map_width(), map.map_height());
    for (const HexCoord& h : hexes)
        listed.set(h, true);
    const std::size_t inner = hexes.size();
    for (std::size_t k = 0; k < inner; ++k)
        for (int s = 1; s <= kSides; ++s) {
            const HexCoord n = neighbour(hexes[k].col, hexes[k].row, s);
            if (map.contains(n) && !listed.contains(n)) {
                listed.set(n, true);
                hexes.push_back(n);
            }
        }
    return hexes;
}

/// The block's hexes that land on the map with cell 0, 0 at top_left.
std::vector<HexCoord> landing_hexes(const HexMap& map, const HexBlock& block, HexCoord top_left) {
    std::vector<HexCoord> out;
    for (int i = 0; i < block.columns; ++i)
        for (int j = 0; j < block.rows; ++j) {
            const HexCoord t{top_left.col + i, top_left.row + j};
            if (block.has(i, j) && map.contains(t))
                out.push_back(t);
        }
    return out;
}

/// Moves every cell to its new place and every road flag and hexside to its new side.
/// `place` maps cell i, j to its new i, j; `side_of` maps a side to its new side.
template <typename Place, typename SideOf>
HexBlock remap(const HexBlock& block, bool first_column_even, Place place, SideOf side_of) {
    HexBlock out = block;
    out.first_column_even = first_column_even;
    out.hexsides = HexsideMap(out.frame_columns(), out.rows);
    for (int i = 0; i < block.columns; ++i)
        for (int j = 0; j < block.rows; ++j) {
            const auto [ni, nj] = place(i, j);
            const std::size_t to = std::size_t(ni) * std::size_t(block.rows) + std::size_t(nj);
            hexcell cell = block.at(i, j);
            for (int r = 1; r <= kRoadSets; ++r)
                for (int s = 1; s <= kSides; ++s)
                    cell.road(r, side_of(s)) = block.at(i, j).road(r, s);
            out.cells[to] = cell;
            out.present[to] = block.has(i, j);
            if (!block.has(i, j))
                continue;
            // An edge between two cells is set from each of them, to the same set.
            for (int s = 1; s <= kSides; ++s)
                if (const std::uint8_t set = block.hexside(i, j, s); set != kNoHexside)
                    out.setHexside(ni, nj, side_of(s), set);
        }
    return out;
}

// The parity of a turned block's first column. Whether a hex's column is odd (drawn
// higher) or even (drawn lower) decides which rows its side neighbours sit in:
//
//   odd column c:  north-east is (c+1, r-1), south-east (c+1, r)
//   even column c: north-east is (c+1, r),   south-east (c+1, r+1)
//
// Turning the block upside down (rotation or top-bottom mirror) turns "drawn higher"
// into "drawn lower": every column must land on the other parity. Mirroring left-right
// keeps up and down: every column keeps its parity. The first column of the turned
// block is the old column 0 (top-bottom) or the old last column, columns-1 away from
// column 0 (rotation, left-right); that fixes the new first column's parity:
//
//   rotation:    parity(first) + columns - 1 + 1  = parity(first) + columns
//   top-bottom:  parity(first) + 1
//   left-right:  parity(first) + columns - 1
//
// (parities mod 2). A block with an even number of columns keeps its parity under
// rotation; one with an odd number keeps it under the left-right mirror; the top-bottom
// mirror always turns it.
bool turned_parity(const HexBlock& block, int steps) {
    const int odd_first = block.first_column_even ? 0 : 1;
    return (odd_first + steps) % 2 == 0;
}

} // namespace

void HexBlock::setHexside(int i, int j, int side, std::uint8_t set) {
    if (hexsides.map_width() != frame_columns() || hexsides.map_height() != rows)
        hexsides = HexsideMap(frame_columns(), rows);
    hexsides.set(frame_hex(i, j), side, set);
}

HexBlock copy_block(const HexMap& map, const HexSelection& selection) {
    HexBlock block;
    const QRect b = selection.bounds();
    if (b.isEmpty())
        return block;
    block.columns = b.width();
    block.rows = b.height();
    block.first_column_even = b.left() % 2 == 0;
    const std::size_t size = std::size_t(block.columns) * std::size_t(block.rows);
    block.cells.assign(size, hexcell{});
    block.present.assign(size, false);
    block.hexsides = HexsideMap(block.frame_columns(), block.rows);
    auto inside = [&](HexCoord c) { return map.contains(c) && selection.contains(c); };
    for (int i = 0; i < block.columns; ++i)
        for (int j = 0; j < block.rows; ++j) {
            const HexCoord c{b.left() + i, b.top() + j};
            if (!inside(c))
                continue;
            hexcell cell = map.at(c);
            for (int s = 1; s <= kSides; ++s)
                if (!inside(neighbour(c.col, c.row, s)))
                    drop_side(cell, s);
            block.at(i, j) = cell;
            block.present[std::size_t(i) * std::size_t(block.rows) + std::size_t(j)] = true;
            // Every edge of the hex, those towards hexes left out too.
            for (int s = 1; s <= kSides; ++s)
                if (const std::uint8_t set = map.hexsides().at(c, s); set != kNoHexside)
                    block.setHexside(i, j, s, set);
        }
    block.texts = copy_block_texts(map, selection, {b.left(), b.top()});
    return block;
}

bool paste_fits_parity(const HexBlock& block, HexCoord top_left) {
    return block.columns <= 1 || (top_left.col % 2 == 0) == block.first_column_even;
}

std::vector<HexCoord> paste_block(HexMap& map, const HexBlock& block, HexCoord top_left) {
    if (block.empty() || !paste_fits_parity(block, top_left))
        return {};
    std::vector<HexCoord> changed = landing_hexes(map, block, top_left);
    HexSelection pasted(map.map_width(), map.map_height());
    for (const HexCoord& t : changed) {
        map.at(t) = block.at(t.col - top_left.col, t.row - top_left.row);
        pasted.set(t, true);
    }
    // Cut every link that crosses the edge of the pasted area, on both sides. Links
    // towards hexes of the block that fell off the map are cut the same way.
    const std::size_t written = changed.size();
    HexSelection cut(map.map_width(), map.map_height());
    for (std::size_t k = 0; k < written; ++k) {
        const HexCoord t = changed[k];
        for (int s = 1; s <= kSides; ++s) {
            const HexCoord n = neighbour(t.col, t.row, s);
            if (pasted.contains(n))
                continue;
            drop_side(map.at(t), s);
            if (map.contains(n) && drop_side(map.at(n), opposite_side(s)) && !cut.contains(n)) {
                cut.set(n, true);
                changed.push_back(n);
            }
        }
    }
    // The hexsides: the block's inside as it is in the block, its outline where the
    // block has a set. Cell i, j touches the cell across side s in the block exactly
    // where the hexes touch on the map, as the parity fits.
    for (std::size_t k = 0; k < written; ++k) {
        const HexCoord t = changed[k];
        const int i = t.col - top_left.col, j = t.row - top_left.row;
        for (int s = 1; s <= kSides; ++s) {
            const HexCoord n = neighbour(t.col, t.row, s);
            const std::uint8_t set = block.hexside(i, j, s);
            const bool inside = block.has(n.col - top_left.col, n.row - top_left.row);
            if ((inside || set != kNoHexside) && map.hexsides().set(t, s, set) && map.contains(n) &&
                !pasted.contains(n) && !cut.contains(n)) {
                cut.set(n, true);
                changed.push_back(n);
            }
        }
    }
    return changed;
}

std::vector<HexCoord> paste_footprint(const HexMap& map, const HexBlock& block, HexCoord top_left) {
    return with_neighbours(map, landing_hexes(map, block, top_left));
}

std::vector<HexCoord> clear_hexes(HexMap& map, const HexSelection& selection,
                                  const hexcell& blank) {
    std::vector<HexCoord> changed;
    hexcell empty = blank;
    drop_all_roads(empty);
    HexSelection cut(map.map_width(), map.map_height());
    for (const HexCoord& h : selection.hexes()) {
        if (!map.contains(h))
            continue;
        map.at(h) = empty;
        changed.push_back(h);
        for (int s = 1; s <= kSides; ++s) {
            const bool edge_cleared = map.hexsides().set(h, s, kNoHexside);
            const HexCoord n = neighbour(h.col, h.row, s);
            if (!map.contains(n) || selection.contains(n))
                continue;
            if ((drop_side(map.at(n), opposite_side(s)) || edge_cleared) && !cut.contains(n)) {
                cut.set(n, true);
                changed.push_back(n);
            }
        }
    }
    return changed;
}

std::vector<HexCoord> clear_footprint(const HexMap& map, const HexSelection& selection) {
    std::vector<HexCoord> inside;
    for (const HexCoord& h : selection.hexes())
        if (map.contains(h))
            inside.push_back(h);
    return with_neighbours(map, std::move(inside));
}

HexBlock rotated_180(const HexBlock& block) {
    const int last_i = block.columns - 1, last_j = block.rows - 1;
    HexBlock out = remap(
        block, turned_parity(block, block.columns),
        [&](int i, int j) {
            return std::pair{last_i - i, last_j - j};
        },
        [](int s) { return opposite_side(s); });
    out.texts = turned_block_texts(block, BlockTransform::Rotate180);
    return out;
}

HexBlock mirrored_left_right(const HexBlock& block) {
    const int last_i = block.columns - 1;
    // North and south stay; 2 <-> 6 and 3 <-> 5.
    HexBlock out = remap(
        block, turned_parity(block, block.columns - 1),
        [&](int i, int j) {
            return std::pair{last_i - i, j};
        },
        [](int s) { return s == North || s == South ? s : 8 - s; });
    out.texts = turned_block_texts(block, BlockTransform::MirrorLeftRight);
    return out;
}

HexBlock mirrored_top_bottom(const HexBlock& block) {
    const int last_j = block.rows - 1;
    // 1 <-> 4, 2 <-> 3, 5 <-> 6: the new side is 5 - s, counted round into 1..6.
    HexBlock out = remap(
        block, turned_parity(block, 1),
        [&](int i, int j) {
            return std::pair{i, last_j - j};
        },
        [](int s) { return 5 - s >= 1 ? 5 - s : 11 - s; });
    out.texts = turned_block_texts(block, BlockTransform::MirrorTopBottom);
    return out;
}

HexBlock transformed(const HexBlock& block, BlockTransform t) {
    switch (t) {
    case BlockTransform::Rotate180:
        return rotated_180(block);
    case BlockTransform::MirrorLeftRight:
        return mirrored_left_right(block);
    case BlockTransform::MirrorTopBottom:
        return mirrored_top_bottom(block);
    }
    return block;
}

bool transform_keeps_neighbours(const HexBlock& block, BlockTransform t, HexCoord top_left) {
    return paste_fits_parity(transformed(block, t), top_left);
}

std::optional<HexCoord> transform_place(int map_width, const HexBlock& block, BlockTransform t,
                                        HexCoord top_left) {
    if (transform_keeps_neighbours(block, t, top_left))
        return top_left;
    // A shift by one column turns the parity of the place; try the right first.
    if (top_left.col + block.columns <= map_width)
        return HexCoord{top_left.col + 1, top_left.row};
    if (top_left.col > 1)
        return HexCoord{top_left.col - 1, top_left.row};
    return std::nullopt;
}

HexSelection selection_of(const HexBlock& block, HexCoord top_left, int map_width, int map_height) {
    HexSelection out(map_width, map_height);
    for (int i = 0; i < block.columns; ++i)
        for (int j = 0; j < block.rows; ++j)
            if (block.has(i, j))
                out.set({top_left.col + i, top_left.row + j}, true);
    return out;
}

} // namespace qor
