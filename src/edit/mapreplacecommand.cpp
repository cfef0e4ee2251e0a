// SPDX-License-Identifier: MIT
#include "edit/mapreplacecommand.h"

#include "model/newmap.h"
#include "view/hexgeometry.h"

#include <algorithm>

namespace qor {

MapReplaceCommand::MapReplaceCommand(QORvars& s, const QString& text, HexMap after,
                                     int column_shift, int row_shift, Resync resync)
    : QUndoCommand(text), s_(s), before_(s.hexmap), after_(std::move(after)),
      column_shift_(column_shift),
      row_shift_(row_shift), road_before_{s.road_step, s.last_road_column, s.last_road_row},
      resync_(std::move(resync)) {}

void MapReplaceCommand::apply(const HexMap& map, const RoadState& road, int columns, int rows) {
    s_.hexmap = map;
    s_.road_step = road.step;
    s_.last_road_column = road.column;
    s_.last_road_row = road.row;
    shift_view(s_, columns, rows);
    if (resync_)
        resync_(columns, rows);
}

void MapReplaceCommand::undo() {
    apply(before_, road_before_, -column_shift_, -row_shift_);
}

void MapReplaceCommand::redo() {
    // The road line's last hex may have left or moved: the next road click starts anew.
    apply(after_, RoadState{}, column_shift_, row_shift_);
}

void shift_view(QORvars& s, int columns, int rows) {
    const ScrollRange range =
        scroll_maxima(s.map_width(), s.map_height(), s.view_width, s.view_height);
    s.h_position = std::clamp(s.h_position + columns * kColumnPitch, 0, range.h_max);
    s.v_position = std::clamp(s.v_position + rows * kRowPitch, 0, range.v_max);
}

} // namespace qor
