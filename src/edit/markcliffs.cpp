// SPDX-License-Identifier: MIT
#include "edit/markcliffs.h"

#include "edit/mapdocument.h"
#include "edit/toolnames.h"

#include <algorithm>
#include <cstdlib>

namespace qor {

namespace {

// The whole name must match, whatever its case: "CLIFF" does, "Cliffs" does not. The same test
// picks the default set and words the status text.
bool named_cliff(const QString& name) {
    return name.compare(QStringLiteral("Cliff"), Qt::CaseInsensitive) == 0;
}

} // namespace

int default_cliff_set(const Tileset& tiles) {
    // The same cap applies in mark_cliffs_command, so an index returned here is accepted there,
    // while -1 is refused.
    const int count = std::min(tiles.hexside_count(), kMaxHexsideSets);
    for (int i = 0; i < count; ++i)
        if (named_cliff(tiles.hexsidesets[std::size_t(i)].name))
            return i;
    return count > 0 ? 0 : -1;
}

std::vector<HexEdge> cliff_edges(const HexMap& map, int level_difference) {
    // A difference of 0 would otherwise match every pair of neighbours on the same level.
    const int least = std::max(level_difference, 1);
    std::vector<HexEdge> edges;
    for (int col = 1; col <= map.map_width(); ++col)
        for (int row = 1; row <= map.map_height(); ++row)
            // Sides 1 to 3 of every hex name every edge between two hexes once.
            for (int side = 1; side <= 3; ++side) {
                // The neighbour may lie off the map, so contains() has to come before its level is
                // read. An edge that already holds any hexside keeps it, so a second run adds only
                // what is still unmarked.
                const HexCoord across = neighbour(col, row, side);
                if (!map.contains(across) || map.hexsides().at({col, row}, side) != kNoHexside)
                    continue;
                // Either hex may be the higher one: with a least difference of 2, levels 1 and 3
                // match in both directions, levels 1 and 2 in neither.
                if (std::abs(int(map.at(col, row).level) - int(map.at(across).level)) >= least)
                    edges.push_back({{col, row}, side});
            }
    return edges;
}

std::unique_ptr<HexEditCommand> mark_cliffs_command(MapDocument& document,
                                                    const CliffRequest& request, int* marked) {
    // Set before the early returns, so that a caller given null reads 0 and not an old count.
    if (marked)
        *marked = 0;
    if (request.set < 0 ||
        request.set >= std::min(document.tiles().hexside_count(), kMaxHexsideSets))
        return nullptr;
    const std::vector<HexEdge> edges = cliff_edges(document.map(), request.level_difference);
    if (edges.empty())
        return nullptr;
    auto command =
        std::make_unique<HexEditCommand>(document, QString::fromLatin1(kMarkCliffsStep), false);
    // The list is complete before the first write, and the edges recorded are exactly those the
    // function sets.
    command->recordEdges(edges, [&] {
        HexsideMap& sides = document.mutableMap().hexsides();
        for (const HexEdge& e : edges)
            sides.set(e.hex, e.side, std::uint8_t(request.set));
    });
    if (marked)
        *marked = int(edges.size());
    return command;
}

QString mark_cliffs_text(const Tileset& tiles, const CliffRequest& request, int marked) {
    const QString set = hexside_name(tiles, request.set);
    if (marked == 0)
        return QStringLiteral("No edges to mark: no two neighbours without a hexside differ by "
                              "%1 or more")
            .arg(request.level_difference == 1
                     ? QStringLiteral("1 level")
                     : QStringLiteral("%1 levels").arg(request.level_difference));
    if (named_cliff(set))
        return marked == 1 ? QStringLiteral("Marked 1 cliff")
                           : QStringLiteral("Marked %1 cliffs").arg(marked);
    // The name goes in last, so a "%1" within it is not taken for the place of the number.
    return marked == 1 ? QStringLiteral("Marked 1 edge with %1").arg(set)
                       : QStringLiteral("Marked %1 edges with %2").arg(marked).arg(set);
}

} // namespace qor
