// SPDX-License-Identifier: MIT
#include "edit/tilemenus.h"

namespace qor {

namespace {

/// One menu for `list`: item i shows entry i. Names take the running number, which
/// rises by one for every item made, shown or not, so names never repeat in a run.
template <typename List>
TileMenuModel build_menu(const Tileset& tiles, TileMenu menu, const QString& prefix,
                         const List& list, int& menu_item_number) {
    TileMenuModel model{menu, prefix, {}};
    model.items.reserve(list.size());
    for (int i = 0; i < int(list.size()); ++i) {
        TileMenuItem item;
        item.name = prefix + QString::number(menu_item_number);
        ++menu_item_number;
        item.picture_index = i;
        item.caption = list[std::size_t(i)].name;
        item.picture = list[std::size_t(i)].toolbar;
        // The base zone, and any set the tools cannot take, is made but not offered.
        item.shown = menu_tool_available(tiles, menu, i);
        model.items.push_back(std::move(item));
    }
    return model;
}

} // namespace

std::vector<TileMenuModel> build_tile_menus(const Tileset& tiles, int& menu_item_number) {
    std::vector<TileMenuModel> menus;
    menus.reserve(5);
    menus.push_back(build_menu(tiles, TileMenu::Ground, QStringLiteral("Ground_menu_tile_"),
                               tiles.groundsets, menu_item_number));
    menus.push_back(build_menu(tiles, TileMenu::Feature, QStringLiteral("Feature_menu_tile_"),
                               tiles.featuresets, menu_item_number));
    menus.push_back(build_menu(tiles, TileMenu::Road, QStringLiteral("Road_menu_tile_"),
                               tiles.roadsets, menu_item_number));
    menus.push_back(build_menu(tiles, TileMenu::Zone, QStringLiteral("Zone_menu_tile_"),
                               tiles.zonesets, menu_item_number));
    menus.push_back(build_menu(tiles, TileMenu::Hexside, QStringLiteral("Hexside_menu_tile_"),
                               tiles.hexsidesets, menu_item_number));
    return menus;
}

} // namespace qor
