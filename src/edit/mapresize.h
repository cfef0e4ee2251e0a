// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexcell.h"
#include "model/hexmap.h"

#include <QRect>
#include <QString>

#include <optional>

namespace qor {

/// Smallest and largest number of columns or rows of a map (the file holds one byte).
inline constexpr int kMinMapSize = 1;
inline constexpr int kMaxMapSize = 255;

/// Columns and rows added (positive) or removed (negative) on each side of the map.
///
/// Every column added or removed on the left moves every hex by one column, and a move
/// by an odd number of columns turns odd columns into even ones: hexes that were drawn
/// higher become drawn lower, and each hex would touch other hexes than before. So the
/// left side takes even counts only; the right, top and bottom take any count.
struct MapMargins {
    int left = 0, right = 0, top = 0, bottom = 0;

    bool none() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    friend bool operator==(const MapMargins&, const MapMargins&) = default;
};

/// Why the margins cannot be applied to the map, or nothing when they can: a resulting
/// width or height outside 1..255, or an odd count on the left.
std::optional<QString> margins_error(const HexMap& map, const MapMargins& m);
/// The same for a map of width by height.
std::optional<QString> margins_error(int width, int height, const MapMargins& m);

/// True when the margins remove a hex that differs from `blank`, or a text (see
/// resized_map()).
bool margins_remove_content(const HexMap& map, const MapMargins& m, const hexcell& blank);

/// The map with the margins applied: hex (c, r) of the old map becomes hex
/// (c + left, r + top); new hexes are `blank`. A road or river flag is kept where the
/// hex across that side is also an old hex that stays, so a link to a hex that leaves
/// is gone from both sides. A flag that led off the map (a road leaving the board) is
/// kept where it still leads off the map, and dropped where the map grew on that side. A
/// text moves with the hex under its anchor, and goes when that hex goes; a text over
/// no hex (in the picture's margin) stays while its moved anchor is on the new picture.
/// Margins that margins_error refuses return the map unchanged.
HexMap resized_map(const HexMap& map, const MapMargins& m, const hexcell& blank);

/// The margins that crop the map to the rectangle of columns and rows (clipped to the
/// map). When its first column is even the crop starts one column further left, so
/// that an even number of columns goes on the left.
MapMargins crop_margins(const HexMap& map, const QRect& cols_rows);

} // namespace qor
