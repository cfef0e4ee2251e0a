// SPDX-License-Identifier: MIT
#include "edit/picktool.h"

#include "model/hexcell.h"

namespace qor {

// Reads the clicked cell and hands its stored set index to menu_tool, whose result is returned
// unchanged, empty or not.
std::optional<ToolChoice> pick_tool(const HexMap& map, const Tileset& tiles, HexCoord hex,
                                    MouseButton button) {
    if (!map.contains(hex))
        return std::nullopt;
    const hexcell& cell = map.at(hex);
    switch (button) {
    case MouseButton::Left:
        return menu_tool(tiles, TileMenu::Ground, cell.ground);
    case MouseButton::Right:
        // kNoFeature marks the absence of a feature, so it is caught before being used as a set
        // index.
        if (cell.feature == kNoFeature)
            return toolbar_tool(ClearTerrain);
        return menu_tool(tiles, TileMenu::Feature, cell.feature);
    case MouseButton::Middle:
        break;
    }
    return std::nullopt;
}

} // namespace qor
