// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexcell.h"
#include "model/qorvars.h"

#include <cstdint>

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

/// Replaces the map with a blank one of cols by rows: no file name, saved, scrolled to
/// the top-left. The tool, the options and the tileset folder are kept. The save
/// prompt and the caption belong to the window.
void New_Map(QORvars& s, std::uint8_t cols, std::uint8_t rows);

/// Largest scroll positions of the map view.
struct ScrollRange {
    int h_max = 0;
    int v_max = 0;
    friend bool operator==(const ScrollRange&, const ScrollRange&) = default;
};

/// Scroll maxima for a map of the given size shown in a view of the given size: the
/// view can reach the map's right and bottom margins and no further. For the design
/// view of 353 by 353 they are width * 44 - 300 and height * 51 + 20 - 300; a maximum
/// that would not be positive is 0.
ScrollRange scroll_maxima(int map_width, int map_height, int view_width = kDesignViewWidth,
                          int view_height = kDesignViewHeight);

} // namespace qor
