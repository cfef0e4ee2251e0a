// SPDX-License-Identifier: MIT
#pragma once

#include "edit/tools.h"
#include "tileset/tileset.h"

#include <QImage>
#include <QString>

#include <vector>

namespace qor {

/// One item of a tile menu: its object name, picture index (= list index), caption
/// (the set's display name) and 16 by 16 picture.
struct TileMenuItem {
    QString name;
    int picture_index = 0;
    QString caption;
    QImage picture;
    /// false for the base zone, which is never offered, and for any set the tools cannot
    /// take (see menu_tool_available)
    bool shown = true;
};

/// The items of one tile menu, one per loaded set, in list order.
struct TileMenuModel {
    TileMenu menu;
    QString name_prefix;
    std::vector<TileMenuItem> items;
};

/// Builds the five tile menus (ground, feature, road, zone, hexside) from the loaded
/// lists, numbering item names with `menu_item_number`, which runs on across the menus
/// and across calls.
std::vector<TileMenuModel> build_tile_menus(const Tileset& tiles, int& menu_item_number);

} // namespace qor
