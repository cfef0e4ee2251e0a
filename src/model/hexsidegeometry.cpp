// SPDX-License-Identifier: MIT
#include "model/hexsidegeometry.h"

#include "model/hexgeometry.h"
#include "model/hexshape.h"
#include "tileset/tilesetrecords.h"

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

bool on_map(HexCoord h, int map_width, int map_height) {
    return h.col >= 1 && h.col <= map_width && h.row >= 1 && h.row <= map_height;
}

/// The top of row 1 of a column of the given parity, in map pixels.
double first_row_top(bool even_column) {
    return kMapMargin + (even_column ? kEvenColumnDrop : 0);
}

} // namespace

HexEdge edge_across(HexEdge e) {
    return {neighbour(e.hex.col, e.hex.row, e.side), opposite_side(e.side)};
}

HexEdge canonical_edge(HexEdge e) {
    return e.side <= 3 ? e : edge_across(e);
}

bool same_edge(HexEdge a, HexEdge b) {
    return canonical_edge(a) == canonical_edge(b);
}

std::uint32_t edge_key(HexEdge e) {
    const HexEdge c = canonical_edge(e);
    // Ten bits each for the column and row (from -1, the border cells of the largest
    // map included) and two for the side.
    return (std::uint32_t(c.hex.col + 1) & 0x3FFu) << 12 |
           (std::uint32_t(c.hex.row + 1) & 0x3FFu) << 2 | std::uint32_t(c.side - 1);
}

bool edge_on_map(HexEdge e, int map_width, int map_height) {
    return on_map(e.hex, map_width, map_height) ||
           on_map(edge_across(e).hex, map_width, map_height);
}

bool edge_inside_map(HexEdge e, int map_width, int map_height) {
    return on_map(e.hex, map_width, map_height) &&
           on_map(edge_across(e).hex, map_width, map_height);
}

HexEdge edge_from_map(HexEdge e, int map_width, int map_height) {
    return on_map(e.hex, map_width, map_height) ? e : edge_across(e);
}

std::array<HexEdge, 4> touching_edges(HexEdge e) {
    // Side s runs from corner s - 1 to corner s. At corner s meet side s and side s + 1
    // of this hex and, beyond the corner, the edge between the hex across side s and the
    // hex across side s + 1: from the first of those, the second lies across its side
    // s + 2. At corner s - 1 it is the same the other way round: side s - 1 of this hex,
    // and side s - 2 of the hex across side s. For the north side (s = 1): the
    // north-west and north-east sides, and the south-west and south-east sides of the
    // hex to the north.
    const HexCoord beyond = neighbour(e.hex.col, e.hex.row, e.side);
    return {{{e.hex, turn_side(e.side, -1)},
             {e.hex, turn_side(e.side, 1)},
             {beyond, turn_side(e.side, -2)},
             {beyond, turn_side(e.side, 2)}}};
}

bool edges_touch(HexEdge a, HexEdge b) {
    for (const HexEdge& t : touching_edges(a))
        if (same_edge(t, b))
            return true;
    return false;
}

QLineF edge_line(HexEdge e) {
    const QPointF at = hex_picture_rect(e.hex.col, e.hex.row).topLeft();
    const int s = std::clamp(e.side, 1, kSides);
    return {at + kHexCorners[std::size_t(s - 1)], at + kHexCorners[std::size_t(s % kSides)]};
}

QPointF edge_midpoint(HexEdge e) {
    return edge_line(e).center();
}

double distance_to_edge(QPointF p, HexEdge e) {
    const QLineF line = edge_line(e);
    const QPointF d = line.p2() - line.p1();
    const double length2 = QPointF::dotProduct(d, d);
    // The point of the line nearest p, kept between its ends.
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - line.p1(), d) / length2, 0.0, 1.0) : 0;
    const QPointF nearest = line.p1() + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

std::optional<HexEdge> nearest_edge(QPointF p, int map_width, int map_height) {
    if (map_width <= 0 || map_height <= 0)
        return std::nullopt;
    // The nearest edge is a side of the hex whose centre is nearest p, which lies within
    // one column and one row of the hex estimated from the pitches. Hexes off the map
    // (column 0, row 0, one past the last) count too: their sides on the border are
    // edges of the map.
    const double centre_dx = kMapMargin + kHexPictureWidth / 2.0;
    const int col_guess = int(std::lround((p.x() - centre_dx) / kColumnPitch)) + 1;
    std::optional<HexEdge> best;
    double best_distance = 0;
    for (int col = std::max(col_guess - 1, 0); col <= std::min(col_guess + 1, map_width + 1);
         ++col) {
        const double centre_dy = first_row_top(col % 2 == 0) + kHexPictureHeight / 2.0;
        const int row_guess = int(std::lround((p.y() - centre_dy) / kRowPitch)) + 1;
        for (int row = std::max(row_guess - 1, 0); row <= std::min(row_guess + 1, map_height + 1);
             ++row) {
            for (int side = 1; side <= kSides; ++side) {
                const HexEdge e{{col, row}, side};
                if (!edge_on_map(e, map_width, map_height))
                    continue;
                const double d = distance_to_edge(p, e);
                if (!best || d < best_distance) {
                    best = edge_from_map(e, map_width, map_height);
                    best_distance = d;
                }
            }
        }
    }
    if (!best || best_distance > kEdgeReach)
        return std::nullopt;
    return best;
}

QString side_name(int s) {
    static const char* const names[] = {"north", "north-east", "south-east",
                                        "south", "south-west", "north-west"};
    if (s < 1 || s > kSides)
        return {};
    return QString::fromLatin1(names[s - 1]);
}

} // namespace qor
