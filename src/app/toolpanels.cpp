// SPDX-License-Identifier: MIT
#include "app/toolpanels.h"

#include "app/toolglyphs.h"
#include "edit/mapdocument.h"
#include "edit/tilemenus.h"
#include "edit/toolmanager.h"

#include <QAction>
#include <QButtonGroup>
#include <QCursor>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace qor {

namespace {

constexpr int kPreviewWidth = 65;
constexpr int kPreviewHeight = 57;
/// The tool bar pictures of the selection tool, the hexside tool and the line-of-sight
/// tool.
constexpr int kSelectGlyph = 7;
constexpr int kHexsideGlyph = 8;
constexpr int kSightGlyph = 9;

QToolButton* tool_bar_button(QWidget* parent, const char* name, const QString& hint, int picture) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(tool_bar_glyph(picture));
    button->setFixedSize(24, 23);
    button->setAutoRaise(true);
    return button;
}

/// A drop-down button whose menu closed with the pointer elsewhere is told no leave and
/// stayed drawn as under the pointer, framed like a button that is down: once the menu is
/// gone it is drawn as the pointer finds it.
void forget_hover_after(QMenu* menu, QToolButton* button) {
    QObject::connect(menu, &QMenu::aboutToHide, button, [button] {
        QTimer::singleShot(0, button, [button] {
            if (button->rect().contains(button->mapFromGlobal(QCursor::pos())))
                return;
            button->setAttribute(Qt::WA_UnderMouse, false);
            button->update();
        });
    });
}

const char* tile_menu_name(int kind) {
    static const char* names[] = {"ground_menu", "feature_menu", "road_menu", "zone_menu",
                                  "hexside_menu"};
    return names[kind];
}

} // namespace

