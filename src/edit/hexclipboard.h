// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexblock.h"
#include "tileset/tileset.h"

#include <QByteArray>

#include <optional>

namespace qor {

/// The clipboard type under which copied hexes travel between editors.
inline constexpr char kHexBlockMimeType[] = "application/x-skarnhold-hexes";
/// The first line of the clipboard text.
inline constexpr char kHexBlockMagic[] = "QOR_HEXES";

/// The block as text: "QOR_HEXES", "EVEN" or "ODD" (the parity of the first column),
/// one line of 1 and 0 telling which cells hold a hex (column by column), one line of
/// 1 and 0 with each cell's base zone flag (which the map file's lines do not hold),
/// then the cells in the map file's text ("QOR_3", columns, rows, an empty folder line and 74
/// lines per hex, column by column), CR LF line ends. A block with hexsides has them
/// after the cells as a map file's "[HEXSIDES]" section of the block's grid of hexsides
/// (HexBlock::hexsides): columns count from 1 for an ODD block and from 2 for an EVEN
/// one, as on a map whose first columns have the block's parity. A block with texts has
/// them next, as a section "[BLOCKTEXTS]" (block_texts_section()).
QByteArray block_to_text(const HexBlock& block);

/// Reads block_to_text's text, or nothing when it is not such a text or is cut short.
/// Grounds, features, zone sets and road sets the tileset does not have are left out as
/// loading a map leaves them out (ground 0, no feature, flags off); `dropped_sets`, when
/// given, receives how many different sets were left out. Hexsides are kept whatever
/// their set, as a map file's are; bad lines among them are left out, and so are edges
/// of no hex of the block.
std::optional<HexBlock> block_from_text(const QByteArray& text, const Tileset& tiles,
                                        int* dropped_sets = nullptr);

} // namespace qor
