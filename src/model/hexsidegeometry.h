// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsidemap.h"
#include "model/hexsides.h"

#include <QLineF>
#include <QPointF>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// Where the edges between hexes lie in the map picture, which edges meet at a corner,
// and which edge is nearest a point: the geometry the hexside tool and its tests use.
// An edge may be seen from a hex off the map (column 0, a row past the last): every
// function here takes either hex's view of an edge.
namespace qor {

/// Side s turned by k steps clockwise, counted round within 1..6.
constexpr int turn_side(int s, int k) {
    return ((s - 1 + k) % kSides + kSides) % kSides + 1;
}

/// The edge as the hex across it sees it.
HexEdge edge_across(HexEdge e);
/// The edge as side 1, 2 or 3 of its hex (which may be off the map): the same form
/// whichever hex it is seen from.
HexEdge canonical_edge(HexEdge e);
/// True when a and b are the same edge, seen from either hex.
bool same_edge(HexEdge a, HexEdge b);
/// A number for the edge, the same from either hex, for sorting and lookups; edges of
/// maps up to 255 by 255 hexes (and their border) have distinct keys.
std::uint32_t edge_key(HexEdge e);

/// True when the edge belongs to a map of map_width by map_height: at least one of its
/// hexes is on the map.
bool edge_on_map(HexEdge e, int map_width, int map_height);
/// True when the edge lies between two hexes of the map (not on its border).
bool edge_inside_map(HexEdge e, int map_width, int map_height);
/// The edge as a hex of the map sees it: `e` itself when its hex is on the map, else the
/// view of the hex across. Only for edges on the map.
HexEdge edge_from_map(HexEdge e, int map_width, int map_height);

/// The four edges that share a corner with `e`: at each end of it, the other side of
/// the same hex and the edge between the two hexes beyond that corner.
std::array<HexEdge, 4> touching_edges(HexEdge e);
/// True when a and b are different edges that share a corner.
bool edges_touch(HexEdge a, HexEdge b);

/// The edge as a line in map pixels, from corner s - 1 to corner s of its hex's
/// picture (kHexCorners). The two hexes' views may differ by half a pixel.
QLineF edge_line(HexEdge e);
/// The middle of edge_line(e).
QPointF edge_midpoint(HexEdge e);
/// The distance in map pixels from `p` to edge_line(e).
double distance_to_edge(QPointF p, HexEdge e);

/// How far from an edge the pointer may be for the edge to count as under it: a little
/// more than the distance from a hex's centre to its sides, so that every point of a hex
/// has an edge, and so has the half hex beyond the map's border.
inline constexpr double kEdgeReach = 26;

/// The edge of the map nearest map point `p` (in its hex's view of the edge, or the view
/// of the hex across where its hex is off the map); nothing when no edge of the map is
/// within kEdgeReach.
std::optional<HexEdge> nearest_edge(QPointF p, int map_width, int map_height);

/// The name of side s as the status bar writes it: "north", "north-east", ...
QString side_name(int s);

} // namespace qor
