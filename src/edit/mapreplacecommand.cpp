// SPDX-License-Identifier: MIT
#include "edit/mapreplacecommand.h"

#include "edit/mapdocument.h"

namespace qor {

MapReplaceCommand::MapReplaceCommand(MapDocument& document, const QString& text, HexMap after,
                                     int column_shift, int row_shift)
    : QUndoCommand(text), document_(document), before_(document.map()), after_(std::move(after)),
      column_shift_(column_shift), row_shift_(row_shift), road_before_(document.roadLine()) {}

void MapReplaceCommand::undo() {
    document_.replaceMap(before_, road_before_, -column_shift_, -row_shift_);
}

void MapReplaceCommand::redo() {
    // The road line's last hex may have left or moved: the next road click starts anew.
    document_.replaceMap(after_, RoadLine{}, column_shift_, row_shift_);
}

} // namespace qor
