// SPDX-License-Identifier: MIT
#pragma once

#include "edit/roadline.h"
#include "model/hexcell.h"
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
/// and the road-drawing state (road_step, last_road_column, last_road_row) before and
/// after. The change itself is made on the document's map through record(); undo() writes
/// the old bytes back, redo() the new ones, and the document announces the hexes written.
///
/// A drag stroke is one step: while the mouse is down each further part of the stroke is
/// recorded in a new command that may merge (mergeWith) into the command before it. The
/// first command of a stroke, a single press and a fill never merge into an earlier one.
///
/// Only changed hexes are kept (two 75-byte records and the address each, kept sorted
/// by address), never a copy of the map. Known limit: the command holds a reference to
/// the document and assumes the map it was recorded on; the history is cleared whenever
/// the map is replaced as a whole, and a resize within the history is a step of its own
/// that brings the old map back before any earlier step runs again.
class HexEditCommand final : public QUndoCommand {
public:
    /// A command named `text` ("Raise Ground") on the map of `document`. `merges` says
    /// whether it may merge into the command before it on the stack.
    HexEditCommand(MapDocument& document, const QString& text, bool merges);

    /// Remembers the bytes of the hexes of `touched` (those on the map) that this command
    /// has not seen yet, runs `change`, then records the new bytes of all of them and the
    /// road-drawing state. `change` must touch no hex outside `touched`.
    void record(const std::vector<HexCoord>& touched, const std::function<void()>& change);

    /// The hexes whose bytes differ between before and after, by column and row.
    std::vector<HexCoord> changedHexes() const;
    /// True when neither a hex nor the road-drawing state differs from before.
    bool changesNothing() const;
    /// Number of changed hexes held.
    std::size_t size() const { return changes_.size(); }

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

    Change* find(std::uint16_t key);
    void write(bool after);
    void drop_unchanged();

    MapDocument& document_;
    bool merges_;
    bool first_redo_ = true;
    RoadLine road_before_;
    RoadLine road_after_;
    std::vector<Change> changes_; ///< sorted by key()
};

/// Pushes a step whose change is already on the document's map: the hexes it changed
/// are drawn and it goes onto the history. False, with nothing pushed, for no step.
bool push_edit(MapDocument& document, std::unique_ptr<HexEditCommand> step);

} // namespace qor
