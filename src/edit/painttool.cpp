// SPDX-License-Identifier: MIT
#include "edit/painttool.h"

#include "edit/filltool.h"
#include "edit/mapdocument.h"
#include "edit/statustext.h"
#include "edit/toolnames.h"
#include "edit/toolview.h"
#include "model/hexgeometry.h"

#include <QPainter>
#include <QPolygonF>

namespace qor {

PaintTool::PaintTool(MapDocument& document, ToolView& view) : Tool(document, view) {
    // The mark follows the road line, whatever moves it (a click, an undo, Escape).
    connect(&document, &MapDocument::roadLineChanged, this, [this] {
        if (is_road_tool(choice_))
            view_.updateOverlay();
    });
}

void PaintTool::setChoice(ToolChoice choice) {
    choice_ = choice;
    emit changed();
}

QString PaintTool::name() const {
    return tool_name(document_.tiles(), choice_);
}

void PaintTool::deactivate() {
    stroke_.reset();
}

void PaintTool::press(const ToolEvent& event) {
    stroke_.reset();
    const std::optional<MouseButton> button = hex_button(event.button);
    // Without a tileset no tool is chosen: a press changes nothing.
    if (!button || choice_.tool_mode == 0 || !event.hex)
        return;
    const HexCoord hex = *event.hex;
    const std::optional<hexcell> before = cellAt(hex);
    // Road tools do not fill: a Shift+press with them is a plain press.
    if (event.modifiers.testFlag(Qt::ShiftModifier) &&
        fill_hexes(document_, choice_, hex, *button)) {
        noticeHidden(hex, before);
        return;
    }
    // The press is the first part of a stroke that lasts until the button is released.
    stroke_ = std::make_unique<HexStroke>(document_, choice_, *button);
    if (stroke_->press(hex))
        noticeHidden(hex, before);
}

void PaintTool::move(const ToolEvent& event) {
    // A stroke acts only on what the user can see.
    if (!stroke_ || !event.in_view || !event.hex)
        return;
    const HexCoord hex = *event.hex;
    const std::optional<hexcell> before = cellAt(hex);
    if (stroke_->moveTo(hex))
        noticeHidden(hex, before);
}

std::optional<hexcell> PaintTool::cellAt(HexCoord hex) const {
    if (!document_.map().contains(hex))
        return std::nullopt;
    return document_.map().at(hex);
}

void PaintTool::noticeHidden(HexCoord hex, const std::optional<hexcell>& before) {
    if (!before)
        return;
    const QString text =
        hidden_change_text(document_.tiles(), document_.look(), *before, document_.map().at(hex));
    if (!text.isEmpty())
        emit notice(text);
}

void PaintTool::release(const ToolEvent& event) {
    if (stroke_ && hex_button(event.button) == stroke_->button())
        stroke_.reset();
}

void PaintTool::paintOverlay(QPainter& painter) const {
    const RoadLine& road = document_.roadLine();
    const HexCoord last{road.last_road_column, road.last_road_row};
    if (!is_road_tool(choice_) || road.road_step == 0 || !document_.map().contains(last))
        return;
    const QPointF at = hex_picture_rect(last.col, last.row).topLeft();
    QPolygonF mark;
    for (const QPointF& corner : kHexMarkCorners)
        mark << view_.mapToView(at + corner);
    // A thin two-tone line that shows on light and dark ground alike.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0), 3));
    painter.drawPolygon(mark);
    painter.setPen(QPen(QColor(255, 230, 0), 1));
    painter.drawPolygon(mark);
    painter.restore();
}

} // namespace qor
