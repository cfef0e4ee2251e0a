// SPDX-License-Identifier: MIT
#pragma once

#include "model/qorvars.h"

#include <QImage>

#include <cstdint>

namespace qor {

/// The editing tools (`tool_mode`).
enum ToolMode : std::uint8_t {
    RaiseGround = 1,
    LowerGround = 2,
    LightWoods = 3,
    HeavyWoods = 4,
    Rubble = 5,
    Concrete = 6,
    Roads = 7,
    Rivers = 8,
    LightBuildings = 9,
    MediumBuildings = 10,
    HeavyBuildings = 11,
    ReinforcedBuildings = 12,
    ClearTerrain = 13,
    ToggleLevelTag = 14,
    ZoneFromMenu = 15,
    RoadFromMenu = 16,
    FeatureFromMenu = 17,
    GroundFromMenu = 18,
    SelectHexes = 19, ///< the selection tool: presses select hexes, never edit them
};

/// The four tile menus of the tool bar.
enum class TileMenu { Ground, Feature, Road, Zone };

/// Chooses tool box tool n (1..14); Roads and Rivers start a new stroke.
void choose_toolbox_tool(QORvars& s, int n);

/// Ends the road or river line: the next road click only records its hex.
void end_road_line(QORvars& s);

/// Chooses a tool bar tool: 1 (raise/lower), 14 (level tags), 13 (clear) or 19 (select).
void choose_toolbar_tool(QORvars& s, std::uint8_t mode);

/// True when the set at `picture_index` of a tile menu can be chosen: it is in the
/// loaded list, fits the byte `tool_index` and the hex record has room for it (road
/// sets 0..9, zone sets 1..10; zone set 0, the base zone, is never offered).
bool menu_tool_available(const Tileset& tiles, TileMenu menu, int picture_index);

/// Chooses the set with `picture_index` from a tile menu (for the zone menu, the
/// index in the zone list, 1 onwards). Returns false, changing nothing, for a set that
/// is not menu_tool_available().
bool choose_menu_tool(QORvars& s, TileMenu menu, int picture_index);

/// The preview picture of the current tool, or a null image where the preview keeps
/// its picture (tools 3 to 12) or the set has no picture.
QImage preview_picture(const QORvars& s);

} // namespace qor
