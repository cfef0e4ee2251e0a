// SPDX-License-Identifier: MIT
#pragma once

#include "edit/blocktexts.h"
#include "edit/hexselection.h"
#include "model/hexcell.h"
#include "model/hexmap.h"
#include "model/hexsidemap.h"

#include <optional>
#include <vector>

namespace qor {

/// Hexes lifted out of a map: the bounding rectangle of a selection, with the hexes
/// that were not selected marked absent.
///
/// The column parity matters: even columns are drawn half a hex lower, so the hexes a
/// hex touches depend on whether its column is odd or even. A block remembers the
/// parity of its first column and may go back onto a map only where its first column
/// has that parity again (see paste_fits_parity), so that every pair of hexes that
/// touched in the block touches again on the map.
///
/// The block holds the hexsides on every edge of its hexes, those on its outline (the
/// edges towards hexes that were not selected, or off the map) included: they are the
/// block's as much as its hexes are.
struct HexBlock {
    int columns = 0;
    int rows = 0;
    bool first_column_even = false; ///< column parity of the block's first column
    std::vector<hexcell> cells;     ///< columns * rows, column by column (like the map)
    std::vector<bool> present;      ///< false where the source selection had a hole
    /// The hexsides, on a grid laid out as a map whose hex (i + 1 + frame_shift(), j + 1)
    /// is cell i, j: a block whose first column is even has one column more first, so
    /// that every column of the grid has the parity of the block's column there and the
    /// grid's neighbours are the block's. Empty (0 by 0), or frame_columns() by rows.
    /// Only edges of the block's hexes hold a set.
    HexsideMap hexsides;

    /// Columns of the grid of the hexsides before the block's first one: 1 when the
    /// block's first column is even, else 0.
    int frame_shift() const { return first_column_even ? 1 : 0; }
    int frame_columns() const { return columns + frame_shift(); }
    /// Cell i, j as a hex of the grid of the hexsides.
    HexCoord frame_hex(int i, int j) const { return {i + 1 + frame_shift(), j + 1}; }
    /// The set on side s of cell i, j; kNoHexside for none.
    std::uint8_t hexside(int i, int j, int side) const {
        return hexsides.at(frame_hex(i, j), side);
    }
    /// Sets side s of cell i, j (and so the cell across it), sizing the grid first.
    void setHexside(int i, int j, int side, std::uint8_t set);
    std::vector<BlockText> texts; ///< the texts whose anchors lie over its hexes

    /// Cell i, j (0-based column and row within the block).
    hexcell& at(int i, int j) { return cells[std::size_t(i) * std::size_t(rows) + std::size_t(j)]; }
    const hexcell& at(int i, int j) const {
        return cells[std::size_t(i) * std::size_t(rows) + std::size_t(j)];
    }
    /// True when cell i, j holds a hex of the block.
    bool has(int i, int j) const {
        return i >= 0 && i < columns && j >= 0 && j < rows &&
               present[std::size_t(i) * std::size_t(rows) + std::size_t(j)];
    }
    bool empty() const { return columns <= 0 || rows <= 0; }

    /// Equal hexes, holes and parity, and the same hexsides on the same edges.
    friend bool operator==(const HexBlock& a, const HexBlock& b) {
        return a.columns == b.columns && a.rows == b.rows &&
               a.first_column_even == b.first_column_even && a.cells == b.cells &&
               a.present == b.present && a.hexsides.entries() == b.hexsides.entries();
    }
};

/// The selected hexes of the map as a block, with the hexsides on all their edges and
/// the texts over them. Road and river flags towards a hex that is not in the selection
/// are dropped in the block (the map is not changed).
HexBlock copy_block(const HexMap& map, const HexSelection& selection);

/// True when the block may be put with its first column at top_left.col without
/// changing which of its hexes touch: the column has the parity of the block's first
/// column. A block of one column touches nothing sideways and fits anywhere.
bool paste_fits_parity(const HexBlock& block, HexCoord top_left);

/// Writes the block's hexes with its cell 0, 0 at top_left; hexes that fall off the map
/// are left out. Pasted hexes keep the links among themselves and link to nothing
/// around them: their flags towards other hexes are dropped, and so are the flags of
/// the hexes around pointing into the pasted area.
///
/// Hexsides: an edge between two of the block's hexes takes the block's set, or none
/// where the block has none (the pasted area is the block's inside). An edge on the
/// block's outline takes the block's set where the block has one, and keeps the map's
/// where it has none: a walled village brings its wall along, and a piece of open field
/// pasted beside a hedge leaves the hedge, which belongs to the hexes around as much.
///
/// Returns every hex written or changed (a hex around whose link or edge changed). A
/// block that does not fit the parity at top_left changes nothing.
std::vector<HexCoord> paste_block(HexMap& map, const HexBlock& block, HexCoord top_left);

/// The hexes that pasting the block at top_left may change: the block's hexes on the
/// map and the hexes around them. For recording an undo step before pasting.
std::vector<HexCoord> paste_footprint(const HexMap& map, const HexBlock& block, HexCoord top_left);

/// Delete: every selected hex becomes `blank` (without roads), the flags of the hexes
/// around that pointed into them are dropped, and every edge of the selected hexes
/// loses its hexside, those on the selection's outline too: they went with the hexes
/// when copied, so Cut and Paste move a walled village and leave no wall behind.
/// Returns every hex changed.
std::vector<HexCoord> clear_hexes(HexMap& map, const HexSelection& selection, const hexcell& blank);

/// The selected hexes and the hexes around them: what clear_hexes may change.
std::vector<HexCoord> clear_footprint(const HexMap& map, const HexSelection& selection);

/// The ways a block can be turned.
enum class BlockTransform { Rotate180, MirrorLeftRight, MirrorTopBottom };

/// The block rotated half a turn: cell i, j goes to columns-1-i, rows-1-j and every
/// road flag and hexside to the opposite side. Its texts turn with it
/// (turned_block_texts()), as with the mirrors.
HexBlock rotated_180(const HexBlock& block);
/// The block mirrored about its vertical middle: columns reversed, north-east and
/// north-west (south-east and south-west) exchanged, for road flags and hexsides.
HexBlock mirrored_left_right(const HexBlock& block);
/// The block mirrored about its horizontal middle: rows reversed, north and south,
/// north-east and south-east, north-west and south-west exchanged, for road flags and
/// hexsides.
HexBlock mirrored_top_bottom(const HexBlock& block);
/// One of the three above.
HexBlock transformed(const HexBlock& block, BlockTransform t);

/// Whether the block, turned by t, may stay with its first column where it is now
/// (top_left.col): true when the turn keeps the parity of the first column, or the
/// block is one column wide.
bool transform_keeps_neighbours(const HexBlock& block, BlockTransform t, HexCoord top_left);

/// Where the turned block goes when it replaces itself on a map map_width columns
/// wide: top_left when the turn keeps its parity there, else one column to the right,
/// else one column to the left; nothing when neither fits the map.
std::optional<HexCoord> transform_place(int map_width, const HexBlock& block, BlockTransform t,
                                        HexCoord top_left);

/// The hexes the block covers with its cell 0, 0 at top_left, as a selection of a
/// map_width by map_height map (clipped to it).
HexSelection selection_of(const HexBlock& block, HexCoord top_left, int map_width, int map_height);

} // namespace qor
