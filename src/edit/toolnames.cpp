// SPDX-License-Identifier: MIT
#include "edit/toolnames.h"

#include "edit/tools.h"

namespace qor {

namespace {

// Turns set numbers and tool choices into the words users read. The public set functions shift
// their number to a list index where needed and share name_in(), which falls back to kind and
// index when the entry is missing or its name is empty. tool_name() picks among them by mode, and
// step_name() puts a verb before its result or replaces it, depending on mode and button.
template <typename List> QString name_in(const List& list, int i, const char* kind) {
    if (i >= 0 && i < int(list.size()) && !list[std::size_t(i)].name.isEmpty())
        return list[std::size_t(i)].name;
    return QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(i);
}

/// The tool box tools by number, 1 to 14.
const char* const kToolBoxNames[] = {
    "Raise Ground",    "Lower Ground",     "Light Woods",     "Heavy Woods",
    "Rubble",          "Concrete",         "Roads",           "Rivers",
    "Light Buildings", "Medium Buildings", "Heavy Buildings", "Reinforced Buildings",
    "Clear Terrain",   "Toggle Level Tags"};

// Both ranges rely on the mode numbers running in tool box order: 3 to 5 are woods and rubble, 9
// to 12 the buildings. Concrete, roads and rivers lie between them and are not features.
bool places_feature(std::uint8_t tool) {
    return (tool >= LightWoods && tool <= Rubble) ||
           (tool >= LightBuildings && tool <= ReinforcedBuildings) || tool == FeatureFromMenu;
}

} // namespace

QString ground_name(const Tileset& tiles, int i) {
    return name_in(tiles.groundsets, i, "Ground");
}

QString feature_name(const Tileset& tiles, int i) {
    return name_in(tiles.featuresets, i, "Feature");
}

QString road_set_name(const Tileset& tiles, int r) {
    // Road sets count from 1 but the list from 0, so set 2 reads entry 1.
    return name_in(tiles.roadsets, r - 1, "Road set");
}

QString zone_name(const Tileset& tiles, int k) {
    return name_in(tiles.zonesets, k, "Zone");
}

QString hexside_name(const Tileset& tiles, int i) {
    return name_in(tiles.hexsidesets, i, "Hexside");
}

QString tool_name(const Tileset& tiles, ToolChoice tool) {
    const int i = tool.tool_index;
    switch (tool.tool_mode) {
    case ZoneFromMenu:
        // The zone tool's index 0 means zone set 1, because the base zone at entry 0 is never
        // offered.
        return zone_name(tiles, i + 1);
    case RoadFromMenu:
        // The 1 added here is taken off again in road_set_name(), so index 4 reads list entry 4.
        return road_set_name(tiles, i + 1);
    case FeatureFromMenu:
        return feature_name(tiles, i);
    case GroundFromMenu:
        return ground_name(tiles, i);
    case HexsideFromMenu:
        return tiles.hexside_count() == 0 ? QStringLiteral("Hexsides") : hexside_name(tiles, i);
    case SelectHexes:
        return QStringLiteral("Select");
    case PlaceText:
        return QStringLiteral("Text");
    case LineOfSight:
        return QStringLiteral("Line of Sight");
    default:
        // The bounds protect the array: mode 1 reads entry 0 and mode 14 reads entry 13. A mode
        // outside them, such as 0, becomes "Tool 0".
        if (tool.tool_mode >= RaiseGround && tool.tool_mode <= ToggleLevelTag)
            return QString::fromLatin1(kToolBoxNames[tool.tool_mode - 1]);
        return QStringLiteral("Tool %1").arg(tool.tool_mode);
    }
}

QString step_name(const Tileset& tiles, ToolChoice tool, MouseButton button) {
    const std::uint8_t mode = tool.tool_mode;
    const bool right = button == MouseButton::Right;
    switch (mode) {
    case RaiseGround:
        // The step is named for its effect, not for the tool: the right button reverses both level
        // tools.
        return right ? QStringLiteral("Lower Ground") : QStringLiteral("Raise Ground");
    case LowerGround:
        return right ? QStringLiteral("Raise Ground") : QStringLiteral("Lower Ground");
    case Roads:
        return QStringLiteral("Draw Road");
    case Rivers:
        return QStringLiteral("Draw River");
    case RoadFromMenu:
        return QStringLiteral("Draw ") + tool_name(tiles, tool);
    case Concrete:
    case ZoneFromMenu:
        return QStringLiteral("Toggle ") + tool_name(tiles, tool);
    case GroundFromMenu:
        return QStringLiteral("Paint ") + tool_name(tiles, tool);
    case HexsideFromMenu:
        return right ? QStringLiteral("Remove Hexsides")
                     : QStringLiteral("Draw ") + hexside_name(tiles, tool.tool_index);
    default:
        break;
    }
    // Tested after the switch because it covers ranges of modes. Removal names no set, since the
    // right button gives the same words whichever feature is chosen.
    if (places_feature(mode))
        return right ? QStringLiteral("Remove Feature")
                     : QStringLiteral("Place ") + tool_name(tiles, tool);
    // Modes without a verb of their own, such as Clear Terrain, use the tool's name for either
    // button.
    return tool_name(tiles, tool);
}

} // namespace qor
