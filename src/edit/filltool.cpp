// SPDX-License-Identifier: MIT
#include "edit/filltool.h"

#include "edit/hexeditcommand.h"
#include "edit/mapdocument.h"
#include "edit/toolnames.h"

#include <algorithm>

namespace qor {

// Finds a connected patch of like hexes and applies one tool to it as a single undo step. The
// patch grows outwards from the start hex, and each neighbour is compared with the start's ground
// and level. The tool then runs hex by hex inside the recording, and the finished command is
// either pushed or, if it changed nothing, deleted.
std::vector<HexCoord> fill_region(const HexMap& map, HexCoord start) {
    if (!map.contains(start))
        return {};
    const int height = map.map_height();
    const auto index = [height](HexCoord h) {
        // With a height of 10, column 2, row 3 gives 1 * 10 + 2 = 12. The hex must be on the map,
        // so contains() is tested first.
        return std::size_t(h.col - 1) * std::size_t(height) + std::size_t(h.row - 1);
    };
    const hexcell& seed = map.at(start);
    std::vector<bool> seen(std::size_t(map.map_width()) * std::size_t(height), false);
    std::vector<HexCoord> region{start};
    seen[index(start)] = true;
    // Breadth first; `region` doubles as the queue.
    for (std::size_t next = 0; next < region.size(); ++next) {
        // A copy, since push_back below may move the storage of `region`.
        const HexCoord h = region[next];
        for (int side = 1; side <= kSides; ++side) {
            const HexCoord n = neighbour(h.col, h.row, side);
            if (!map.contains(n) || seen[index(n)])
                continue;
            const hexcell& cell = map.at(n);
            if (cell.ground != seed.ground || cell.level != seed.level)
                continue;
            // Marked when queued rather than when visited, so a hex reached from several sides is
            // listed once.
            seen[index(n)] = true;
            region.push_back(n);
        }
    }
    std::sort(region.begin(), region.end(),
              [&](HexCoord a, HexCoord b) { return index(a) < index(b); });
    return region;
}

bool fill_hexes(MapDocument& document, ToolChoice tool, HexCoord start, MouseButton button) {
    if (is_road_tool(tool) || !document.map().contains(start))
        return false;
    const std::vector<HexCoord> region = fill_region(document.map(), start);
    auto* command = new HexEditCommand(
        document, step_name(document.tiles(), tool, button) + QStringLiteral(" (Fill)"), false);
    // The region is found first, so raising a plateau raises exactly the hexes that
    // shared its level before the fill.
    command->record(region, [&] {
        RoadLine road = document.roadLine();
        for (const HexCoord& h : region)
            Command_Hex(document.mutableMap(), road, tool, h.col, h.row, button);
        document.setRoadLine(road);
    });
    if (command->changesNothing()) {
        // The result is still true, as false is kept for a road tool or a start off the map.
        delete command;
        return true;
    }
    document.push(command, command->changedHexes());
    return true;
}

} // namespace qor
