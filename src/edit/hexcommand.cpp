// SPDX-License-Identifier: MIT
#include "edit/hexcommand.h"

#include "edit/roads.h"
#include "edit/tools.h"
#include "model/hexcell.h"

namespace qor {

namespace {

/// The fixed feature code a tool box tool writes, or -1 for other tools.
int fixed_feature_code(std::uint8_t tool) {
    switch (tool) {
    case Rubble:
        return 0;
    case LightWoods:
        return 1;
    case HeavyWoods:
        return 2;
    case LightBuildings:
        return 3;
    case MediumBuildings:
        return 4;
    case HeavyBuildings:
        return 5;
    case ReinforcedBuildings:
        return 6;
    case ClearTerrain:
        return kNoFeature;
    default:
        return -1;
    }
}

/// Tools whose right button removes the feature.
bool right_removes_feature(std::uint8_t tool) {
    return tool != ClearTerrain && (fixed_feature_code(tool) >= 0 || tool == FeatureFromMenu);
}

/// Toggles zone flag k; a flag past the record's room is never written.
void toggle_zone(hexcell& h, int k) {
    if (k >= 0 && k < kZoneFlags)
        h.zone[k] = !h.zone[k];
}

/// One level step in byte arithmetic; the tag then says whether the level is not 0.
void step_level(hexcell& h, int delta) {
    h.level = std::uint8_t(h.level + delta);
    h.level_tag = h.level != kLevelZero;
}

/// Keeps the stored level within the legal range; the tag is left alone.
void clamp_level(hexcell& h) {
    if (h.level < kMinLevel)
        h.level = kMinLevel;
    if (h.level > kMaxLevel)
        h.level = kMaxLevel;
}

/// Everything a click does to the clicked hex itself, before the road step.
void apply_to_hex(ToolChoice choice, hexcell& h, MouseButton button) {
    const std::uint8_t tool = choice.tool_mode;
    if (const int code = fixed_feature_code(tool); code >= 0)
        h.feature = std::uint8_t(code);
    if (tool == Concrete)
        toggle_zone(h, 1);
    if (tool == ZoneFromMenu)
        toggle_zone(h, choice.tool_index + 1);
    if (tool == FeatureFromMenu)
        h.feature = choice.tool_index;
    if (tool == GroundFromMenu)
        h.ground = choice.tool_index;

    const bool left = button == MouseButton::Left;
    const bool right = button == MouseButton::Right;
    if ((tool == RaiseGround && left) || (tool == LowerGround && right))
        step_level(h, +1);
    if ((tool == LowerGround && left) || (tool == RaiseGround && right))
        step_level(h, -1);
    clamp_level(h);

    if (tool == ToggleLevelTag)
        h.level_tag = !h.level_tag;
}

/// The road set a road tool draws with, or 0 for other tools.
int road_set_of(ToolChoice tool) {
    switch (tool.tool_mode) {
    case RoadFromMenu:
        return tool.tool_index + 1;
    case Roads:
        return 2;
    case Rivers:
        return 1;
    default:
        return 0;
    }
}

} // namespace

std::optional<MouseButton> hex_button(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

std::vector<HexCoord> command_redraw_order(int col, int row, int map_width, int map_height) {
    std::vector<HexCoord> order;
    order.reserve(7);
    const auto add = [&](int c, int r) {
        if (c >= 1 && c <= map_width && r >= 1 && r <= map_height)
            order.push_back({c, r});
    };
    // An even column sits half a hex lower than its neighbours, so the two hexes it
    // touches in each side column are the same row and the row below; an odd column
    // touches the row above and the same row.
    const int other_row = col % 2 == 0 ? row + 1 : row - 1;
    add(col, row);
    add(col, row - 1);
    add(col, row + 1);
    if (col > 1) {
        add(col - 1, row);
        add(col - 1, other_row);
    }
    if (col < map_width) {
        add(col + 1, row);
        add(col + 1, other_row);
    }
    return order;
}

void Command_Hex(HexMap& map, RoadLine& road, ToolChoice tool, int col, int row,
                 MouseButton button) {
    if (!map.contains(col, row))
        return;
    apply_to_hex(tool, map.at(col, row), button);

    if (const int set = road_set_of(tool); set != 0)
        road_step(map, road, col, row, set); // does nothing for a set past the record's room

    // With these tools the right button removes whatever feature the hex had.
    if (button == MouseButton::Right && right_removes_feature(tool.tool_mode))
        map.at(col, row).feature = kNoFeature;
}

} // namespace qor
