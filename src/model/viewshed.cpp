// SPDX-License-Identifier: MIT
#include "model/viewshed.h"

#include <algorithm>

namespace qor {

int Viewshed::count(std::uint8_t flag) const {
    return int(std::count_if(flags.begin(), flags.end(),
                             [flag](std::uint8_t f) { return (f & flag) != 0; }));
}

Viewshed compute_viewshed(const SightTerrain& terrain, HexCoord observer,
                          const SightOptions& options, bool reverse) {
    Viewshed shed;
    shed.observer = observer;
    shed.options = options;
    shed.map_width = terrain.map_width();
    shed.map_height = terrain.map_height();
    shed.reverse = reverse;
    shed.flags.assign(std::size_t(shed.map_width) * std::size_t(shed.map_height), 0);
    if (!terrain.contains(observer))
        return shed;
    // Looking back, the hex's unit is the eye and the observer's the target.
    SightOptions back = options;
    back.eye_height = options.target_height;
    back.target_height = options.eye_height;
    // With equal heights the line back is the same line: the answer is the same.
    const bool same_back = back == options;
    std::size_t i = 0;
    for (int col = 1; col <= shed.map_width; ++col)
        for (int row = 1; row <= shed.map_height; ++row, ++i) {
            const HexCoord hex{col, row};
            const bool seen = can_see(terrain, observer, hex, options);
            std::uint8_t f = seen ? 0 : Viewshed::kUnseen;
            if (reverse) {
                const bool sees = same_back ? seen : can_see(terrain, observer, hex, back);
                if (!sees)
                    f |= Viewshed::kCannotSee;
            }
            shed.flags[i] = f;
        }
    return shed;
}

} // namespace qor
