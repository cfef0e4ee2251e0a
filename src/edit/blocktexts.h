// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexselection.h"
#include "model/hexmap.h"
#include "model/mapsection.h"
#include "model/maptext.h"

#include <QRect>

#include <vector>

namespace qor {

struct HexBlock;
enum class BlockTransform;

/// A text that travels with a block of hexes: the cell of the block its anchor lies
/// over (hex_under_point()), and the text with its position taken as the anchor's offset
/// from that cell's centre. Placed again, the anchor keeps its offset from the centre of
/// the hex the cell lands on, so it stays over the same terrain.
struct BlockText {
    int column = 0; ///< the cell, 0-based within the block
    int row = 0;
    MapText text; ///< position: the offset from the cell's centre, map pixels
    friend bool operator==(const BlockText&, const BlockText&) = default;
};

/// Whether the anchor of `text` lies over a hex of `selection`.
bool text_over_selection(const HexMap& map, const HexSelection& selection, const MapText& text);

/// The texts of `map` whose anchors lie over selected hexes, for a block whose cell 0, 0
/// is hex `top_left`, in their order on the map.
std::vector<BlockText> copy_block_texts(const HexMap& map, const HexSelection& selection,
                                        HexCoord top_left);

/// The block's texts turned with it (`turned` is `block` turned by t; its cells and first
/// column are already in place): each anchor goes to the turned cell, its offset from
/// the cell's centre turned the same way, and the words stay upright and readable, never
/// mirrored. A half turn keeps the angle, a mirror turns it the other way (a name along a
/// river follows the mirrored river); a half turn and the left-right mirror put the
/// anchor on the other end of the lines (left and right alignment change places), so
/// every text covers the turned place of the place it covered.
std::vector<BlockText> turned_block_texts(const HexBlock& block, BlockTransform t);

/// The block's texts as texts of `map` with cell 0, 0 on hex `top_left`; those whose
/// cell lands off the map or holds no hex of the block, and those whose anchor would be
/// off the map's picture (a far offset read from the clipboard), are left out.
std::vector<MapText> placed_block_texts(const HexMap& map, const HexBlock& block,
                                        HexCoord top_left);

/// The name of the kept section under which a block's texts travel on the clipboard.
inline constexpr char kBlockTextsSection[] = "BLOCKTEXTS";

/// The block's texts as a section: one line a text, "column,row," and the text's record
/// (text_record()).
MapSection block_texts_section(const std::vector<BlockText>& texts);

/// The texts of a block_texts_section() among `sections`, for a block of columns by rows
/// cells; lines that are not such texts, or name a cell outside the block, are left out.
std::vector<BlockText> read_block_texts(const std::vector<MapSection>& sections, int columns,
                                        int rows);

} // namespace qor
