// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsidemap.h"

#include <QLineF>

#include <vector>

namespace qor {

/// The edges a drag along the edges passes on its way from edge `from` (the one it acted
/// on last) to edge `to`, the edge now nearest the pointer: nothing when they are the
/// same edge, `to` alone when the two share a corner, else the shortest chain of edges of
/// the map from `from` to `to`, each sharing a corner with the one before, so that the
/// line drawn never jumps across a hex. Among chains equally short it takes the one that
/// keeps nearest `path`, the line the pointer moved along. `from` is not in the chain,
/// `to` is its last edge; each edge is given as a hex of the map sees it. Both edges
/// must be edges of the map.
std::vector<HexEdge> edge_chain(HexEdge from, HexEdge to, const QLineF& path, int map_width,
                                int map_height);

} // namespace qor
