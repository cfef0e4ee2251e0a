// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexselection.h"
#include "edit/tool.h"

#include <optional>

namespace qor {

/// The selection tool: a drag with the left button selects the rectangle of columns and
/// rows between the hex where it began and the hex under the pointer; with Shift it adds
/// to the selection, with Ctrl it removes from it. A plain press beside the map selects
/// nothing. The selection belongs to the document; its outline is drawn by the view.
class SelectTool final : public Tool {
    Q_OBJECT
public:
    SelectTool(MapDocument& document, ToolView& view);

    /// True while a selection drag is under way.
    bool dragging() const { return drag_start_.has_value(); }

    QString name() const override;
    void deactivate() override;
    void press(const ToolEvent& event) override;
    void move(const ToolEvent& event) override;
    void release(const ToolEvent& event) override;
    /// A drag under way is given up and the selection cleared.
    bool cancel() override;

private:
    std::optional<HexCoord> drag_start_;
    HexSelection drag_base_; ///< what the drag adds to, or removes from
    bool drag_removes_ = false;
};

} // namespace qor
