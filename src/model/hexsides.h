// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace qor {

/// A hex address: column and row, both counted from 1.
struct HexCoord {
    int col = 0;
    int row = 0;
    friend bool operator==(const HexCoord&, const HexCoord&) = default;
};

/// Hex sides are numbered clockwise from the top (flat-topped hexes):
///
///        __1__
///     6 /     \ 2
///      <       >
///     5 \_____/ 3
///          4
///
/// Every even column sits half a hex lower than the odd columns beside it.
enum Side : int { North = 1, NorthEast, SouthEast, South, SouthWest, NorthWest };

/// The side across from s (1..6).
constexpr int opposite_side(int s) {
    return s <= 3 ? s + 3 : s - 3;
}

/// The hex across side s (1..6) of the hex at col, row. Columns and rows may leave
/// the map (0 or past the last); the caller tests the bounds.
constexpr HexCoord neighbour(int col, int row, int s) {
    const bool even = col % 2 == 0;
    switch (s) {
    case North:
        return {col, row - 1};
    case NorthEast:
        return {col + 1, even ? row : row - 1};
    case SouthEast:
        return {col + 1, even ? row + 1 : row};
    case South:
        return {col, row + 1};
    case SouthWest:
        return {col - 1, even ? row + 1 : row};
    case NorthWest:
        return {col - 1, even ? row : row - 1};
    default:
        return {col, row};
    }
}

/// The side of the hex at col, row across which `other` lies, if it is a neighbour.
constexpr std::optional<int> side_towards(int col, int row, HexCoord other) {
    for (int s = 1; s <= 6; ++s)
        if (neighbour(col, row, s) == other)
            return s;
    return std::nullopt;
}

} // namespace qor
