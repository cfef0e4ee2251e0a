// SPDX-License-Identifier: MIT
#pragma once

#include "edit/tools.h"

#include <QObject>

#include <array>
#include <vector>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace qor {

class MapDocument;
class ToolManager;

/// The controls that choose a tool: the tool bar (raise/lower, level tags, clear, the
/// tile menus of grounds, features, roads, zones and hexsides, and the selection tool), the
/// "Current Tool" preview and the old tool box of fourteen buttons. Each choice goes to the tool
/// manager, and every control shows the manager's current tool, however it was chosen (tool bar,
/// tile menu, key, Alt+click pick, old tool box): one tool bar button is down, that of the tool
/// (tool_bar_button_of), the tool box button of a tool box tool is down, and the preview
/// shows the tool a press will use.
class ToolPanels final : public QObject {
    Q_OBJECT
public:
    /// The drop-down buttons of the tile menus, one for each TileMenu.
    static constexpr std::size_t kTileMenus = 5;

    /// Makes the controls as children of `client`.
    ToolPanels(QWidget* client, MapDocument& document, ToolManager& tools);

    QToolBar* toolBar() const { return tool_bar_; }
    QGroupBox* preview() const { return preview_box_; }
    QGroupBox* toolBox() const { return tool_box_; }

    /// The first tool once a tileset loaded (Raise Ground, its buttons down), or no tool
    /// at all when none did.
    void start(bool tileset_loaded);
    /// Makes the tile menus from the loaded tileset.
    void buildTileMenus();
    /// The running number of the tile menus' item names.
    int menuItemNumber() const { return menu_item_number_; }

    // The choices, as the buttons and menu items make them.
    /// Tool box tool n (1..14); Roads and Rivers start a new line.
    void chooseToolBoxTool(int n);
    void chooseLevelTool();
    void chooseTagTool();
    void chooseClearTool();
    void chooseSelectTool();
    /// The hexside tool, with the set chosen last (key H).
    void chooseHexsideTool();
    /// The line-of-sight tool (key L).
    void chooseSightTool();
    void chooseTileMenuItem(TileMenu menu, int picture_index);
    /// Shows or hides the old tool box.
    void setToolBoxShown(bool shown);

private:
    void createToolBar(QWidget* client);
    void createPanels(QWidget* client);
    void chooseToolBarTool(std::uint8_t mode);
    /// Every button and the preview show the tool manager's current tool.
    void showCurrentTool();
    /// The preview shows the current tool.
    void showPreview(ToolChoice tool);
    void clearTileMenus();

    MapDocument& document_;
    ToolManager& tools_;
    QToolBar* tool_bar_ = nullptr;
    QToolButton* level_button_ = nullptr;
    QToolButton* tag_button_ = nullptr;
    QToolButton* clear_button_ = nullptr;
    QToolButton* select_button_ = nullptr;
    QToolButton* sight_button_ = nullptr;
    /// Grounds, Features, Roads, Zones, Hexsides
    std::array<QToolButton*, kTileMenus> tile_buttons_{};
    std::array<QMenu*, kTileMenus> tile_menus_{};
    std::array<std::vector<QAction*>, kTileMenus> tile_menu_items_{};
    int menu_item_number_ = 0;
    QGroupBox* preview_box_ = nullptr;
    QLabel* preview_ = nullptr;
    QGroupBox* tool_box_ = nullptr;
    std::array<QToolButton*, 14> tool_box_buttons_{};
    QButtonGroup* tool_box_group_ = nullptr;
};

} // namespace qor
