// SPDX-License-Identifier: MIT
// Choosing tools from the tool box, the tool bar and the tile menus, the preview, and
// presses on the map picture.
#include "app/qor1.h"

#include "app/mapimage.h"
#include "edit/hexstroke.h"
#include "edit/tilemenus.h"
#include "model/hexgeometry.h"
#include "view/viewbuffer.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

namespace qor {

namespace {

constexpr int kPreviewWidth = 65;
constexpr int kPreviewHeight = 57;

const char* tile_menu_name(int kind) {
    static const char* names[] = {"ground_menu", "feature_menu", "road_menu", "zone_menu"};
    return names[kind];
}

} // namespace

void TForm1::TB_Click(int n) {
    choose_toolbox_tool(s_, n);
    tb_[n - 1]->setChecked(true);
    reset_toolbox();
}

void TForm1::setToolBarButtons(QToolButton* down) {
    for (QToolButton* b : {Level_Button, Tag_Button, clear_Button, Select_Button})
        b->setChecked(b == down);
}

void TForm1::Level_ButtonClick() {
    choose_toolbar_tool(s_, RaiseGround);
    reset_toolbox();
    setToolBarButtons(Level_Button);
}

void TForm1::Tag_ButtonClick() {
    choose_toolbar_tool(s_, ToggleLevelTag);
    reset_toolbox();
    setToolBarButtons(Tag_Button);
}

void TForm1::clear_ButtonClick() {
    choose_toolbar_tool(s_, ClearTerrain);
    reset_toolbox();
    setToolBarButtons(clear_Button);
}

void TForm1::reset_toolbox() {
    toolChanged();
    const QImage picture = preview_picture(s_);
    // Tools without a picture of their own keep the one shown before.
    if (picture.isNull())
        return;
    Preview_Image->setPixmap(QPixmap::fromImage(picture.copy(0, 0, kPreviewWidth, kPreviewHeight)));
}

void TForm1::OldToolboxClick() {
    const bool show = Toolbox->isHidden();
    Toolbox->setVisible(show);
    action("OldToolbox")->setChecked(show);
}

void TForm1::Setup_Menus() {
    const std::vector<TileMenuModel> models = build_tile_menus(s_.tiles, s_.menu_item_number);
    for (const TileMenuModel& model : models) {
        const int kind = int(model.menu);
        auto* menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(tile_menu_name(kind)));
        tile_menu_items_[kind].clear();
        for (const TileMenuItem& item : model.items) {
            auto* entry = new QAction(QPixmap::fromImage(item.picture), item.caption, this);
            entry->setObjectName(item.name);
            entry->setData(item.picture_index);
            const TileMenu which = model.menu;
            const int index = item.picture_index;
            connect(entry, &QAction::triggered, this,
                    [this, which, index] { Tile_Menu_Click(which, index); });
            tile_menu_items_[kind].push_back(entry);
            if (item.shown)
                menu->addAction(entry);
        }
        tile_menus_[kind] = menu;
        tile_buttons_[kind]->setMenu(menu);
    }
    s_.menus_built = true;
}

void TForm1::Clear_Menus() {
    if (!s_.menus_built)
        return;
    for (int kind = 0; kind < 4; ++kind) {
        tile_buttons_[kind]->setMenu(nullptr);
        qDeleteAll(tile_menu_items_[kind]);
        tile_menu_items_[kind].clear();
        delete tile_menus_[kind];
        tile_menus_[kind] = nullptr;
    }
}

void TForm1::Tile_Menu_Click(TileMenu menu, int picture_index) {
    if (!choose_menu_tool(s_, menu, picture_index))
        return;
    // A road set chosen from the menu starts a new line rather than joining the last one.
    if (menu == TileMenu::Road)
        end_road_line(s_);
    reset_toolbox();
    setToolBarButtons(nullptr);
}

void TForm1::Map_ImageMouseDown(Qt::MouseButton button, QPoint position) {
    stroke_.reset();
    MouseButton hex_button = MouseButton::Left;
    if (button == Qt::RightButton)
        hex_button = MouseButton::Right;
    else if (button == Qt::MiddleButton)
        hex_button = MouseButton::Middle;
    else if (button != Qt::LeftButton)
        return;
    // Without a tileset no tool is chosen: a press changes nothing.
    if (s_.tool_mode == 0)
        return;
    const std::optional<HexCoord> hex = hexAt(position);
    if (!hex)
        return;
    // The press is the first part of a stroke that lasts until the button is released.
    stroke_ = std::make_unique<HexStroke>(
        s_, *undo_stack_, hex_button,
        [this](const std::vector<HexCoord>& hexes) { redrawChanged(hexes); });
    const bool changed = stroke_->press(*hex, [this](const std::vector<HexCoord>& hexes) {
        redrawPressed(hexes);
        overviewHexesChanged(hexes);
    });
    // A press that changed nothing leaves the map as saved as it was.
    if (changed)
        mapEdited();
    else
        savedStateChanged();
}

} // namespace qor
