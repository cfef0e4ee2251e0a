// SPDX-License-Identifier: MIT
#pragma once

#include "model/lineofsight.h"

#include <cstdint>
#include <vector>

namespace qor {

/// What one hex sees of the map: for every hex, whether the observer sees it and
/// whether it sees the observer (with the eye and target heights swapped: the hex's
/// unit looking back at the observer's).
struct Viewshed {
    HexCoord observer;
    SightOptions options;
    int map_width = 0;
    int map_height = 0;
    /// Bit kUnseen: the observer cannot see the hex. Bit kCannotSee: the hex cannot see
    /// the observer (only worked out when asked for). Column by column.
    std::vector<std::uint8_t> flags;
    bool reverse = false; ///< kCannotSee was worked out

    static constexpr std::uint8_t kUnseen = 1;
    static constexpr std::uint8_t kCannotSee = 2;

    std::uint8_t at(HexCoord hex) const {
        return flags[std::size_t(hex.col - 1) * std::size_t(map_height) + std::size_t(hex.row - 1)];
    }
    /// Hexes with bit `flag`.
    int count(std::uint8_t flag) const;
};

/// Every hex of the map judged from `observer` with can_see(); with `reverse` also every
/// hex as an observer of it (at the eye height, the observer at the target height).
Viewshed compute_viewshed(const SightTerrain& terrain, HexCoord observer,
                          const SightOptions& options, bool reverse = false);

} // namespace qor
