// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"
#include "model/qorvars.h"

#include <QString>

namespace qor {

/// What the status bar says about the hex at `hex`: its number ("0712"), its level as
/// users see it ("Level +3"), the names of its ground and feature, and the zones and
/// road sets it belongs to, e.g. "0712  Level +3  Rough  Light Woods  Zones: Concrete
/// Roads: River". Empty for a hex off the map.
QString hex_status_text(const QORvars& s, HexCoord hex);

/// What the status bar says about the editor: the current tool, the map size and the
/// water level when not 0 ("Tool: Raise Ground  Map 15 x 17  Water level -2"); while no
/// map is open, only how to begin.
QString map_status_text(const QORvars& s);

/// The text shown while no map is open.
QString no_map_text();

} // namespace qor
