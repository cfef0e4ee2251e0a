// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"

#include <QPointF>

#include <array>
#include <cstdint>

// The cells a sight line crosses: one hexagon per hex, around the hex's true centre,
// that tile the plane with no gap and no overlap.
//
// The drawn hexagon of a hex (kHexCorners in hexshape.h) cannot tile: columns are 44
// pixels apart and even columns 26 lower, so neighbouring pictures overlap by a fraction
// of a pixel. A line of sight needs every point of the map in exactly one hex, so its
// cells are the drawn hexagons moved by at most half a pixel until they fit:
//
//     odd column (centre c)             even column (26 lower)
//        (-14.5,-25) (14.5,-25)           (-14.5,-26) (14.5,-26)
//             ________                         ________
//            /        \  side 2               /        \  side 2
//   (-29.5,0)    c     (29.5,0)      (-29.5,0)    c     (29.5,0)
//            \________/  side 3               \________/  side 3
//        (-14.5,26)  (14.5,26)            (-14.5,25)  (14.5,25)
//
// The left and right corners are level with the centre, so a line along a row of odd
// (or even) hexes runs exactly along the hexsides between the hexes of the columns in
// between and through their corners. Every corner lies on half a pixel: these
// coordinates are kept doubled, as whole numbers ("doubled map pixels"), so that every
// crossing of a sight line with a cell is computed exactly.
namespace qor {

/// A point in doubled map pixels: (2x, 2y) for map pixel coordinates x, y.
struct CellPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend bool operator==(const CellPoint&, const CellPoint&) = default;
    constexpr CellPoint operator-(const CellPoint& o) const { return {x - o.x, y - o.y}; }
    constexpr CellPoint operator+(const CellPoint& o) const { return {x + o.x, y + o.y}; }
};

/// The cross product a.x * b.y - a.y * b.x.
constexpr std::int64_t cross(const CellPoint& a, const CellPoint& b) {
    return a.x * b.y - a.y * b.x;
}
constexpr std::int64_t dot(const CellPoint& a, const CellPoint& b) {
    return a.x * b.x + a.y * b.y;
}

/// Corner k (0..5) of a cell relative to its centre, doubled, for an odd (0) or even (1)
/// column; corners run clockwise from the top-left as in hexshape.h: side s (1..6) runs
/// from corner s - 1 to corner s (mod 6).
inline constexpr std::array<std::array<CellPoint, 6>, 2> kCellCorners = {{
    {{{-29, -50}, {29, -50}, {59, 0}, {29, 52}, {-29, 52}, {-59, 0}}},
    {{{-29, -52}, {29, -52}, {59, 0}, {29, 50}, {-29, 50}, {-59, 0}}},
}};

/// 0 for an odd column, 1 for an even one (which sits half a hex lower).
constexpr int column_parity(int col) {
    return col % 2 == 0 ? 1 : 0;
}

/// The centre of the hex at `hex`, doubled: the middle of its 59 by 51 picture. Columns
/// and rows off the map (0, or past the last) have centres too.
constexpr CellPoint cell_centre(HexCoord hex) {
    return {88 * std::int64_t(hex.col) - 13,
            102 * std::int64_t(hex.row) - 35 + (hex.col % 2 == 0 ? 52 : 0)};
}

/// Corner k (0..5) of the cell of `hex`, doubled.
constexpr CellPoint cell_corner(HexCoord hex, int k) {
    return cell_centre(hex) + kCellCorners[std::size_t(column_parity(hex.col))][std::size_t(k)];
}

/// A doubled point in map pixels.
constexpr QPointF map_point(const CellPoint& p) {
    return {double(p.x) / 2, double(p.y) / 2};
}

} // namespace qor
