// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexmap.h"
#include "model/hexsides.h"
#include "tileset/tileset.h"

#include <QString>

namespace qor {

class MapDocument;

/// What the status bar says about the hex at `hex`: its number ("0712"), its level as
/// users see it ("Level +3"), the names of its ground and feature, and the zones and
/// road sets it belongs to, e.g. "0712  Level +3  Rough  Light Woods  Zones: Concrete
/// Roads: River". Empty for a hex off the map.
QString hex_status_text(const HexMap& map, const Tileset& tiles, HexCoord hex);

/// What the status bar says about the editor: the current tool (named `tool`), the map
/// size and the water level when not 0 ("Tool: Raise Ground  Map 15 x 17  Water level
/// -2"); while no map is open, only how to begin.
QString map_status_text(const MapDocument& document, const QString& tool);

/// The text shown while no map is open.
QString no_map_text();

} // namespace qor
