// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexeditcommand.h"
#include "model/hexmap.h"
#include "model/hexsidemap.h"
#include "tileset/tileset.h"

#include <QString>

#include <memory>
#include <vector>

namespace qor {

class MapDocument;

/// Map > Mark Cliffs...: the level difference from which an edge is a cliff, and the
/// hexside set to mark it with (its index in the tileset's hexside sets).
struct CliffRequest {
    int level_difference = 2;
    int set = 0;
    friend bool operator==(const CliffRequest&, const CliffRequest&) = default;
};

/// The level difference Mark Cliffs offers first, and the largest there can be.
inline constexpr int kDefaultCliffDifference = 2;
inline constexpr int kMaxLevelDifference = kMaxLevel - kMinLevel;

/// The undo step's name.
inline constexpr char kMarkCliffsStep[] = "Mark Cliffs";

/// The set Mark Cliffs offers first: the one named "Cliff" (in any case), else the
/// first; -1 for a tileset without hexside sets.
int default_cliff_set(const Tileset& tiles);

/// The edges between two hexes of the map whose levels differ by `level_difference` or
/// more and that hold no hexside yet (not even one of a set the tileset lacks), each as
/// side 1, 2 or 3 of a hex, by column, row and side. Edges on the map's border have one
/// hex and are never cliffs; a difference below 1 counts as 1.
std::vector<HexEdge> cliff_edges(const HexMap& map, int level_difference);

/// Marks the request's set on every cliff_edges() edge of the document's map, as one
/// step named kMarkCliffsStep (already done: pushing it runs no change); null when no
/// edge is marked, or the set is not one of the tileset's. `marked`, when given,
/// receives the number of edges marked.
std::unique_ptr<HexEditCommand>
mark_cliffs_command(MapDocument& document, const CliffRequest& request, int* marked = nullptr);

/// What the status bar says after Mark Cliffs marked `marked` edges with set `set`:
/// "Marked 14 cliffs" ("1 cliff"), "Marked 3 edges with Crest" for a set not named
/// Cliff, or that there was nothing to mark.
QString mark_cliffs_text(const Tileset& tiles, const CliffRequest& request, int marked);

} // namespace qor
