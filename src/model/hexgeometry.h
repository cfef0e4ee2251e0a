// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>

namespace qor {

/// Layout of the hex grid in map pixels: flat-topped hexes in columns 44 pixels apart,
/// rows 51 apart, even columns 26 lower, a margin of 8 before column 1 and row 1.
inline constexpr int kColumnPitch = 44;
inline constexpr int kRowPitch = 51;
inline constexpr int kEvenColumnDrop = 26;
inline constexpr int kMapMargin = 8;

/// The 59 by 51 picture rectangle of the hex at col, row in map pixels.
QRect hex_picture_rect(int col, int row);

/// Corners of the hex shape in its 59 by 51 picture, on pixel edges, clockwise from the
/// top-left: side s (1..6, see hexsides.h) runs from corner s - 1 to corner s (mod 6).
///
///        0 _______ 1
///         /       \    side 1 runs from corner 0 to corner 1 (north),
///      5 /         \ 2 side 2 from corner 1 to corner 2 (north-east), ...
///        \         /    side 6 from corner 5 to corner 0 (north-west).
///         \_______/
///        4         3
inline constexpr std::array<QPointF, 6> kHexCorners = {
    {{14.5, 0}, {44.5, 0}, {59, 25.5}, {44.5, 51}, {14.5, 51}, {0, 25.5}}};

/// The same corners drawn through the pixels along the hex's edge rather than around
/// them, for a line that marks one hex without reaching into its neighbours.
inline constexpr std::array<QPointF, 6> kHexMarkCorners = {
    {{15, 0.5}, {43.5, 0.5}, {58, 25.5}, {43.5, 50.5}, {15, 50.5}, {0.5, 25.5}}};

/// Column and row ranges (inclusive) of hexes to visit; empty when first > last.
struct HexRange {
    int first_col = 1, last_col = 0;
    int first_row = 1, last_row = 0;
    bool empty() const { return first_col > last_col || first_row > last_row; }
    friend bool operator==(const HexRange&, const HexRange&) = default;
};

/// Every hex of a map_width by map_height map whose picture meets `view` (a rectangle
/// in map pixels), to be visited column by column, row by row.
HexRange visible_range(const QRect& view, int map_width, int map_height);

/// The hex drawn under map pixel p: the last hex in drawing order whose ground-mask
/// shape (black in `ground_mask`) holds p; where none does, the nearest centre among the
/// hexes whose picture rectangle holds p. Nothing outside every hex of the map.
std::optional<HexCoord> hex_at(QPoint p, int map_width, int map_height, const QImage& ground_mask);

/// Size of the exported picture of a whole map: width nearest(map_width * 44.25 + 33)
/// with halves to even, height map_height * 51 + 42.
QSize export_size(int map_width, int map_height);

} // namespace qor
