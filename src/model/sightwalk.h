// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"
#include "model/sightcells.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <cstdlib>

// The walk of a sight line through the cells of sightcells.h: which cells it crosses,
// which edges, and where it runs exactly along an edge or through a corner, all with
// exact positions along the line.
namespace qor {

/// A position along a sight line, t = num / den with den > 0: 0 at its start (the
/// first hex's centre), 1 at its end. Exact: every crossing is a ratio of whole numbers.
struct LinePosition {
    std::int64_t num = 0;
    std::int64_t den = 1;

    double value() const { return double(num) / double(den); }
    /// The same place seen from the other end of the line: 1 - t.
    LinePosition reversed() const { return {den - num, den}; }
    friend bool operator==(const LinePosition& a, const LinePosition& b) {
        return a.num * b.den == b.num * a.den;
    }
    friend bool operator<(const LinePosition& a, const LinePosition& b) {
        return a.num * b.den < b.num * a.den;
    }
};

/// Something a sight line touches without passing through it, where it runs along an
/// edge or through a corner: a cell beside the line, or an edge that meets it there.
struct SightContact {
    enum Kind : std::uint8_t { Cell, Edge };
    Kind kind = Cell;
    HexCoord hex;
    int side = 0;      ///< an edge: side 1..6 of `hex`
    LinePosition from; ///< where the contact begins along the line
    LinePosition to;   ///< where it ends (from == to at a corner)
};

/// Where the line leaves the cell `from` through a corner and enters `to`, either
/// straight through the corner or after running along the edge between two cells.
/// The cells and edges around it lie on the line's two sides: `sides[0]` and
/// `sides[1]` each list, in order along the line, what a line moved a hair's breadth
/// to that side would cross on its way from `from` to `to`.
struct SightJunction {
    HexCoord from;
    HexCoord to;
    LinePosition begin; ///< the corner the line reaches first
    LinePosition end;   ///< the corner it leaves from (== begin without a run along an edge)
    bool along = false; ///< it runs along an edge from begin to end
    HexCoord along_hex; ///< that edge: side `along_side` of `along_hex`
    int along_side = 0;
    std::array<std::array<SightContact, 3>, 2> sides;
    std::array<int, 2> counts = {0, 0};
};

namespace sightwalk_detail {

/// The side that ends at corner k (side s runs from corner s - 1 to corner s).
constexpr int side_ending_at(int k) {
    return k == 0 ? 6 : k;
}
/// The side that starts at corner k.
constexpr int side_starting_at(int k) {
    return k + 1;
}

/// What a cell of each parity of column is, whatever the line: its edges (edge k runs
/// from corner k - 1 to corner k), cross(corner k - 1, edge k), and the steps to the
/// cells across its sides 1..6 (centres and columns and rows).
struct CellShape {
    std::array<CellPoint, 6> edge;
    std::array<std::int64_t, 6> edge_num;
    std::array<CellPoint, 7> step;
    std::array<HexCoord, 7> step_hex;
};

constexpr CellShape make_cell_shape(int parity) {
    CellShape shape{};
    const auto& off = kCellCorners[std::size_t(parity)];
    for (int k = 0; k < 6; ++k) {
        const CellPoint& before = off[std::size_t((k + 5) % 6)];
        shape.edge[std::size_t(k)] = off[std::size_t(k)] - before;
        shape.edge_num[std::size_t(k)] = cross(before, shape.edge[std::size_t(k)]);
    }
    // A cell of this parity well inside any map: the steps are the same everywhere.
    const HexCoord model{parity == 0 ? 3 : 4, 5};
    for (int side = 1; side <= 6; ++side) {
        const HexCoord across = neighbour(model.col, model.row, side);
        shape.step[std::size_t(side)] = cell_centre(across) - cell_centre(model);
        shape.step_hex[std::size_t(side)] = {across.col - model.col, across.row - model.row};
    }
    return shape;
}
inline constexpr std::array<CellShape, 2> kCellShapes = {make_cell_shape(0), make_cell_shape(1)};

/// The corner of `hex`'s cell at doubled point `v`; -1 when none is.
inline int corner_at(HexCoord hex, const CellPoint& v) {
    for (int k = 0; k < 6; ++k)
        if (cell_corner(hex, k) == v)
            return k;
    return -1;
}

/// The edge between two neighbours, as a side of the first; 0 when they are not.
inline int side_between(HexCoord a, HexCoord b) {
    return side_towards(a.col, a.row, b).value_or(0);
}

} // namespace sightwalk_detail

/// Walks the straight line from the centre of `from` to the centre of `to` through the
/// cells, telling `visitor`, in order along the line:
///
///  - `bool cell(HexCoord hex, LinePosition in, LinePosition out)`: the line runs
///    through the inside of `hex` from `in` to `out` (the first cell from 0, the last to 1);
///  - `bool crossing(HexCoord hex, int side, LinePosition at)`: it crosses side `side`
///    of `hex` (the cell it leaves) at a point inside the edge;
///  - `bool junction(const SightJunction& j)`: it leaves a cell through a corner.
///
/// A visitor returning false stops the walk. The cells may lie off the map (those
/// beside the line at its border); the walk needs no map. Every position is exact, so
/// walking from `to` to `from` meets the same cells, edges and junctions in the reverse
/// order at the reversed positions.
template <typename Visitor> void walk_sight_line(HexCoord from, HexCoord to, Visitor& visitor) {
    using namespace sightwalk_detail;
    const CellPoint p = cell_centre(from);
    const CellPoint d = cell_centre(to) - p;
    LinePosition t_in{0, 1};
    if (from == to) {
        visitor.cell(from, t_in, LinePosition{1, 1});
        return;
    }
    // f(v) = cross(d, v - p): which side of the line a point lies on (0 on it). For
    // each parity of column, what is fixed for the line: the edges facing forward (the
    // line can leave a cell only through them), the value of f at the corners between
    // them relative to the cell's centre, the crossing of each edge (at t = (cross(a,
    // e) + num) / den for a = centre - p; den > 0 for a forward edge) and the step to
    // the cell across each side.
    //
    // Edge k runs from corner k - 1 to corner k (it is side k, or 6 for k = 0). Going
    // clockwise along the forward edges, f rises from the cell's lowest corner to its
    // highest, so the line leaves where f turns from negative to positive: tests of f at
    // the corners in between (one to three: the cells are not symmetric, so up to four
    // edges may face forward) find the edge, or the corner where f is 0.
    struct Parity {
        std::array<int, 6> forward{}; ///< the forward edges, clockwise
        int forward_count = 0;
        /// f at the corners between them (corner forward[i]), less f at the centre.
        std::array<std::int64_t, 5> between_f{};
        std::array<std::int64_t, 6> edge_den{};
        std::array<std::int64_t, 7> step_f{};
    };
    std::array<Parity, 2> table{};
    for (int parity = 0; parity < 2; ++parity) {
        Parity& t = table[std::size_t(parity)];
        const CellShape& shape = kCellShapes[std::size_t(parity)];
        for (int k = 0; k < 6; ++k)
            t.edge_den[std::size_t(k)] = cross(d, shape.edge[std::size_t(k)]);
        // The forward edges are consecutive: start after one that is not.
        int first = 0;
        while (
            !(t.edge_den[std::size_t(first)] > 0 && t.edge_den[std::size_t((first + 5) % 6)] <= 0))
            ++first;
        for (int i = 0; i < 6 && t.edge_den[std::size_t((first + i) % 6)] > 0; ++i)
            t.forward[std::size_t(t.forward_count++)] = (first + i) % 6;
        for (int i = 0; i + 1 < t.forward_count; ++i)
            t.between_f[std::size_t(i)] =
                cross(d, kCellCorners[std::size_t(parity)][std::size_t(t.forward[std::size_t(i)])]);
        for (int side = 1; side <= 6; ++side)
            t.step_f[std::size_t(side)] = cross(d, shape.step[std::size_t(side)]);
    }
    const std::int64_t length2 = dot(d, d);
    const auto at_point = [&](const CellPoint& v) { return LinePosition{dot(v - p, d), length2}; };

    HexCoord c = from;
    CellPoint a{0, 0};   // the centre of c less p
    std::int64_t fc = 0; // f at the centre of c
    // A line meets fewer cells than twice its columns and rows; more would be a fault,
    // and never a walk without end.
    for (int steps = 2 * (std::abs(to.col - from.col) + std::abs(to.row - from.row)) + 8;;
         --steps) {
        assert(steps > 0);
        if (steps <= 0)
            return;
        if (c == to) {
            visitor.cell(c, t_in, LinePosition{1, 1});
            return;
        }
        const int parity = column_parity(c.col);
        const Parity& t = table[std::size_t(parity)];
        // The exit: edge k, or corner k when `through` is set.
        int k = t.forward[std::size_t(t.forward_count - 1)];
        bool through = false;
        for (int i = 0; i + 1 < t.forward_count; ++i) {
            const std::int64_t f = fc + t.between_f[std::size_t(i)];
            if (f >= 0) {
                k = t.forward[std::size_t(i)];
                through = f == 0;
                break;
            }
        }
        if (!through) {
            // Across the inside of the edge from corner k - 1 to corner k.
            const CellShape& shape = kCellShapes[std::size_t(parity)];
            const CellPoint& e = shape.edge[std::size_t(k)];
            const LinePosition t_out{cross(a, e) + shape.edge_num[std::size_t(k)],
                                     t.edge_den[std::size_t(k)]};
            const int side = side_ending_at(k);
            if (!visitor.cell(c, t_in, t_out) || !visitor.crossing(c, side, t_out))
                return;
            const HexCoord& step = shape.step_hex[std::size_t(side)];
            c = {c.col + step.col, c.row + step.row};
            a = a + shape.step[std::size_t(side)];
            fc += t.step_f[std::size_t(side)];
            t_in = t_out;
            continue;
        }
        const int before = (k + 5) % 6;
        const CellPoint centre = cell_centre(c);
        const auto& offsets = kCellCorners[std::size_t(parity)];

        // Through corner k: the cells around it are c, ck across the side ending there
        // and cn across the side starting there.
        const CellPoint v = centre + offsets[std::size_t(k)];
        const LinePosition t_v = at_point(v);
        if (!visitor.cell(c, t_in, t_v))
            return;
        const int side_k = side_ending_at(k);
        const int side_n = side_starting_at(k);
        const HexCoord ck = neighbour(c.col, c.row, side_k);
        const HexCoord cn = neighbour(c.col, c.row, side_n);
        // The third edge at the corner, between ck and cn, runs from v to w.
        const int j = corner_at(ck, v);
        assert(j >= 0);
        const int ck_to_cn = side_between(ck, cn);
        const bool ends_at_j = ck_to_cn == side_ending_at(j);
        const int w_corner = ends_at_j ? (j + 5) % 6 : (j + 1) % 6;
        const CellPoint w = cell_corner(ck, w_corner);
        const CellPoint u3 = w - v;
        const CellPoint u1 = offsets[std::size_t(before)] - offsets[std::size_t(k)];

        SightJunction junction;
        junction.from = c;
        junction.begin = t_v;
        junction.end = t_v;
        const auto add = [&junction](int s, SightContact contact) {
            junction.sides[std::size_t(s)][std::size_t(junction.counts[std::size_t(s)]++)] =
                contact;
        };
        if (cross(d, u3) == 0 && dot(d, u3) > 0) {
            // Along the edge between ck and cn to its far corner w, then into the cell
            // beyond it there.
            const int w_other_side =
                ends_at_j ? side_ending_at(w_corner) : side_starting_at(w_corner);
            const HexCoord beyond = neighbour(ck.col, ck.row, w_other_side);
            const LinePosition t_w = at_point(w);
            junction.to = beyond;
            junction.end = t_w;
            junction.along = true;
            junction.along_hex = ck;
            junction.along_side = ck_to_cn;
            add(0, {SightContact::Edge, c, side_k, t_v, t_v});
            add(0, {SightContact::Cell, ck, 0, t_v, t_w});
            add(0, {SightContact::Edge, ck, w_other_side, t_w, t_w});
            add(1, {SightContact::Edge, c, side_n, t_v, t_v});
            add(1, {SightContact::Cell, cn, 0, t_v, t_w});
            add(1, {SightContact::Edge, cn, side_between(cn, beyond), t_w, t_w});
            if (!visitor.junction(junction))
                return;
            c = beyond;
            a = cell_centre(c) - p;
            fc = cross(d, a);
            t_in = t_w;
            continue;
        }
        // Straight on into ck or cn: the sector of ck lies on the side of the third
        // edge where the edge between c and ck is.
        const auto sign = [](std::int64_t x) { return (x > 0) - (x < 0); };
        const bool into_ck = sign(cross(u3, d)) == sign(cross(u3, u1));
        const HexCoord next = into_ck ? ck : cn;
        const HexCoord other = into_ck ? cn : ck;
        junction.to = next;
        add(0, {SightContact::Edge, c, into_ck ? side_k : side_n, t_v, t_v});
        add(1, {SightContact::Edge, c, into_ck ? side_n : side_k, t_v, t_v});
        add(1, {SightContact::Cell, other, 0, t_v, t_v});
        add(1, {SightContact::Edge, other, side_between(other, next), t_v, t_v});
        if (!visitor.junction(junction))
            return;
        c = next;
        a = cell_centre(c) - p;
        fc = cross(d, a);
        t_in = t_v;
    }
}

} // namespace qor
