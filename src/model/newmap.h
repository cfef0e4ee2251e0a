// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexcell.h"
#include "tileset/tileset.h"

namespace qor {

/// Map sizes offered by File > New.
inline constexpr int kA4MapWidth = 6;
inline constexpr int kA4MapHeight = 7;
inline constexpr int kStandardMapWidth = 15;
inline constexpr int kStandardMapHeight = 17;

/// The hex every cell of a new map starts as: level 0, ground 0, no tag, no feature,
/// no roads, the base zone on and zone k (1..10) on when zone set k is loaded and
/// switched on by default.
hexcell blank_hex(const Tileset& tiles);

} // namespace qor
