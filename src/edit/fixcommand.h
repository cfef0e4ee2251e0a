// SPDX-License-Identifier: MIT
#pragma once

#include "edit/problemfixes.h"
#include "model/hexcell.h"
#include "model/hexsidemap.h"

#include <QString>
#include <QUndoCommand>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace qor {

class MapDocument;

/// One step of the history that fixes problems of the map check: one fix, or every fix
/// of "Fix All of This Kind". It keeps each hex it wrote with its record before and
/// after, and each edge with its set before and after; undo writes the old ones back.
/// The fixes are made on the document's map as they are added, each on the map as the
/// ones before left it.
class FixCommand final : public QUndoCommand {
public:
    FixCommand(MapDocument& document, const QString& text);

    /// Makes `writes` on the document's map, remembering what they replace.
    void apply(const FixWrites& writes);
    /// Nothing was changed.
    bool empty() const;
    /// The hexes written, with both hexes of every edge written, as the views redraw them.
    std::vector<HexCoord> changedHexes() const;

    void undo() override;
    void redo() override;

private:
    struct Cell {
        HexCoord hex;
        hexcell before, after;
    };
    struct Edge {
        HexEdge edge;
        std::uint8_t before = kNoHexside, after = kNoHexside;
    };
    void write(bool after);

    MapDocument& document_;
    bool first_redo_ = true;
    std::vector<Cell> cells_;
    std::vector<Edge> edges_;
    std::unordered_map<std::uint32_t, std::size_t> cell_index_; ///< by column and row
    std::unordered_map<std::uint32_t, std::size_t> edge_index_; ///< by written form
};

/// Fixes each problem of `problems` with its fix `kind` (those that offer it), as one step
/// of the history named `text`. Returns whether anything changed; nothing is pushed
/// when nothing did.
bool push_fixes(MapDocument& document, const CheckTerrain& terrain,
                const std::vector<MapProblem>& problems, FixKind kind, const QString& text);

} // namespace qor
