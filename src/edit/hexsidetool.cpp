// SPDX-License-Identifier: MIT
#include "edit/hexsidetool.h"

#include "edit/mapdocument.h"
#include "edit/statustext.h"
#include "edit/toolnames.h"
#include "edit/toolview.h"
#include "model/hexsidegeometry.h"

#include <QPainter>

namespace qor {

// Turns pointer events on the map into hexside edits and an outline of the edge under the pointer.
// Presses, moves, entering and leaving all go through hoverAt(), which keeps the hovered edge that
// the status text and the overlay read. A left or right press also starts a HexsideStroke, which
// moves extend and the release of the same button ends. The stroke puts its changes on the
// document's history as it goes, so dropping it loses nothing already drawn.
HexsideTool::HexsideTool(MapDocument& document, ToolView& view) : Tool(document, view) {}

void HexsideTool::setSet(std::uint8_t index) {
    // A stroke under way keeps the set it was started with; the new index counts from the next
    // press.
    set_ = index;
    emit changed();
}

QString HexsideTool::name() const {
    return tool_name(document_.tiles(), {HexsideFromMenu, set_});
}

std::optional<std::uint8_t> HexsideTool::setAt(QPointF p) const {
    const HexMap& map = document_.map();
    const std::optional<HexEdge> edge = nearest_edge(p, map.map_width(), map.map_height());
    if (!edge)
        return std::nullopt;
    const std::uint8_t held = map.hexsides().at(edge->hex, edge->side);
    // With 3 sets in the tileset only 0 to 2 are returned; an edge holding 3 or more counts as
    // having none to pick.
    if (held == kNoHexside || held >= document_.tiles().hexside_count())
        return std::nullopt;
    return held;
}

void HexsideTool::activate() {
    // The outline shows at once under a pointer that is already over the map.
    hoverAt(view_.pointerOnMap());
}

void HexsideTool::deactivate() {
    stroke_.reset();
    hoverAt(std::nullopt);
}

void HexsideTool::hoverAt(std::optional<QPointF> map_point) {
    std::optional<HexEdge> edge;
    if (map_point) {
        const HexMap& map = document_.map();
        edge = nearest_edge(*map_point, map.map_width(), map.map_height());
    }
    if (edge == hover_)
        return;
    // Stored before the signal goes out, so that a listener calling pointerText() reads the new
    // edge.
    hover_ = edge;
    view_.updateOverlay();
    emit pointerTextChanged();
}

void HexsideTool::press(const ToolEvent& event) {
    // A second button pressed during a drag ends the first stroke; releasing the first button then
    // does nothing, as stroke_button_ has changed.
    stroke_.reset();
    hoverAt(event.map_point);
    if (event.button != Qt::LeftButton && event.button != Qt::RightButton)
        return;
    const bool removes = event.button == Qt::RightButton;
    const Tileset& tiles = document_.tiles();
    // Removing needs no set, so the right button works even with an empty list.
    if (!removes && tiles.hexside_count() == 0) {
        emit notice(QStringLiteral("This tileset has no hexside sets to draw"));
        return;
    }
    // A set past the tileset's list (only from a tileset changed under the tool) draws
    // the first one.
    const std::uint8_t set = removes ? kNoHexside : set_ < tiles.hexside_count() ? set_ : 0;
    const QString text =
        step_name(tiles, {HexsideFromMenu, set}, removes ? MouseButton::Right : MouseButton::Left);
    stroke_ = std::make_unique<HexsideStroke>(document_, set, text);
    stroke_button_ = event.button;
    // The hovered edge may be the same as before while its hexside is new, a case in which
    // hoverAt() stays silent.
    if (stroke_->press(event.map_point))
        emit pointerTextChanged();
}

void HexsideTool::move(const ToolEvent& event) {
    hoverAt(event.in_view ? std::optional<QPointF>(event.map_point) : std::nullopt);
    // A stroke acts only on what the user can see.
    if (stroke_ && event.in_view && stroke_->moveTo(event.map_point))
        emit pointerTextChanged();
}

void HexsideTool::release(const ToolEvent& event) {
    if (stroke_ && event.button == stroke_button_)
        stroke_.reset();
}

void HexsideTool::leave() {
    // The stroke is kept: if the pointer comes back with the button still down, the drag goes on
    // from its last point.
    hoverAt(std::nullopt);
}

QString HexsideTool::pointerText() const {
    if (!hover_)
        return {};
    return hexside_status_text(document_.map(), document_.tiles(), *hover_);
}

void HexsideTool::paintOverlay(QPainter& painter) const {
    // The map may have changed size since the edge was stored.
    if (!hover_ || !edge_on_map(*hover_, document_.map().map_width(), document_.map().map_height()))
        return;
    const QLineF edge = edge_line(*hover_);
    // Only the end points are converted, so the pen widths don't grow with the zoom: 5 under 3
    // leaves a dark rim of 1 on either side.
    const QLineF shown(view_.mapToView(edge.p1()), view_.mapToView(edge.p2()));
    // A two-tone line that shows on light and dark ground and over any hexside.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(shown);
    painter.setPen(QPen(QColor(255, 230, 0), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(shown);
    painter.restore();
}

} // namespace qor
