// SPDX-License-Identifier: MIT
#pragma once

#include "edit/blocktexts.h"
#include "edit/hexselection.h"
#include "model/hexcell.h"
#include "model/hexmap.h"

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
struct HexBlock {
    int columns = 0;
    int rows = 0;
    bool first_column_even = false; ///< column parity of the block's first column
    std::vector<hexcell> cells;     ///< columns * rows, column by column (like the map)
    std::vector<bool> present;      ///< false where the source selection had a hole
    std::vector<BlockText> texts;   ///< the texts whose anchors lie over its hexes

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

    friend bool operator==(const HexBlock&, const HexBlock&) = default;
};

/// The selected hexes of the map as a block, with the texts over them. Road and river
/// flags towards a hex that is not in the selection are dropped in the block (the map
/// is not changed).
HexBlock copy_block(const HexMap& map, const HexSelection& selection);

/// True when the block may be put with its first column at top_left.col without
/// changing which of its hexes touch: the column has the parity of the block's first
/// column. A block of one column touches nothing sideways and fits anywhere.
bool paste_fits_parity(const HexBlock& block, HexCoord top_left);

/// Writes the block's hexes with its cell 0, 0 at top_left; hexes that fall off the map
/// are left out. Pasted hexes keep the links among themselves and link to nothing
/// around them: their flags towards other hexes are dropped, and so are the flags of
/// the hexes around pointing into the pasted area. Returns every hex written or
/// changed. A block that does not fit the parity at top_left changes nothing.
std::vector<HexCoord> paste_block(HexMap& map, const HexBlock& block, HexCoord top_left);

/// The hexes that pasting the block at top_left may change: the block's hexes on the
/// map and the hexes around them. For recording an undo step before pasting.
std::vector<HexCoord> paste_footprint(const HexMap& map, const HexBlock& block, HexCoord top_left);

/// Delete: every selected hex becomes `blank` (without roads), and the flags of the
/// hexes around that pointed into them are dropped. Returns every hex changed.
std::vector<HexCoord> clear_hexes(HexMap& map, const HexSelection& selection, const hexcell& blank);

/// The selected hexes and the hexes around them: what clear_hexes may change.
std::vector<HexCoord> clear_footprint(const HexMap& map, const HexSelection& selection);

/// The ways a block can be turned.
enum class BlockTransform { Rotate180, MirrorLeftRight, MirrorTopBottom };

/// The block rotated half a turn: cell i, j goes to columns-1-i, rows-1-j and every
/// road flag to the opposite side. Its texts turn with it (turned_block_texts()), as
/// with the mirrors.
HexBlock rotated_180(const HexBlock& block);
/// The block mirrored about its vertical middle: columns reversed, north-east and
/// north-west (south-east and south-west) exchanged.
HexBlock mirrored_left_right(const HexBlock& block);
/// The block mirrored about its horizontal middle: rows reversed, north and south,
/// north-east and south-east, north-west and south-west exchanged.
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
