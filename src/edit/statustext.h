// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexcell.h"
#include "model/hexmap.h"
#include "model/hexsidemap.h"
#include "model/hexsides.h"
#include "model/maplook.h"
#include "tileset/tileset.h"

#include <QString>

namespace qor {

class MapDocument;

/// What the status bar says about the hex at `hex`: its number ("0712"), its level as
/// users see it ("Level +3"), the names of its ground and feature, and the zones and
/// road sets it belongs to, e.g. "0712  Level +3  Rough  Light Woods  Zones: Concrete
/// Roads: River". Empty for a hex off the map.
QString hex_status_text(const HexMap& map, const Tileset& tiles, HexCoord hex);

/// What the status bar says about the edge `edge` (either hex's view) while the hexside
/// tool is over it: both hexes and the side of the first (by column, then row), or the
/// one hex on a map-border edge, then the set it holds: "hexside 0304-0305, south of
/// 0304: Stone Wall", "hexside north of 0301 (map edge): Hedge", "...: none". Empty for an
/// edge that is not on the map.
QString hexside_status_text(const HexMap& map, const Tileset& tiles, HexEdge edge);

/// What the status bar says about the editor: the current tool (named `tool`), the map
/// size and the water level when not 0 ("Tool: Raise Ground  Map 15 x 17  Water level
/// -2"); while no map is open, only how to begin.
QString map_status_text(const MapDocument& document, const QString& tool);

/// The text shown while no map is open.
QString no_map_text();

/// The status bar's first message: how to paint.
QString how_to_paint_text();

/// Why a change to one hex does not show, from the hex `before` and `after` the press and
/// the look it is drawn with, by the rules the map picture follows: a ground painted on a
/// hex that is under water, or in a zone that draws its own ground ("Sand painted; the
/// Paved Area zone draws its own ground here"); a feature placed or removed, or a road
/// or river link drawn or taken away, under water while the look hides them there ("Light
/// Woods placed; it is under water and hidden (Map > Underwater Features shows it)").
/// Empty when the change shows or nothing changed.
QString hidden_change_text(const Tileset& tiles, const MapLook& look, const hexcell& before,
                           const hexcell& after);

} // namespace qor
