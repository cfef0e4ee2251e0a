// SPDX-License-Identifier: MIT
#include "edit/tools.h"

#include "model/hexcell.h"
#include "model/hexsidemap.h"

#include <QRect>

#include <algorithm>

namespace qor {

namespace {

/// The icon of entry `i` of `list`, or a null image when there is no such entry.
template <typename List> QImage icon_of(const List& list, int i) {
    if (i < 0 || i >= int(list.size()))
        return {};
    return list[std::size_t(i)].icon;
}

/// The preview shows the top-left 65 by 57 pixels of a picture; a smaller picture is
/// handed over whole and the preview decides how to place it.
QImage preview_crop(const QImage& picture) {
    if (picture.isNull())
        return {};
    // Limiting the size to the picture's own matters because QImage::copy() pads whatever lies
    // outside the image. A picture 40 wide and 80 high comes back as 40 by 57, with no empty strip
    // at its right.
    return picture.copy(QRect(0, 0, std::min(picture.width(), kIconWidth),
                              std::min(picture.height(), kIconHeight)));
}

} // namespace

std::optional<ToolChoice> toolbox_tool(int n) {
    // The range is checked on the int, before narrowing: 257 cast to eight bits would otherwise
    // pass as tool 1.
    if (n < RaiseGround || n > ToggleLevelTag)
        return std::nullopt;
    return ToolChoice{std::uint8_t(n), 0};
}

std::optional<ToolChoice> toolbar_tool(std::uint8_t mode) {
    // These modes work without a set index. Modes that need one from a tile menu give nothing, and
    // so does LowerGround, although tool_bar_button_of() shows it on the Level button.
    if (mode == RaiseGround || mode == ToggleLevelTag || mode == ClearTerrain ||
        mode == SelectHexes || mode == PlaceText || mode == LineOfSight)
        return ToolChoice{mode, 0};
    return std::nullopt;
}

bool is_road_tool(ToolChoice tool) {
    return tool.tool_mode == Roads || tool.tool_mode == Rivers || tool.tool_mode == RoadFromMenu;
}

ToolBarButton tool_bar_button_of(ToolChoice tool) {
    // Tool box tools are first turned into their tile menu form, so the switch needs no cases for
    // them: HeavyWoods becomes FeatureFromMenu and lights the Features button.
    if (const std::optional<ToolChoice> menu = tile_menu_equivalent(tool))
        tool = *menu;
    switch (tool.tool_mode) {
    case RaiseGround:
    case LowerGround:
        return ToolBarButton::Level;
    case ToggleLevelTag:
        return ToolBarButton::Tags;
    case ClearTerrain:
        return ToolBarButton::Clear;
    case GroundFromMenu:
        return ToolBarButton::Grounds;
    case FeatureFromMenu:
        return ToolBarButton::Features;
    case RoadFromMenu:
        return ToolBarButton::Roads;
    case ZoneFromMenu:
        return ToolBarButton::Zones;
    case SelectHexes:
        return ToolBarButton::Select;
    case HexsideFromMenu:
        return ToolBarButton::Hexsides;
    case PlaceText:
        return ToolBarButton::Text;
    case LineOfSight:
        return ToolBarButton::LineOfSight;
    default:
        return ToolBarButton::None;
    }
}

// The mapping assumes fixed places in the set lists and does not look at the tileset, so the set
// it names may not be loaded. preview_picture() copes with that because icon_of() checks the
// index.
std::optional<ToolChoice> tile_menu_equivalent(ToolChoice tool) {
    switch (tool.tool_mode) {
    case Rubble:
        return ToolChoice{FeatureFromMenu, 0};
    case LightWoods:
        return ToolChoice{FeatureFromMenu, 1};
    case HeavyWoods:
        return ToolChoice{FeatureFromMenu, 2};
    case LightBuildings:
    case MediumBuildings:
    case HeavyBuildings:
    case ReinforcedBuildings:
        // Needs the four building modes to be consecutive: LightBuildings gives 3 + 0 = 3 and
        // ReinforcedBuildings gives 3 + 3 = 6.
        return ToolChoice{FeatureFromMenu, std::uint8_t(3 + tool.tool_mode - LightBuildings)};
    case Concrete:
        return ToolChoice{ZoneFromMenu, 0}; // zone set 1
    case Rivers:
        return ToolChoice{RoadFromMenu, 0}; // road set 1
    case Roads:
        return ToolChoice{RoadFromMenu, 1}; // road set 2
    default:
        return std::nullopt;
    }
}

bool menu_tool_available(const Tileset& tiles, TileMenu menu, int picture_index) {
    const int p = picture_index;
    switch (menu) {
    case TileMenu::Ground:
        // Besides being loaded, a set must have an index that fits the eight bits of tool_index,
        // so a ground at 256 is refused.
        return p >= 0 && p < tiles.ground_count() && p <= 255;
    case TileMenu::Feature:
        // 255 is "no feature", so no feature set can stand at that index.
        return p >= 0 && p < tiles.feature_count() && p < kNoFeature;
    case TileMenu::Road:
        return p >= 0 && p < tiles.road_count() && p < kRoadSets;
    case TileMenu::Zone:
        // Starts at 1 because entry 0 is the base zone.
        return p >= 1 && p < tiles.zone_count() && p < kZoneFlags;
    case TileMenu::Hexside:
        return p >= 0 && p < tiles.hexside_count() && p < kMaxHexsideSets;
    }
    // Reached only by a value that is none of the five menus.
    return false;
}

std::optional<ToolChoice> menu_tool(const Tileset& tiles, TileMenu menu, int picture_index) {
    // Checking first also protects the steps below: a zone index is at least 1 here, so taking 1
    // off cannot make it negative and wrap round in the eight-bit cast.
    if (!menu_tool_available(tiles, menu, picture_index))
        return std::nullopt;
    ToolChoice tool;
    switch (menu) {
    case TileMenu::Ground:
        tool.tool_mode = GroundFromMenu;
        break;
    case TileMenu::Feature:
        tool.tool_mode = FeatureFromMenu;
        break;
    case TileMenu::Road:
        tool.tool_mode = RoadFromMenu;
        break;
    case TileMenu::Zone:
        tool.tool_mode = ZoneFromMenu;
        // Picture 3 is stored as index 2; tool_name() and preview_picture() add the 1 back when
        // they look up the set.
        --picture_index; // the zone tool counts from zone set 1
        break;
    case TileMenu::Hexside:
        tool.tool_mode = HexsideFromMenu;
        break;
    }
    tool.tool_index = std::uint8_t(picture_index & 0xFF);
    return tool;
}

QImage preview_picture(const Tileset& t, ToolChoice tool) {
    // After this a tool box tool shows the icon of the set it stands for, so Rivers shows that of
    // the first road set.
    if (const std::optional<ToolChoice> menu = tile_menu_equivalent(tool))
        tool = *menu;
    const int i = tool.tool_index;
    switch (tool.tool_mode) {
    case RaiseGround:
        return preview_crop(t.raise_icon);
    case LowerGround:
        return preview_crop(t.lower_icon);
    case ClearTerrain:
        return preview_crop(t.clear_icon);
    case ToggleLevelTag:
        return preview_crop(t.tags_icon);
    case ZoneFromMenu:
        // Only zones are shifted by one; the other menu tools store the list index itself.
        return preview_crop(icon_of(t.zonesets, i + 1));
    case RoadFromMenu:
        return preview_crop(icon_of(t.roadsets, i));
    case FeatureFromMenu:
        return preview_crop(icon_of(t.featuresets, i));
    case GroundFromMenu:
        return preview_crop(icon_of(t.groundsets, i));
    case HexsideFromMenu:
        return preview_crop(icon_of(t.hexsidesets, i));
    // Selecting, placing text and line of sight have no picture and yield a null image, as does a
    // set that is not loaded.
    default:
        return {};
    }
}

} // namespace qor
