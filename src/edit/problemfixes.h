// SPDX-License-Identifier: MIT
#pragma once

#include "model/checkterrain.h"
#include "model/hexmap.h"
#include "model/mapproblem.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace qor {

struct Tileset;

/// The fixes a problem can be given where what to do is certain.
enum class FixKind : std::uint8_t {
    AddLinkBack, ///< a one-sided link: the hex across links back
    RemoveLink,  ///< a one-sided link: the link goes
    MarkCliff,   ///< a step too steep: a cliff on the edge
    RemoveCliff, ///< a cliff between hexes of one level: the cliff goes
};

/// The menu text of a fix, "Add the Link Back".
QString fix_text(FixKind kind);

/// The fixes of `p` on `map`, the usual one first (the one "Fix All of This Kind" makes):
/// a one-sided link is linked back or removed; a step too steep gets a cliff, when its
/// edge holds no other hexside and the tileset has a cliff set; a cliff between hexes of
/// one level is removed. No other problem has a certain fix.
std::vector<FixKind> fixes_for(const MapProblem& p, const HexMap& map, const Tileset& tiles,
                               const CheckTerrain& terrain);

/// What a fix writes: new records for some hexes, new sets for some edges (either hex's
/// view; kNoHexside clears).
struct FixWrites {
    std::vector<std::pair<HexCoord, hexcell>> cells;
    std::vector<std::pair<HexEdge, std::uint8_t>> edges;
    bool empty() const { return cells.empty() && edges.empty(); }
};

/// The writes of fix `kind` of `p` on `map` as it stands now; none where the map no
/// longer has the problem's cause (the link is back already, the edge holds another
/// set).
FixWrites fix_writes(const MapProblem& p, FixKind kind, const HexMap& map, const Tileset& tiles,
                     const CheckTerrain& terrain);

} // namespace qor
