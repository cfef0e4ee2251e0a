// SPDX-License-Identifier: MIT
#pragma once

#include "artkit.h"
#include "catalogue.h"

namespace art {

/// Road piece k: 1 to 6 run from the centre out through side k, 7 is the centre joint;
/// drawn `scale` times larger.
Tile road_piece(Road kind, int k, int scale = 1);

/// The whole 413 by 51 sheet (times `scale`) of pieces 1 to 7.
Tile road_sheet(Road kind, int scale = 1);

} // namespace art
