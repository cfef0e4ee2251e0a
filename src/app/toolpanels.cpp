// SPDX-License-Identifier: MIT
#include "app/toolpanels.h"

#include "app/toolglyphs.h"
#include "edit/mapdocument.h"
#include "edit/tilemenus.h"
#include "edit/toolmanager.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

namespace qor {

namespace {

// Builds the tool bar, tool box and preview, and turns clicks into the current tool. The choosing
// methods look up a ToolChoice, hand it to tools_.choose() and then call showPreview(), which
// reads the choice back, so that order matters. The tool bar and tile menu paths also set which
// tool bar button is down. The tile menus depend on the document's tiles: buildTileMenus() makes
// them and can be called again to replace them.
constexpr int kPreviewWidth = 65;
constexpr int kPreviewHeight = 57;
/// The tool bar picture of the selection tool.
constexpr int kSelectGlyph = 7;

QToolButton* tool_bar_button(QWidget* parent, const char* name, const QString& hint, int picture) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(tool_bar_glyph(picture));
    button->setFixedSize(24, 23);
    button->setAutoRaise(true);
    return button;
}

// The kind must be 0 to 3. The order here, the order of the four tile buttons and the values of
// TileMenu have to agree, because one number indexes them all.
const char* tile_menu_name(int kind) {
    static const char* names[] = {"ground_menu", "feature_menu", "road_menu", "zone_menu"};
    return names[kind];
}

} // namespace

ToolPanels::ToolPanels(QWidget* client, MapDocument& document, ToolManager& tools)
    : QObject(client), document_(document), tools_(tools) {
    createToolBar(client);
    createPanels(client);
    // A tool picked from the map with Alt: the preview shows it, the tool bar only the
    // clear tool (a hex without a feature).
    connect(&tools, &ToolManager::picked, this, [this](ToolChoice picked) {
        showPreview();
        // With nullptr no button matches, so all of them are released.
        setToolBarButtons(picked.tool_mode == ClearTerrain ? clear_button_ : nullptr);
    });
}

void ToolPanels::createToolBar(QWidget* client) {
    tool_bar_ = new QToolBar(client);
    tool_bar_->setObjectName(QStringLiteral("ToolBar1"));
    tool_bar_->setIconSize(QSize(16, 16));
    tool_bar_->setMovable(false);
    level_button_ =
        tool_bar_button(tool_bar_, "Level_Button", QStringLiteral("Raise/Lower Ground"), 0);
    tag_button_ = tool_bar_button(tool_bar_, "Tag_Button", QStringLiteral("Toggle Level Tags"), 1);
    clear_button_ = tool_bar_button(tool_bar_, "clear_Button", QStringLiteral("Clear Hex"), 2);
    // These buttons are in no button group; setToolBarButtons() is what keeps at most one of them
    // down.
    for (QToolButton* b : {level_button_, tag_button_, clear_button_}) {
        b->setCheckable(true);
        tool_bar_->addWidget(b);
        tool_bar_->addSeparator();
    }
    // Setting the state in code does not emit clicked, so this only shows the button down. The
    // tool itself is chosen in start().
    level_button_->setChecked(true);
    connect(level_button_, &QToolButton::clicked, this, &ToolPanels::chooseLevelTool);
    connect(tag_button_, &QToolButton::clicked, this, &ToolPanels::chooseTagTool);
    connect(clear_button_, &QToolButton::clicked, this, &ToolPanels::chooseClearTool);

    tool_bar_->addSeparator();
    const char* names[] = {"Grounds_Button", "Features_Button", "Roads_Button", "Zones_Button"};
    const char* hints[] = {"Ground", "Feature", "Road", "Zone"};
    for (int i = 0; i < 4; ++i) {
        // Pictures 3 to 6 of the tool bar follow the same order as these names, hence 3 + i.
        QToolButton* b = tool_bar_button(tool_bar_, names[i], QString::fromLatin1(hints[i]), 3 + i);
        // A press opens the menu at once, so the button needs no clicked handler. Its menu is
        // attached in buildTileMenus().
        b->setPopupMode(QToolButton::InstantPopup);
        b->setFixedSize(32, 23);
        tile_buttons_[std::size_t(i)] = b;
        tool_bar_->addWidget(b);
        if (i < 3)
            tool_bar_->addSeparator();
    }

    select_button_ = tool_bar_button(tool_bar_, "Select_Button", QStringLiteral("Select Hexes (S)"),
                                     kSelectGlyph);
    select_button_->setCheckable(true);
    tool_bar_->addSeparator();
    tool_bar_->addWidget(select_button_);
    connect(select_button_, &QToolButton::clicked, this, &ToolPanels::chooseSelectTool);
    auto* key = new QShortcut(QKeySequence(Qt::Key_S), client);
    key->setObjectName(QStringLiteral("SelectTool"));
    // keyboard_shortcuts() lists a shortcut under this text, as a shortcut has no caption.
    key->setWhatsThis(QStringLiteral("Selection tool"));
    connect(key, &QShortcut::activated, this, &ToolPanels::chooseSelectTool);
}

