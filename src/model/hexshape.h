// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"
#include "tileset/maskpixels.h"

#include <QPoint>
#include <QPointF>

#include <array>
#include <cstdint>

// The hex's shape in its 59 by 51 picture: its corners, which pixels of a mask belong to
// a shape (maskpixels.h, with the tileset that defines the masks), and which of a hex's
// pixels stay in view under the hexes drawn after it.
namespace qor {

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

/// The neighbours drawn after a hex whose pictures overlap its own, in drawing order:
/// those across its north-east and south-east sides. (The hex below only touches it;
/// every other neighbour is drawn before it.)
inline constexpr std::array<int, 2> kLaterOverlapSides = {NorthEast, SouthEast};

/// What decides which pixels of a hex's ground stay in view once the map is drawn: the
/// parity of its column and which of its later overlapping neighbours are on the map.
struct HexCoverage {
    bool even_column = false;
    /// Bit i: the neighbour across kLaterOverlapSides[i] is on the map.
    std::uint8_t later = 0;

    /// Every coverage has a number below kCount, for tables indexed by coverage.
    static constexpr int kCount = 2 << kLaterOverlapSides.size();
    constexpr int index() const {
        return (even_column ? 1 << kLaterOverlapSides.size() : 0) | later;
    }
    friend bool operator==(const HexCoverage&, const HexCoverage&) = default;
};

/// The coverage of the hex at col, row on a map of map_width by map_height hexes.
HexCoverage hex_coverage(int col, int row, int map_width, int map_height);

/// Where the picture of the neighbour across kLaterOverlapSides[i] lies, relative to
/// the picture of a hex in a column of the given parity (map pixels).
QPoint later_overlap_offset(bool even_column, std::size_t i);

} // namespace qor