ToolPanels::ToolPanels(QWidget* client, MapDocument& document, ToolManager& tools)
    : QObject(client), document_(document), tools_(tools) {
    createToolBar(client);
    createPanels(client);
    // Whoever chose the tool (a key, an Alt+click pick, the end of a paste preview), the
    // controls show it.
    connect(&tools, &ToolManager::toolChanged, this, &ToolPanels::showCurrentTool);
    showCurrentTool();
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
    for (QToolButton* b : {level_button_, tag_button_, clear_button_}) {
        b->setCheckable(true);
        tool_bar_->addWidget(b);
        tool_bar_->addSeparator();
    }
    connect(level_button_, &QToolButton::clicked, this, &ToolPanels::chooseLevelTool);
    connect(tag_button_, &QToolButton::clicked, this, &ToolPanels::chooseTagTool);
    connect(clear_button_, &QToolButton::clicked, this, &ToolPanels::chooseClearTool);

    tool_bar_->addSeparator();
    const char* names[] = {"Grounds_Button", "Features_Button", "Roads_Button", "Zones_Button",
                           "Hexsides_Button"};
    const char* hints[] = {"Ground", "Feature", "Road", "Zone", "Hexsides (H)"};
    const int glyphs[] = {3, 4, 5, 6, kHexsideGlyph};
    for (std::size_t i = 0; i < kTileMenus; ++i) {
        QToolButton* b =
            tool_bar_button(tool_bar_, names[i], QString::fromLatin1(hints[i]), glyphs[i]);
        b->setPopupMode(QToolButton::InstantPopup);
        b->setFixedSize(32, 23);
        // Down while the current tool applies a set of its menu; the menu opens on a
        // press, so a click never changes that.
        b->setCheckable(true);
        tile_buttons_[i] = b;
        tool_bar_->addWidget(b);
        if (i + 1 < kTileMenus)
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
    key->setWhatsThis(QStringLiteral("Selection tool"));
    connect(key, &QShortcut::activated, this, &ToolPanels::chooseSelectTool);
    auto* hexsides = new QShortcut(QKeySequence(Qt::Key_H), client);
    hexsides->setObjectName(QStringLiteral("HexsideTool"));
    hexsides->setWhatsThis(QStringLiteral("Hexside tool"));
    connect(hexsides, &QShortcut::activated, this, &ToolPanels::chooseHexsideTool);

    sight_button_ = tool_bar_button(tool_bar_, "Sight_Button", QStringLiteral("Line of Sight (L)"),
                                    kSightGlyph);
    sight_button_->setCheckable(true);
    tool_bar_->addWidget(sight_button_);
    connect(sight_button_, &QToolButton::clicked, this, &ToolPanels::chooseSightTool);
    auto* sight_key = new QShortcut(QKeySequence(Qt::Key_L), client);
    sight_key->setObjectName(QStringLiteral("SightTool"));
    sight_key->setWhatsThis(QStringLiteral("Line of Sight tool"));
    connect(sight_key, &QShortcut::activated, this, &ToolPanels::chooseSightTool);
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
    // No tool until a tileset is loaded: a press on the map changes nothing.
    if (tileset_loaded)
        tools_.choose(*toolbox_tool(RaiseGround));
    showCurrentTool();
}

void ToolPanels::chooseToolBoxTool(int n) {
    const std::optional<ToolChoice> tool = toolbox_tool(n);
    if (!tool)
        return;
    tools_.choose(*tool);
    // Roads and Rivers start a new line.
    if (n == Roads || n == Rivers)
        document_.endRoadLine();
    showCurrentTool();
}

void ToolPanels::chooseToolBarTool(std::uint8_t mode) {
    // Without a tileset no tool can be chosen.
    if (document_.hasTiles())
        tools_.choose(*toolbar_tool(mode));
    // A click on the button of the current tool let it up: down again.
    showCurrentTool();
}

void ToolPanels::chooseLevelTool() {
    chooseToolBarTool(RaiseGround);
}

void ToolPanels::chooseTagTool() {
    chooseToolBarTool(ToggleLevelTag);
}

void ToolPanels::chooseClearTool() {
    chooseToolBarTool(ClearTerrain);
}

void ToolPanels::chooseSelectTool() {
    chooseToolBarTool(SelectHexes);
}

void ToolPanels::chooseHexsideTool() {
    if (document_.hasTiles())
        tools_.choose({HexsideFromMenu, tools_.hexsideTool().set()});
    showCurrentTool();
}

void ToolPanels::chooseSightTool() {
    chooseToolBarTool(LineOfSight);
}

void ToolPanels::showCurrentTool() {
    const ToolChoice tool = tools_.choice();
    const ToolBarButton down = tool_bar_button_of(tool);
    const std::pair<QToolButton*, ToolBarButton> bar[] = {
        {level_button_, ToolBarButton::Level},       {tag_button_, ToolBarButton::Tags},
        {clear_button_, ToolBarButton::Clear},       {tile_buttons_[0], ToolBarButton::Grounds},
        {tile_buttons_[1], ToolBarButton::Features}, {tile_buttons_[2], ToolBarButton::Roads},
        {tile_buttons_[3], ToolBarButton::Zones},    {tile_buttons_[4], ToolBarButton::Hexsides},
        {select_button_, ToolBarButton::Select},     {sight_button_, ToolBarButton::LineOfSight}};
    for (const auto& [button, which] : bar)
        button->setChecked(which == down);
    // The tool box shows its own tools only; an exclusive group cannot let all up.
    tool_box_group_->setExclusive(false);
    for (int n = 1; n <= 14; ++n)
        tool_box_buttons_[std::size_t(n - 1)]->setChecked(tool.tool_mode == n);
    tool_box_group_->setExclusive(true);
    showPreview(tool);
}

void ToolPanels::showPreview(ToolChoice tool) {
    if (tool.tool_mode == SelectHexes || tool.tool_mode == LineOfSight) {
        const int glyph = tool.tool_mode == SelectHexes ? kSelectGlyph : kSightGlyph;
        preview_->setPixmap(tool_bar_glyph(glyph).scaled(48, 48));
        return;
    }
    if (tool.tool_mode == HexsideFromMenu && document_.tiles().hexside_count() == 0) {
        preview_->setPixmap(tool_bar_glyph(kHexsideGlyph).scaled(48, 48));
        return;
    }
    const QImage picture = preview_picture(document_.tiles(), tool);
    if (!picture.isNull()) {
        preview_->setPixmap(QPixmap::fromImage(picture.copy(0, 0, kPreviewWidth, kPreviewHeight)));
        return;
    }
    // A tileset without the picture: the tool box's own picture of the tool, else none
    // rather than that of another tool.
    if (toolbox_tool(tool.tool_mode))
        preview_->setPixmap(tool_box_glyph(tool.tool_mode));
    else
        preview_->clear();
}

void ToolPanels::setToolBoxShown(bool shown) {
    tool_box_->setVisible(shown);
}

void ToolPanels::buildTileMenus() {
    clearTileMenus();
    const std::vector<TileMenuModel> models =
        build_tile_menus(document_.tiles(), menu_item_number_);
    for (const TileMenuModel& model : models) {
        const auto kind = std::size_t(model.menu);
        auto* menu = new QMenu(tool_bar_);
        menu->setObjectName(QString::fromLatin1(tile_menu_name(int(kind))));
        for (const TileMenuItem& item : model.items) {
            auto* entry = new QAction(QPixmap::fromImage(item.picture), item.caption, tool_bar_);
            entry->setObjectName(item.name);
            entry->setData(item.picture_index);
            const TileMenu which = model.menu;
            const int index = item.picture_index;
            connect(entry, &QAction::triggered, this,
                    [this, which, index] { chooseTileMenuItem(which, index); });
            tile_menu_items_[kind].push_back(entry);
            if (item.shown)
                menu->addAction(entry);
        }
        if (model.menu == TileMenu::Hexside && model.items.empty()) {
            // Older tilesets have none: the menu says so rather than open empty.
            auto* none = new QAction(QStringLiteral("No hexside sets in this tileset"), tool_bar_);
            none->setObjectName(QStringLiteral("Hexside_menu_none"));
            none->setEnabled(false);
            tile_menu_items_[kind].push_back(none);
            menu->addAction(none);
        }
        tile_menus_[kind] = menu;
        tile_buttons_[kind]->setMenu(menu);
        forget_hover_after(menu, tile_buttons_[kind]);
    }
    // A set chosen from the tileset before may be past the new one's list.
    if (tools_.hexsideTool().set() >= document_.tiles().hexside_count())
        tools_.hexsideTool().setSet(0);
}

void ToolPanels::clearTileMenus() {
    for (std::size_t kind = 0; kind < kTileMenus; ++kind) {
        tile_buttons_[kind]->setMenu(nullptr);
        qDeleteAll(tile_menu_items_[kind]);
        tile_menu_items_[kind].clear();
        delete tile_menus_[kind];
        tile_menus_[kind] = nullptr;
    }
}

void ToolPanels::chooseTileMenuItem(TileMenu menu, int picture_index) {
    const std::optional<ToolChoice> tool = menu_tool(document_.tiles(), menu, picture_index);
    if (!tool)
        return;
    tools_.choose(*tool);
    // A road set chosen from the menu starts a new line rather than joining the last one.
    if (menu == TileMenu::Road)
        document_.endRoadLine();
    showCurrentTool();
}

} // namespace qor
