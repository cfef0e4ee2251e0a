// SPDX-License-Identifier: MIT
#pragma once

#include "edit/tools.h"
#include "model/hexmap.h"
#include "tileset/tileset.h"

#include <QByteArray>
#include <QImage>
#include <QRgb>

#include <compare>
#include <vector>

// Small in-memory tilesets and map helpers for the editing tests. Every icon and tool
// bar picture is a distinct solid colour, so a test can tell which set's picture it got.
namespace qor::test {

/// Colour of the icon (toolbar == false) or tool bar picture of entry i of a menu's list.
QRgb editSetColour(TileMenu menu, int i, bool toolbar);

/// Colours of the four fixed preview pictures.
inline constexpr QRgb kRaiseColour = 0xff102030;
inline constexpr QRgb kLowerColour = 0xff203040;
inline constexpr QRgb kClearColour = 0xff304050;
inline constexpr QRgb kTagsColour = 0xff405060;

/// A tileset held in memory with the given number of sets per list. Set icons are 1 by 1,
/// tool bar pictures 16 by 16, names "Ground 0", "Feature 0", "Road 0", "Zone 0" and so
/// on ("Hexside 0" for hexside sets). The raise icon is 70 by 60 (larger than a preview),
/// the other fixed icons 65 by 57.
Tileset makeEditTileset(int grounds, int features, int roads, int zones, int hexsides = 0);

/// A map of width by height blank hexes: level 0, no feature, no zones, no roads.
HexMap blankMap(int width, int height);
/// A blank map whose every hex tells where it stood: ground = column, feature = row.
HexMap numberedMap(int width, int height);

/// One road flag: road set `set` of the hex at col, row leaves through `side`.
struct RoadFlag {
    int col = 0;
    int row = 0;
    int set = 0;
    int side = 0;
    friend bool operator==(const RoadFlag&, const RoadFlag&) = default;
    friend auto operator<=>(const RoadFlag&, const RoadFlag&) = default;
};

/// Every road flag that is set on the map, ordered by column, row, set and side.
std::vector<RoadFlag> roadFlags(const HexMap& map);

/// Readable forms for test failure messages (found by argument-dependent lookup).
char* toString(const RoadFlag& flag);
char* toString(const std::vector<RoadFlag>& flags);

} // namespace qor::test

namespace qor {
char* toString(const HexCoord& hex);
char* toString(const std::vector<HexCoord>& hexes);
} // namespace qor
