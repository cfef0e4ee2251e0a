// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexshape.h"
#include "model/hexsides.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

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

/// The centre of the hex at col, row in map pixels, where pixel (x, y) covers x to x + 1
/// and y to y + 1: the middle of its picture rectangle (left + 29.5, top + 25.5).
QPointF hex_centre(int col, int row);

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
