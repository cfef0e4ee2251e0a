// SPDX-License-Identifier: MIT
#include "edit/hexline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qor {

namespace {

// Columns and rows are offset coordinates: every even column (counted from 1) sits half
// a hex lower. Lines are drawn in cube coordinates (x + y + z = 0), where a straight
// line is a plain linear interpolation:
//
//   x = col - 1,  z = (row - 1) - (x - (x & 1)) / 2,  y = -x - z
//
// Counted from 0, the lowered columns are the odd ones; (x - (x & 1)) / 2 is the number
// of whole rows the column has climbed relative to column 0.

struct Cube {
    double x, y, z;
};

Cube to_cube(HexCoord h) {
    const int x = h.col - 1;
    const int z = (h.row - 1) - (x - (x & 1)) / 2;
    return {double(x), double(-x - z), double(z)};
}

HexCoord from_cube(int x, int z) {
    return {x + 1, z + (x - (x & 1)) / 2 + 1};
}

/// The hex whose centre is nearest a cube point: round each coordinate, then fix the one
/// that moved most so that the three still sum to zero.
HexCoord cube_round(Cube c) {
    double rx = std::round(c.x), ry = std::round(c.y), rz = std::round(c.z);
    const double dx = std::abs(rx - c.x), dy = std::abs(ry - c.y), dz = std::abs(rz - c.z);
    if (dx > dy && dx > dz)
        rx = -ry - rz;
    else if (dy <= dz)
        rz = -rx - ry;
    return from_cube(int(rx), int(rz));
}

} // namespace

int hex_distance(HexCoord a, HexCoord b) {
    const Cube ca = to_cube(a), cb = to_cube(b);
    return int(std::abs(ca.x - cb.x) + std::abs(ca.y - cb.y) + std::abs(ca.z - cb.z)) / 2;
}

std::vector<HexCoord> hex_line(HexCoord a, HexCoord b, int tie) {
    const int n = hex_distance(a, b);
    std::vector<HexCoord> line;
    line.reserve(std::size_t(n) + 1);
    // A tiny nudge keeps points that fall exactly between two hexes from rounding one
    // way on some steps and the other way on others.
    // A larger z is a lower row, so a negative z nudge breaks ties upwards.
    const double e = tie >= 0 ? 1e-6 : -1e-6;
    const Cube ca = to_cube(a), cb = to_cube(b);
    const Cube from{ca.x + e, ca.y + 2 * e, ca.z - 3 * e};
    const Cube to{cb.x + e, cb.y + 2 * e, cb.z - 3 * e};
    for (int i = 0; i <= n; ++i) {
        const double t = n == 0 ? 0.0 : double(i) / n;
        line.push_back(cube_round({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                                   from.z + (to.z - from.z) * t}));
    }
    return line;
}

std::vector<HexCoord> hex_line_on_map(HexCoord a, HexCoord b, int map_width, int map_height) {
    const auto on_map = [&](const std::vector<HexCoord>& line) {
        return std::all_of(line.begin(), line.end(), [&](HexCoord h) {
            return h.col >= 1 && h.col <= map_width && h.row >= 1 && h.row <= map_height;
        });
    };
    std::vector<HexCoord> up = hex_line(a, b, +1);
    if (on_map(up))
        return up;
    std::vector<HexCoord> down = hex_line(a, b, -1);
    return on_map(down) ? down : up;
}

} // namespace qor
