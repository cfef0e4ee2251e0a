// SPDX-License-Identifier: MIT
#include "view/zoomlevels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace qor {

namespace {

/// The index of the step nearest to `percent`.
int level_index(int percent) {
    const auto& levels = zoom_levels();
    // This indexes the table below, so it must follow the 100 % entry if steps are inserted before
    // it. With the strict comparison it also settles ties: 125 is 25 away from both 100 and 150
    // and stays at 100.
    int best = 4; // 100 %
    for (int i = 0; i < int(levels.size()); ++i)
        if (std::abs(levels[i].percent - percent) < std::abs(levels[best].percent - percent))
            best = i;
    return best;
}

} // namespace

const std::array<ZoomLevel, 9>& zoom_levels() {
    // The order must stay ascending, because stepping and fitting walk the table by position.
    // Scaling uses the fraction; 33 and 67 are only rounded labels for 1/3 and 2/3.
    static const std::array<ZoomLevel, 9> levels{{{25, 1, 4},
                                                  {33, 1, 3},
                                                  {50, 1, 2},
                                                  {67, 2, 3},
                                                  {100, 1, 1},
                                                  {150, 3, 2},
                                                  {200, 2, 1},
                                                  {300, 3, 1},
                                                  {400, 4, 1}}};
    return levels;
}

ZoomLevel zoom_level(int percent) {
    return zoom_levels()[std::size_t(level_index(percent))];
}

ZoomLevel zoom_step(int percent, int steps) {
    const int last = int(zoom_levels().size()) - 1;
    // An in-between percent snaps to its nearest step before moving: 110 with one step up gives
    // 150.
    return zoom_levels()[std::size_t(std::clamp(level_index(percent) + steps, 0, last))];
}

ZoomLevel fit_zoom(QSize map_size, QSize view_size) {
    const auto& levels = zoom_levels();
    for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
        // Cross-multiplying avoids rounding, in 64 bits against overflow. A map 1000 wide fits a
        // view 700 wide at 2/3, as 2000 <= 2100.
        const bool fits =
            std::int64_t(map_size.width()) * it->num <= std::int64_t(view_size.width()) * it->den &&
            std::int64_t(map_size.height()) * it->num <= std::int64_t(view_size.height()) * it->den;
        if (fits)
            return *it;
    }
    return levels.front();
}

int map_span(int view_pixels, const ZoomLevel& zoom) {
    // Adding num - 1 rounds the division up: 101 pixels at 2/3 give 304 / 2 = 152. Negative sizes
    // count as 0.
    return (std::max(view_pixels, 0) * zoom.den + zoom.num - 1) / zoom.num;
}

} // namespace qor
