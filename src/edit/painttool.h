// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexstroke.h"
#include "edit/tool.h"
#include "edit/tools.h"

#include <memory>
#include <optional>

namespace qor {

/// The painting tools: a press applies the chosen tool (`tool_mode`, with its set) to
/// the hex under the pointer and a drag paints on as one step (HexStroke); with Shift a
/// press fills the connected region of the hex instead (fill_hexes; road tools draw as
/// without Shift). While a road or river line is being drawn, its last hex is marked.
/// Before a tileset loaded no tool is chosen and a press changes nothing. A change that
/// the map picture does not show (hidden_change_text) is told as a notice.
class PaintTool final : public Tool {
    Q_OBJECT
public:
    PaintTool(MapDocument& document, ToolView& view);

    ToolChoice choice() const { return choice_; }
    /// Paints with `choice` from the next press on.
    void setChoice(ToolChoice choice);

    QString name() const override;
    void deactivate() override;
    void press(const ToolEvent& event) override;
    void move(const ToolEvent& event) override;
    void release(const ToolEvent& event) override;
    void paintOverlay(QPainter& painter) const override;

private:
    /// The hex at `hex`, if it is on the map.
    std::optional<hexcell> cellAt(HexCoord hex) const;
    /// Tells why the change to `hex` from `before` does not show, when it does not.
    void noticeHidden(HexCoord hex, const std::optional<hexcell>& before);

    ToolChoice choice_;
    std::unique_ptr<HexStroke> stroke_;
};

} // namespace qor