void ToolPanels::createPanels(QWidget* client) {
    preview_box_ = new QGroupBox(QStringLiteral("Current Tool"), client);
    preview_box_->setObjectName(QStringLiteral("GroupBox1"));
    preview_box_->setGeometry(4, 32, 81, 81);
    preview_ = new QLabel(preview_box_);
    preview_->setObjectName(QStringLiteral("Preview_Image"));
    preview_->setToolTip(QStringLiteral("Terrain Preview"));
    preview_->setGeometry(8, 18, kPreviewWidth, kPreviewHeight);

    tool_box_ = new QGroupBox(QStringLiteral("Tools"), client);
    tool_box_->setObjectName(QStringLiteral("Toolbox"));
    tool_box_->setGeometry(4, 112, 81, 249);
    tool_box_group_ = new QButtonGroup(this);
    tool_box_group_->setExclusive(true);
    const char* hints[] = {
        "Raise Ground",    "Lower Ground",     "Light Woods",     "Heavy Woods",
        "Rubble",          "Concrete",         "Roads",           "Rivers",
        "Light Buildings", "Medium Buildings", "Heavy Buildings", "Reinforced Buildings",
        "Clear Terrain",   "Toggle Level Tags"};
    // Tool numbers start at 1 and the arrays at 0, hence the n - 1. Button 4 lands at x 6 + 36 =
    // 42 and y 16 + 33 = 49; the last row starts at 214 and ends at 247, just inside the box's
    // height of 249.
    for (int n = 1; n <= 14; ++n) {
        auto* b = new QToolButton(tool_box_);
        b->setObjectName(QStringLiteral("TB_%1").arg(n));
        b->setToolTip(QString::fromLatin1(hints[n - 1]));
        b->setIcon(tool_box_glyph(n));
        b->setIconSize(QSize(24, 24));
        b->setCheckable(true);
        // Two columns of seven: odd numbers left, even numbers right.
        b->setGeometry(6 + ((n - 1) % 2) * 36, 16 + ((n - 1) / 2) * 33, 33, 33);
        tool_box_group_->addButton(b, n);
        tool_box_buttons_[std::size_t(n - 1)] = b;
        // The number is captured by value because the loop variable is gone when the click
        // arrives.
        connect(b, &QToolButton::clicked, this, [this, n] { chooseToolBoxTool(n); });
    }
    // Stays hidden until setToolBoxShown() is called with true.
    tool_box_->hide();
}

void ToolPanels::start(bool tileset_loaded) {
    if (!tileset_loaded) {
        // No tool until a tileset is loaded: a press on the map changes nothing.
        level_button_->setChecked(false);
        return;
    }
    // The result is used without a test, so toolbox_tool() must know RaiseGround. The tool is
    // chosen explicitly because checking the button below emits no clicked.
    tools_.choose(*toolbox_tool(RaiseGround));
    tool_box_buttons_[0]->setChecked(true);
    showPreview();
}

void ToolPanels::chooseToolBoxTool(int n) {
    // A number without a tool changes nothing. One that has a tool must lie in 1 to 14, as it
    // indexes the buttons below.
    const std::optional<ToolChoice> tool = toolbox_tool(n);
    if (!tool)
        return;
    tools_.choose(*tool);
    // Roads and Rivers start a new line.
    if (n == Roads || n == Rivers)
        document_.endRoadLine();
    // The exclusive group releases the button that was down before.
    tool_box_buttons_[std::size_t(n - 1)]->setChecked(true);
    showPreview();
}

void ToolPanels::chooseToolBarTool(std::uint8_t mode, QToolButton* button) {
    // The result is used without a test, so the mode must be one that toolbar_tool() knows.
    tools_.choose(*toolbar_tool(mode));
    showPreview();
    // Also needed for the button just clicked: a click on one that was already down has toggled it
    // up, and this puts it down again.
    setToolBarButtons(button);
}

