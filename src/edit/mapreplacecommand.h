// SPDX-License-Identifier: MIT
#pragma once

#include "edit/roadline.h"
#include "model/hexmap.h"

#include <QString>
#include <QUndoCommand>

namespace qor {

class MapDocument;

/// One undoable step that replaces the whole map (resize, crop): it holds the map
/// before and after. Unlike a new or opened map it keeps the history: the steps before
/// it address hexes of the old map, and undoing this step brings the old map back
/// before any of them runs again.
///
/// On redo (also when first pushed) the new map goes in and the road line ends; on
/// undo the old one comes back with its road line. Each time the document announces the
/// column and row shift just applied (MapDocument::mapResized), so that a view can keep
/// the same hexes on screen.
///
/// Known limit: both maps are held whole, up to about 5 MB each for a 255 by 255 map.
class MapReplaceCommand final : public QUndoCommand {
public:
    /// A step named `text` that replaces the map of `document` by `after`, whose hex
    /// (c, r) was hex (c - column_shift, r - row_shift) of the current map.
    MapReplaceCommand(MapDocument& document, const QString& text, HexMap after, int column_shift,
                      int row_shift);

    void undo() override;
    void redo() override;

    const HexMap& before() const { return before_; }
    const HexMap& after() const { return after_; }

private:
    MapDocument& document_;
    HexMap before_;
    HexMap after_;
    int column_shift_;
    int row_shift_;
    RoadLine road_before_;
};

} // namespace qor
