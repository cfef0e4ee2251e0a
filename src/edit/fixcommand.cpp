// SPDX-License-Identifier: MIT
#include "edit/fixcommand.h"

#include "edit/mapdocument.h"

#include <algorithm>
#include <memory>

namespace qor {

// Makes fixes on the map and keeps what is needed to undo them as one step. push_fixes() has
// apply() write each fix straight to the map and pushes the command only if something differs in
// the end. As the map is already changed by then, the first redo() writes nothing; later undo()
// and redo() calls go through write(), which puts back the kept values and announces the hexes. A
// hex or edge has one entry however often it is written, with its first "before" and its last
// "after".
FixCommand::FixCommand(MapDocument& document, const QString& text)
    : QUndoCommand(text), document_(document) {}

void FixCommand::apply(const FixWrites& writes) {
    HexMap& map = document_.mutableMap();
    for (const auto& [hex, record] : writes.cells) {
        if (!map.contains(hex))
            continue;
        // The index stored is the one push_back() below will fill; for a known hex the old index
        // is kept. Column 3, row 5 gives key 773, and keys stay distinct while rows are below 256.
        const auto [held, fresh] =
            cell_index_.try_emplace(std::uint32_t(hex.col << 8 | hex.row), cells_.size());
        // The old record must be read here, before the map is overwritten below.
        if (fresh)
            cells_.push_back({hex, map.at(hex), record});
        else
            cells_[held->second].after = record;
        map.at(hex) = record;
    }
    for (const auto& [edge, set] : writes.edges) {
        if (!map.hexsides().has_edge(edge.hex, edge.side))
            continue;
        // Kept in the edge's written form, so that either hex's view finds it.
        const HexEdge key = map.hexsides().written_form(edge.hex, edge.side);
        // The side takes the low 3 bits and the row the 8 above them: column 2, row 5, side 3
        // gives 4139.
        const auto [held, fresh] = edge_index_.try_emplace(
            std::uint32_t(key.hex.col << 11 | key.hex.row << 3 | key.side), edges_.size());
        if (fresh)
            edges_.push_back({key, map.hexsides().at(key.hex, key.side), set});
        else
            edges_[held->second].after = set;
        map.hexsides().set(key.hex, key.side, set);
    }
}

bool FixCommand::empty() const {
    // First and last states are compared, so a hex changed by one fix and set back by a later one
    // counts as unchanged.
    return std::all_of(cells_.begin(), cells_.end(),
                       [](const Cell& c) { return c.before == c.after; }) &&
           std::all_of(edges_.begin(), edges_.end(),
                       [](const Edge& e) { return e.before == e.after; });
}

std::vector<HexCoord> FixCommand::changedHexes() const {
    const HexMap& map = document_.map();
    std::vector<HexCoord> hexes;
    const auto add = [&](HexCoord h) {
        if (map.contains(h))
            hexes.push_back(h);
    };
    for (const Cell& c : cells_)
        if (c.before != c.after)
            add(c.hex);
    for (const Edge& e : edges_) {
        if (e.before == e.after)
            continue;
        // An edge belongs to two hexes and both need redrawing; at the map's border the second is
        // off the map and `add` drops it.
        add(e.edge.hex);
        add(neighbour(e.edge.hex.col, e.edge.hex.row, e.edge.side));
    }
    const auto by_place = [](HexCoord a, HexCoord b) {
        return a.col != b.col ? a.col < b.col : a.row < b.row;
    };
    // Sorting puts equal hexes side by side, which std::unique needs. A hex can be listed for its
    // own record and again for its edges.
    std::sort(hexes.begin(), hexes.end(), by_place);
    hexes.erase(std::unique(hexes.begin(), hexes.end()), hexes.end());
    return hexes;
}

void FixCommand::write(bool after) {
    HexMap& map = document_.mutableMap();
    for (const Cell& c : cells_)
        if (map.contains(c.hex))
            map.at(c.hex) = after ? c.after : c.before;
    for (const Edge& e : edges_)
        map.hexsides().set(e.edge.hex, e.edge.side, after ? e.after : e.before);
    document_.announceHexes(changedHexes(), HexRedraw::AsComposed);
}

void FixCommand::undo() {
    write(false);
}

void FixCommand::redo() {
    // The stack calls redo() once on push; the fixes are on the map already then.
    if (first_redo_) {
        first_redo_ = false;
        return;
    }
    write(true);
}

bool push_fixes(MapDocument& document, const CheckTerrain& terrain,
                const std::vector<MapProblem>& problems, FixKind kind, const QString& text) {
    auto command = std::make_unique<FixCommand>(document, text);
    for (const MapProblem& p : problems) {
        // The offers are asked for anew on the map as the earlier fixes left it, so a fix no
        // longer offered is passed over.
        const std::vector<FixKind> offered =
            fixes_for(p, document.map(), document.tiles(), terrain);
        if (std::find(offered.begin(), offered.end(), kind) == offered.end())
            continue;
        command->apply(fix_writes(p, kind, document.map(), document.tiles(), terrain));
    }
    if (command->empty())
        return false;
    // The list is taken while `command` still owns the step; release() then hands it to the
    // document.
    const std::vector<HexCoord> changed = command->changedHexes();
    document.push(command.release(), changed);
    return true;
}

} // namespace qor
