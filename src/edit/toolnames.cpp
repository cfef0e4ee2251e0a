// SPDX-License-Identifier: MIT
#include "edit/toolnames.h"

#include "edit/tools.h"

namespace qor {

namespace {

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

bool places_feature(std::uint8_t tool) {
    return (tool >= LightWoods && tool <= Rubble) ||
           (tool >= LightBuildings && tool <= ReinforcedBuildings) || tool == FeatureFromMenu;
}

} // namespace

QString ground_name(const QORvars& s, int i) {
    return name_in(s.tiles.groundsets, i, "Ground");
}

QString feature_name(const QORvars& s, int i) {
    return name_in(s.tiles.featuresets, i, "Feature");
}

QString road_set_name(const QORvars& s, int r) {
    return name_in(s.tiles.roadsets, r - 1, "Road set");
}

QString zone_name(const QORvars& s, int k) {
    return name_in(s.tiles.zonesets, k, "Zone");
}

QString tool_name(const QORvars& s) {
    const int i = s.tool_index;
    switch (s.tool_mode) {
    case ZoneFromMenu:
        return zone_name(s, i + 1);
    case RoadFromMenu:
        return road_set_name(s, i + 1);
    case FeatureFromMenu:
        return feature_name(s, i);
    case GroundFromMenu:
        return ground_name(s, i);
    case SelectHexes:
        return QStringLiteral("Select");
    default:
        if (s.tool_mode >= RaiseGround && s.tool_mode <= ToggleLevelTag)
            return QString::fromLatin1(kToolBoxNames[s.tool_mode - 1]);
        return QStringLiteral("Tool %1").arg(s.tool_mode);
    }
}

QString step_name(const QORvars& s, MouseButton button) {
    const std::uint8_t tool = s.tool_mode;
    const bool right = button == MouseButton::Right;
    switch (tool) {
    case RaiseGround:
        return right ? QStringLiteral("Lower Ground") : QStringLiteral("Raise Ground");
    case LowerGround:
        return right ? QStringLiteral("Raise Ground") : QStringLiteral("Lower Ground");
    case Roads:
        return QStringLiteral("Draw Road");
    case Rivers:
        return QStringLiteral("Draw River");
    case RoadFromMenu:
        return QStringLiteral("Draw ") + tool_name(s);
    case Concrete:
    case ZoneFromMenu:
        return QStringLiteral("Toggle ") + tool_name(s);
    case GroundFromMenu:
        return QStringLiteral("Paint ") + tool_name(s);
    default:
        break;
    }
    if (places_feature(tool))
        return right ? QStringLiteral("Remove Feature") : QStringLiteral("Place ") + tool_name(s);
    return tool_name(s);
}

} // namespace qor
