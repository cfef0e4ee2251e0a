// SPDX-License-Identifier: MIT
#pragma once

#include "model/checkcontext.h"
#include "model/mapproblem.h"

#include <vector>

namespace qor {

/// The checks that look at one hex, or at one edge and the two hexes beside it, never
/// further: everything but the zone and setup-area checks.
///
/// Every edge is owned by one hex of the map, the hex of its written form
/// (HexsideMap::written_form): sides 1 to 3 of every hex, and sides 4 to 6 of a hex
/// whose neighbour there is off the map. An edge's problems depend only on the records
/// of its two hexes and the hexsides on their edges, a hex's problems only on its own
/// record, those of its neighbours and the hexsides on its edges: so after a change of
/// some hexes (and the edges around them), the problems to find again are those owned by
/// those hexes and their neighbours.

/// Appends the problems of hex `owner` and of the edges it owns to `out`.
void check_owned(const CheckContext& c, HexCoord owner, std::vector<MapProblem>& out);

/// The hex that owns a problem found by check_owned(): its hex, or for an edge the hex
/// of the edge's written form.
HexCoord problem_owner(const HexMap& map, const MapProblem& p);

} // namespace qor