void ToolPanels::chooseLevelTool() {
    chooseToolBarTool(RaiseGround, level_button_);
}

void ToolPanels::chooseTagTool() {
    chooseToolBarTool(ToggleLevelTag, tag_button_);
}

void ToolPanels::chooseClearTool() {
    chooseToolBarTool(ClearTerrain, clear_button_);
}

void ToolPanels::chooseSelectTool() {
    // Without a tileset no tool can be chosen.
    if (!document_.hasTiles()) {
        // The click has already toggled the button down, so it has to be released by hand.
        select_button_->setChecked(false);
        return;
    }
    chooseToolBarTool(SelectHexes, select_button_);
    // Must follow the choice, since showPreview() runs inside it and would otherwise replace this
    // picture or leave that of the previous tool.
    preview_->setPixmap(tool_bar_glyph(kSelectGlyph).scaled(48, 48));
}

// Puts one button down and the other three up. It emits no clicked, so the choosing methods can
// call it without being called back.
void ToolPanels::setToolBarButtons(QToolButton* down) {
    for (QToolButton* b : {level_button_, tag_button_, clear_button_, select_button_})
        b->setChecked(b == down);
}

void ToolPanels::showPreview() {
    const QImage picture = preview_picture(document_.tiles(), tools_.choice());
    // Tools without a picture of their own keep the one shown before.
    if (picture.isNull())
        return;
    // The copy has the preview's exact size: a larger picture is cut at the right and bottom, a
    // smaller one is filled up with zero pixels.
    preview_->setPixmap(QPixmap::fromImage(picture.copy(0, 0, kPreviewWidth, kPreviewHeight)));
}

void ToolPanels::setToolBoxShown(bool shown) {
    tool_box_->setVisible(shown);
}

void ToolPanels::buildTileMenus() {
    // The old menus go first; otherwise the item lists would grow with each call and the old
    // actions would live on under the tool bar.
    clearTileMenus();
    const std::vector<TileMenuModel> models =
        build_tile_menus(document_.tiles(), menu_item_number_);
    for (const TileMenuModel& model : models) {
        const auto kind = std::size_t(model.menu);
        auto* menu = new QMenu(tool_bar_);
        menu->setObjectName(QString::fromLatin1(tile_menu_name(int(kind))));
        for (const TileMenuItem& item : model.items) {
            // The tool bar owns the action, not the menu, because an item that is not shown is in
            // no menu. clearTileMenus() therefore deletes the actions separately.
            auto* entry = new QAction(QPixmap::fromImage(item.picture), item.caption, tool_bar_);
            entry->setObjectName(item.name);
            entry->setData(item.picture_index);
            const TileMenu which = model.menu;
            const int index = item.picture_index;
            // Menu and index are captured by value, as the models are local and gone by the time
            // an item is triggered.
            connect(entry, &QAction::triggered, this,
                    [this, which, index] { chooseTileMenuItem(which, index); });
            tile_menu_items_[kind].push_back(entry);
            // An item that is not shown is still created, connected and kept in the list, so it
            // can be triggered without appearing in the menu.
            if (item.shown)
                menu->addAction(entry);
        }
        tile_menus_[kind] = menu;
        tile_buttons_[kind]->setMenu(menu);
    }
}

void ToolPanels::clearTileMenus() {
    for (std::size_t kind = 0; kind < 4; ++kind) {
        // The button lets go of the menu before it is deleted. Deleting an action also takes it
        // out of its menu, so the menu is still whole at that point.
        tile_buttons_[kind]->setMenu(nullptr);
        qDeleteAll(tile_menu_items_[kind]);
        tile_menu_items_[kind].clear();
        delete tile_menus_[kind];
        // Reset so that a further call finds null, on which delete does nothing.
        tile_menus_[kind] = nullptr;
    }
}

void ToolPanels::chooseTileMenuItem(TileMenu menu, int picture_index) {
    // An index that yields no tool leaves the current tool, preview and buttons as they were.
    const std::optional<ToolChoice> tool = menu_tool(document_.tiles(), menu, picture_index);
    if (!tool)
        return;
    tools_.choose(*tool);
    // A road set chosen from the menu starts a new line rather than joining the last one.
    if (menu == TileMenu::Road)
        document_.endRoadLine();
    showPreview();
    // None of the four checkable buttons stands for a tile chosen from a menu, so all are
    // released.
    setToolBarButtons(nullptr);
}

} // namespace qor
