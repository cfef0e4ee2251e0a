// SPDX-License-Identifier: MIT
#pragma once

#include "model/maptext.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace qor {

class DialogProvider;
class MapDocument;
class MapView;
class TextEditor;
class TextStylePanel;
class TextTool;
class ToolManager;

/// Everything of the window that works with texts: the Text tool's button in the tool
/// bar and its key (T), the editor that opens in place over the map view, the Text
/// Style panel (shown, floating beside the window at first, when the Text tool is
/// chosen), the name of the text under the
/// pointer in the status bar, and File > Export Texts....
class TextCommands final : public QObject {
    Q_OBJECT
public:
    TextCommands(MapDocument& document, ToolManager& tools, MapView& view, QToolBar& tool_bar,
                 QStatusBar& status, DialogProvider& dialogs, QMainWindow& window);

    /// Adds Export Texts... to the File menu before `before`.
    void addFileItems(QMenu* file, QAction* before);
    /// File > Export Texts...: the list of the map's texts (text_list()) to a file.
    void exportTexts();
    /// Chooses the Text tool (as its button and key do).
    void chooseTextTool();

    TextEditor& editor() { return *editor_; }
    TextStylePanel& stylePanel() { return *panel_; }
    QToolButton& toolButton() { return *button_; }
    /// What the status bar says of the text under the pointer; empty over none.
    QString hoverText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TextTool& tool();
    void openEditor();
    void placeEditor();
    void editorDone(bool keep, const QString& words);
    void showStyle();
    void showPanel();
    void styleEdited(const QString& step, const std::function<void(MapText&)>& change);
    void hover(QPoint view_point);

    MapDocument& document_;
    ToolManager& tools_;
    MapView& view_;
    DialogProvider& dialogs_;
    QToolButton* button_ = nullptr;
    TextEditor* editor_ = nullptr;
    TextStylePanel* panel_ = nullptr;
    QLabel* hover_label_ = nullptr;
    bool was_current_ = false;
    bool panel_placed_ = false;
    bool swallow_press_ = false; ///< the press that ended an edit does nothing more
};

} // namespace qor
