// SPDX-License-Identifier: MIT
#pragma once

#include "edit/roadline.h"
#include "model/hexcell.h"
#include "model/hexsidemap.h"
#include "model/hexsides.h"

#include <QString>
#include <QUndoCommand>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qor {

class MapDocument;

/// One undoable change of the map: every hex it touched with its bytes before and after,
/// every edge whose hexside it changed with the set before and after, and the
/// road-drawing state (road_step, last_road_column, last_road_row) before and after. The
/// change itself is made on the document's map through record() or recordEdges(); undo()
/// writes the old bytes and sets back, redo() the new ones, and the document announces
/// the hexes written, both hexes of every edge among them (each draws half of it).
///
/// A drag stroke is one step: while the mouse is down each further part of the stroke is
/// recorded in a new command that may merge (mergeWith) into the command before it. The
/// first command of a stroke, a single press and a fill never merge into an earlier one.
///
/// Only changed hexes are kept (two 75-byte records and the address each, kept sorted
/// by address) and changed edges (the edge and two sets each), never a copy of the map. Known
/// limit: the command holds a reference to the document and assumes the map it was recorded on; the
/// history is cleared whenever the map is replaced as a whole, and a resize within the history is a
/// step of its own that brings the old map back before any earlier step runs again.
class HexEditCommand final : public QUndoCommand {
public:
    /// A command named `text` ("Raise Ground") on the map of `document`. `merges` says
    /// whether it may merge into the command before it on the stack.
    HexEditCommand(MapDocument& document, const QString& text, bool merges);

    /// Remembers the bytes of the hexes of `touched` (those on the map) that this command
    /// has not seen yet, runs `change`, then records the new bytes of all of them and the
    /// road-drawing state. `change` must touch no hex outside `touched`.
    void record(const std::vector<HexCoord>& touched, const std::function<void()>& change);
    /// The same, and also the hexsides of every edge of the hexes of `touched`, which
    /// `change` may set too (a paste, a delete, a turn).
    void recordWithEdges(const std::vector<HexCoord>& touched, const std::function<void()>& change);
    /// Remembers the hexsides of the edges of `touched` (either hex's view; those on the
    /// map) that this command has not seen yet, runs `change`, then records their new
    /// sets. `change` must set no other edge and change no hex.
    void recordEdges(const std::vector<HexEdge>& touched, const std::function<void()>& change);

    /// The hexes whose bytes differ between before and after, and both hexes (those on
    /// the map) of every edge whose hexside differs, by column and row.
    std::vector<HexCoord> changedHexes() const;
    /// True when neither a hex, an edge nor the road-drawing state differs from before.
    bool changesNothing() const;
    /// Number of changed hexes held.
    std::size_t size() const { return changes_.size(); }
    /// The edges whose hexside differs, each as a hex of the map sees it, in edge_key()
    /// order.
    std::vector<HexEdge> changedEdges() const;

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    struct Change {
        std::uint8_t col = 0, row = 0;
        hexcell before, after;
        std::uint16_t key() const { return std::uint16_t(col << 8 | row); }
    };

    struct EdgeChange {
        std::uint32_t key = 0; ///< edge_key() of the edge
        HexEdge edge;          ///< as a hex of the map sees it
        std::uint8_t before = kNoHexside, after = kNoHexside;
    };

    Change* find(std::uint16_t key);
    EdgeChange* findEdge(std::uint32_t key);
    /// Remembers the bytes of the hexes of `touched` not seen yet (before = after).
    void rememberHexes(const std::vector<HexCoord>& touched);
    /// Takes the bytes now on the map as the hexes' after, and the road-drawing state.
    void updateHexes(const std::vector<HexCoord>& touched);
    /// Remembers the sets of the edges of `touched` not seen yet (before = after).
    void rememberEdges(const std::vector<HexEdge>& touched);
    /// Takes the sets now on the map as the edges' after.
    void updateEdges(const std::vector<HexEdge>& touched);
    void write(bool after);
    void drop_unchanged();

    MapDocument& document_;
    bool merges_;
    bool first_redo_ = true;
    RoadLine road_before_;
    RoadLine road_after_;
    std::vector<Change> changes_;   ///< sorted by key()
    std::vector<EdgeChange> edges_; ///< sorted by key
};

/// Pushes a step whose change is already on the document's map: the hexes it changed
/// are drawn and it goes onto the history. False, with nothing pushed, for no step.
bool push_edit(MapDocument& document, std::unique_ptr<HexEditCommand> step);

} // namespace qor
