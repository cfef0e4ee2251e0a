// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexsidestroke.h"
#include "edit/tool.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace qor {

/// The hexside tool: the edge nearest the pointer (nearest_edge) is outlined before a
/// press and named in the status bar (pointerText); a press of the left button sets it
/// to the chosen hexside set, of the right button clears it, and a drag goes on along
/// the edges the pointer passes as one step (HexsideStroke). Edges the pointer does not
/// pass are never changed, those holding a set the tileset lacks included. With a
/// tileset without hexside sets the left button draws nothing and says why.
class HexsideTool final : public Tool {
    Q_OBJECT
public:
    HexsideTool(MapDocument& document, ToolView& view);

    /// The index of the chosen set in the tileset's hexside sets.
    std::uint8_t set() const { return set_; }
    /// Draws with hexside set `index` from the next press on.
    void setSet(std::uint8_t index);
    /// The edge outlined: the one nearest the pointer, if any.
    const std::optional<HexEdge>& edgeUnderPointer() const { return hover_; }
    /// The set held by the edge nearest map point `p` when the tileset has it (for an
    /// Alt+click pick); nothing for none, or no edge.
    std::optional<std::uint8_t> setAt(QPointF p) const;

    QString name() const override;
    void activate() override;
    void deactivate() override;
    void press(const ToolEvent& event) override;
    void move(const ToolEvent& event) override;
    void release(const ToolEvent& event) override;
    void leave() override;
    void paintOverlay(QPainter& painter) const override;
    QString pointerText() const override;

private:
    void hoverAt(std::optional<QPointF> map_point);

    std::uint8_t set_ = 0;
    std::optional<HexEdge> hover_;
    std::unique_ptr<HexsideStroke> stroke_;
    Qt::MouseButton stroke_button_ = Qt::NoButton;
};

} // namespace qor
