// SPDX-License-Identifier: MIT
#include "edit/selecttool.h"

#include "edit/mapdocument.h"

#include <algorithm>

namespace qor {

namespace {

/// The rectangle of columns and rows between two hexes, both included.
QRect hexes_between(HexCoord a, HexCoord b) {
    return QRect(QPoint(std::min(a.col, b.col), std::min(a.row, b.row)),
                 QPoint(std::max(a.col, b.col), std::max(a.row, b.row)));
}

} // namespace

SelectTool::SelectTool(MapDocument& document, ToolView& view) : Tool(document, view) {}

QString SelectTool::name() const {
    return QStringLiteral("Select");
}

void SelectTool::deactivate() {
    drag_start_.reset();
}

void SelectTool::press(const ToolEvent& event) {
    if (event.button != Qt::LeftButton)
        return;
    const HexSelection empty(document_.map().map_width(), document_.map().map_height());
    const bool adds = event.modifiers.testFlag(Qt::ShiftModifier);
    drag_removes_ = event.modifiers.testFlag(Qt::ControlModifier);
    drag_base_ = adds || drag_removes_ ? document_.selection() : empty;
    if (!event.hex) {
        // A plain press beside the map selects nothing.
        document_.setSelection(drag_base_);
        return;
    }
    drag_start_ = event.hex;
    move(event);
}

void SelectTool::move(const ToolEvent& event) {
    if (!drag_start_ || !event.hex)
        return; // off the map the rectangle stays as it was
    HexSelection next = drag_base_;
    if (drag_removes_)
        next.removeRect(hexes_between(*drag_start_, *event.hex));
    else
        next.addRect(hexes_between(*drag_start_, *event.hex));
    document_.setSelection(next);
}

void SelectTool::release(const ToolEvent& event) {
    if (event.button != Qt::LeftButton || !drag_start_)
        return;
    drag_start_.reset();
    // What can be done with the selection is worked out once the rectangle is done.
    emit changed();
}

bool SelectTool::cancel() {
    if (!drag_start_)
        return false;
    drag_start_.reset();
    document_.clearSelection();
    emit changed();
    return true;
}

} // namespace qor
