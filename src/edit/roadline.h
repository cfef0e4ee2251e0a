// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace qor {

/// The road or river line being drawn: how many road clicks there were since the line
/// began (`road_step`, holding at 255) and the hex clicked last. The next road click
/// links its hex with that one when the two are neighbours. Not saved with the map.
struct RoadLine {
    std::uint8_t road_step = 0;
    std::uint8_t last_road_column = 0;
    std::uint8_t last_road_row = 0;

    friend bool operator==(const RoadLine&, const RoadLine&) = default;
};

} // namespace qor
