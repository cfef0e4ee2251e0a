// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexmap.h"
#include "model/qorvars.h"

#include <QString>
#include <QUndoCommand>

#include <cstdint>
#include <functional>

namespace qor {

/// One undoable step that replaces the whole map (resize, crop): it holds the map
/// before and after. Unlike a new or opened map it keeps the history: the steps before
/// it address hexes of the old map, and undoing this step brings the old map back
/// before any of them runs again.
///
/// On redo (also when first pushed) the new map goes in; on undo the old one comes
/// back. Each time the scroll position moves with the hexes (by the column and row
/// shift of the step, 44 and 51 pixels a column and row) so that the same hexes stay
/// on screen where the new scroll range allows, the road line ends, and the window is
/// told the shift it just saw (resync its scroll bars and redraw).
///
/// Known limit: both maps are held whole, up to about 5 MB each for a 255 by 255 map.
class MapReplaceCommand final : public QUndoCommand {
public:
    /// Called after every undo and redo with the column and row shift just applied:
    /// hex (c, r) before is hex (c + columns, r + rows) now.
    using Resync = std::function<void(int columns, int rows)>;

    /// A step named `text` that replaces the map of `s` by `after`, whose hex (c, r)
    /// was hex (c - column_shift, r - row_shift) of the current map.
    MapReplaceCommand(QORvars& s, const QString& text, HexMap after, int column_shift,
                      int row_shift, Resync resync);

    void undo() override;
    void redo() override;

    const HexMap& before() const { return before_; }
    const HexMap& after() const { return after_; }

private:
    struct RoadState {
        std::uint8_t step = 0, column = 0, row = 0;
    };
    void apply(const HexMap& map, const RoadState& road, int columns, int rows);

    QORvars& s_;
    HexMap before_;
    HexMap after_;
    int column_shift_;
    int row_shift_;
    RoadState road_before_;
    Resync resync_;
};

/// Moves the scroll position by the given columns and rows and keeps it within the
/// scroll range of the current map and view.
void shift_view(QORvars& s, int columns, int rows);

} // namespace qor
