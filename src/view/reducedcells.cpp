// SPDX-License-Identifier: MIT
#include "view/reducedcells.h"

namespace qor {

namespace {

/// Fills the shares of one axis; returns the cells the axis reaches.
template <std::size_t N>
int map_axis(std::array<CellMap::Share, N>& shares, int phase, const ComposeScale& scale) {
    for (std::size_t u = 0; u < N; ++u) {
        const int first_sample = phase + int(u) * scale.num;
        const int cell = first_sample / scale.den;
        const int in_first = std::min(scale.num, (cell + 1) * scale.den - first_sample);
        shares[u] = {std::uint8_t(cell), std::uint8_t(in_first),
                     std::uint8_t(scale.num - in_first)};
    }
    return (phase + int(N) * scale.num + scale.den - 1) / scale.den;
}

} // namespace

CellMap cell_map(CellPhase phase, const ComposeScale& scale) {
    CellMap map;
    map.width = map_axis(map.columns, phase.x, scale);
    map.height = map_axis(map.rows, phase.y, scale);
    return map;
}

} // namespace qor
