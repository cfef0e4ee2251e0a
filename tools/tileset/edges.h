// SPDX-License-Identifier: MIT
#pragma once

#include "artkit.h"
#include "catalogue.h"

namespace art {

/// Piece (s, v) of a hill or zone edge sheet: the band along side s of a hex, with the
/// ends chosen by variant v (whether sides s - 1 and s + 1 carry an edge as well), drawn
/// `scale` times larger. The map throws these pieces onto the hexes outside a zone, so
/// side s is the side shared with the zone's hex.
Tile edge_piece(Edge kind, int side, int variant, int scale = 1);

/// The whole 236 by 306 sheet (times `scale`): 4 columns of variants, 6 rows of sides.
Tile edge_sheet(Edge kind, int scale = 1);

} // namespace art
