// SPDX-License-Identifier: MIT
#include "model/newmap.h"

#include <algorithm>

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

void New_Map(QORvars& s, std::uint8_t cols, std::uint8_t rows) {
    s.map_saved = true;
    s.map_file_name.clear();
    s.changed_original.clear();
    s.hexmap = HexMap(cols, rows, blank_hex(s.tiles));
    s.h_position = 0;
    s.v_position = 0;
}

ScrollRange scroll_maxima(int map_width, int map_height, int view_width, int view_height) {
    // At the design size the view shows 300 map pixels beyond the scroll position plus
    // the 53 pixels of margin the formulas leave; keep that margin for any view size.
    const int h_span = view_width - (kDesignViewWidth - 300);
    const int v_span = view_height - (kDesignViewHeight - 300);
    return {std::max(0, map_width * 44 - h_span), std::max(0, map_height * 51 + 20 - v_span)};
}

} // namespace qor
