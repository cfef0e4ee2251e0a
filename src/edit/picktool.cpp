// SPDX-License-Identifier: MIT
#include "edit/picktool.h"

#include "edit/tools.h"
#include "model/hexcell.h"

namespace qor {

bool pick_tool(QORvars& s, HexCoord hex, MouseButton button) {
    if (!s.hexmap.contains(hex))
        return false;
    const hexcell& cell = s.hexmap.at(hex);
    switch (button) {
    case MouseButton::Left:
        return choose_menu_tool(s, TileMenu::Ground, cell.ground);
    case MouseButton::Right:
        if (cell.feature == kNoFeature) {
            choose_toolbar_tool(s, ClearTerrain);
            return true;
        }
        return choose_menu_tool(s, TileMenu::Feature, cell.feature);
    case MouseButton::Middle:
        break;
    }
    return false;
}

} // namespace qor
