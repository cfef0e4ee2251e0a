// SPDX-License-Identifier: MIT
#include "model/newmap.h"

namespace qor {

hexcell blank_hex(const Tileset& tiles) {
    hexcell h;
    h.level = kLevelZero;
    h.ground = 0;
    h.feature = kNoFeature;
    // The base zone is always on; the default flag of zone set 0 is not used.
    h.zone[0] = true;
    for (int k = 1; k < kZoneFlags && k < tiles.zone_count(); ++k)
        h.zone[k] = tiles.zonesets[std::size_t(k)].default_on;
    return h;
}

} // namespace qor
