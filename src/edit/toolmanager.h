// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexblock.h"
#include "edit/hexsidetool.h"
#include "edit/painttool.h"
#include "edit/pastetool.h"
#include "edit/selecttool.h"
#include "edit/texttool.h"
#include "edit/sighttool.h"
#include "edit/tool.h"
#include "edit/tools.h"

#include <QObject>

#include <memory>
#include <vector>

namespace qor {

class MapDocument;
class ToolView;

/// Holds the tools and the one that is current, and hands it the mouse: the view sends
/// every press, move and release here, the tool box, the tool bar, the tile menus and
/// the preview follow toolChanged(). A new tool is a class of its own made and handed
/// to add() once.
///
/// A press with Alt held picks a tool from the hex under the pointer (its ground with the
/// left button, its feature with the right; with the hexside tool, the set of the edge
/// under the pointer) instead of reaching the tool. The paste
/// preview is a tool that lasts until its block is placed or taken away, then the tool
/// before it is current again.
class ToolManager final : public QObject {
    Q_OBJECT
public:
    ToolManager(MapDocument& document, ToolView& view);
    ~ToolManager() override;

    /// Takes `tool` into the manager (it becomes current with setCurrent()).
    Tool& add(std::unique_ptr<Tool> tool);

    Tool* current() const { return current_; }
    /// Makes `tool` current: the one before is left, `tool` chosen.
    void setCurrent(Tool* tool);

    PaintTool& paintTool() { return *paint_; }
    SelectTool& selectTool() { return *select_; }
    PasteTool& pasteTool() { return *paste_; }
    HexsideTool& hexsideTool() { return *hexsides_; }
    TextTool& textTool() { return *text_; }
    SightTool& sightTool() { return *sight_; }

    /// The current tool as `tool_mode` and `tool_index`: the painting tool's choice,
    /// SelectHexes while selecting, HexsideFromMenu and the set with the hexside tool,
    /// PlaceText with the Text tool, LineOfSight while looking (the tool under a paste
    /// preview while it is shown).
    ToolChoice choice() const;
    /// Chooses a painting tool, the selection tool for SelectHexes, the hexside tool
    /// for HexsideFromMenu, the Text tool for PlaceText or the line-of-sight tool for
    /// LineOfSight.
    void choose(ToolChoice choice);
    /// The name of the current tool for the status bar (that of the tool under a paste
    /// preview while it is shown).
    QString toolName() const;

    /// Shows `block` as a paste preview until it is placed or taken away.
    void startPaste(HexBlock block);

    void press(const ToolEvent& event);
    void move(const ToolEvent& event);
    void release(const ToolEvent& event);
    /// Escape: gives up the paste preview or a selection drag, else clears the
    /// selection, else ends the road or river line.
    void escape();
    /// Draws the current tool's overlay (with the tool under a paste preview first).
    void paintOverlay(QPainter& painter) const;
    /// The pointer left the view.
    void leave();
    /// What the current tool has the status bar say about the place under the pointer
    /// in place of the hex (Tool::pointerText); empty: the hex.
    QString pointerText() const;

signals:
    /// The current tool, or the choice of the painting tool, changed.
    void toolChanged();
    /// A press with Alt picked `choice` from the map.
    void picked(ToolChoice choice);
    /// pointerText() changed.
    void pointerTextChanged();
    /// What the status bar says after a press: every press begins with an empty notice
    /// (the last one is over), and the tool may follow it with its own.
    void notice(const QString& text);

private:
    /// The tool that is not the paste preview: current, or under the preview.
    Tool* underPaste() const { return current_ == paste_ ? before_paste_ : current_; }
    void restart();

    MapDocument& document_;
    ToolView& view_;
    std::vector<std::unique_ptr<Tool>> tools_;
    PaintTool* paint_ = nullptr;
    SelectTool* select_ = nullptr;
    PasteTool* paste_ = nullptr;
    HexsideTool* hexsides_ = nullptr;
    TextTool* text_ = nullptr;
    SightTool* sight_ = nullptr;
    Tool* current_ = nullptr;
    Tool* before_paste_ = nullptr;
};

} // namespace qor
