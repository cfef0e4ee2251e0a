// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexmap.h"
#include "model/lineofsight.h"
#include "tileset/tileset.h"

#include <QString>

namespace qor {

/// A height in hundredths of a level as messages write it, with one decimal at least:
/// "3.0", "2.4", "0.55", "-1.0".
QString sight_height_text(double hundredths);

/// What makes the top of a hex or a hexside: the hexside set's name, the feature's name
/// where the feature stands highest, the ground's name where the ground does, else
/// "ground".
QString sight_block_name(const SightBlock& block, const HexMap& map, const Tileset& tiles);

/// Where a block is: the hex number ("0507"), or for a hexside the numbers of the two
/// hexes beside it ("0507/0508"; a hex off the map has its number too, "0500").
QString sight_block_place(const SightBlock& block);

/// The answer as one line: "clear", or "blocked at 0507 (Heavy Woods, top 3.0 above
/// the line at 2.4)"; "level with the line" when the line is exactly at the top. Where
/// the line runs along an edge or through a corner, every block there is named:
/// "blocked at 0507 and 0607 (between them: Heavy Woods, top 2.0 above the line at
/// 0.5; Orchard, top 1.0 above the line at 0.5)".
QString sight_text(const SightResult& result, const HexMap& map, const Tileset& tiles);

} // namespace qor
