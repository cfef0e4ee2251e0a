// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/tileset.h"

#include <QImage>

#include <cstdint>
#include <optional>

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
    /// The hexside tool: presses and drags set the edges near the pointer to a hexside
    /// set of the Hexsides menu (`tool_index`: the set's index).
    HexsideFromMenu = 20,
    PlaceText = 21,   ///< the Text tool: presses place, select, move and turn texts
    LineOfSight = 22, ///< the line-of-sight tool: presses and drags look, never edit
};

/// The tile menus of the tool bar.
enum class TileMenu { Ground, Feature, Road, Zone, Hexside };

/// The current tool: which tool (`tool_mode`, one of ToolMode; 0 before a tileset
/// loaded) and, for a tool chosen from a tile menu, the set it applies (`tool_index`:
/// the set's index in its list; for zones, the index less one).
struct ToolChoice {
    std::uint8_t tool_mode = 0;
    std::uint8_t tool_index = 0;

    friend bool operator==(const ToolChoice&, const ToolChoice&) = default;
};

/// Tool box tool n (1..14); nothing for any other n.
std::optional<ToolChoice> toolbox_tool(int n);

/// A tool bar tool: 1 (raise/lower), 14 (level tags), 13 (clear), 19 (select), 21
/// (text) or 22 (line of sight); nothing for any other mode.
std::optional<ToolChoice> toolbar_tool(std::uint8_t mode);

/// True for the tools that draw roads and rivers (Roads, Rivers, a Road menu set).
bool is_road_tool(ToolChoice tool);

/// The tool bar button that stands for a tool while it is current.
enum class ToolBarButton {
    None,
    Level,
    Tags,
    Clear,
    Grounds,
    Features,
    Roads,
    Zones,
    Select,
    Hexsides,
    Text,
    LineOfSight
};

/// The tool bar button of `tool`: the raise/lower button for both level tools, the
/// button of a tile menu for every tool that applies one of its sets (the tool box's
/// rubble, woods and buildings are features, Concrete is a zone, Roads and Rivers are
/// road sets), the selection button while selecting; None without a tool.
ToolBarButton tool_bar_button_of(ToolChoice tool);

/// The tile menu tool that does what a tool box tool does with either button: Rubble,
/// the woods and the buildings place feature sets 0 to 6, Concrete toggles zone set 1,
/// Rivers and Roads draw road sets 1 and 2 (the list positions every tileset keeps).
/// Nothing for the other tools.
std::optional<ToolChoice> tile_menu_equivalent(ToolChoice tool);

/// True when the set at `picture_index` of a tile menu can be chosen: it is in the
/// loaded list, fits the byte `tool_index` and the hex record has room for it (road
/// sets 0..9, zone sets 1..10, hexside sets 0..254; zone set 0, the base zone, is never
/// offered).
bool menu_tool_available(const Tileset& tiles, TileMenu menu, int picture_index);

/// The tool of the set with `picture_index` in a tile menu (for the zone menu, the
/// index in the zone list, 1 onwards); nothing for a set that is not
/// menu_tool_available().
std::optional<ToolChoice> menu_tool(const Tileset& tiles, TileMenu menu, int picture_index);

/// The preview picture of a tool: the fixed pictures of the level, tag and clear tools,
/// the icon of the set a tile menu tool applies or that a tool box tool stands for
/// (tile_menu_equivalent); a null image where the set is not loaded or there is no
/// picture.
QImage preview_picture(const Tileset& tiles, ToolChoice tool);

} // namespace qor
