// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexmap.h"
#include "model/maplook.h"
#include "tileset/tileset.h"

#include <cstdint>

namespace qor {

/// What a picture of the map shows: the map's hexes, the tileset's sets and pictures,
/// and the look it is drawn in. The map and the tileset are borrowed for one drawing;
/// the look is a value, so that every picture (the view, an export, a print, the paste
/// preview) draws with its own.
struct MapScene {
    const HexMap& map;
    const Tileset& tiles;
    MapLook look;

    std::uint8_t map_width() const { return map.map_width(); }
    std::uint8_t map_height() const { return map.map_height(); }
};

} // namespace qor
