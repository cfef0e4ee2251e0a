// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace qor {

/// Where one layer (a picture through its mask) can change the map, row by row. A
/// pixel whose mask is white and whose picture is black changes nothing and lies in no
/// run; a run whose mask is black all along is a plain copy of the picture; any other
/// run is composed pixel by pixel, (map AND mask) OR picture. Pictures and the map are
/// RGB32, so every map pixel is opaque.
struct LayerRuns {
    struct Run {
        std::uint16_t x0; ///< first column
        std::uint16_t x1; ///< one past the last column
        bool copy;        ///< the picture replaces the map here
    };
    std::vector<std::uint32_t> row_start; ///< runs of row y: [row_start[y], row_start[y + 1])
    std::vector<Run> runs;
};

/// The runs of `picture` through `mask` over their common width and height (both
/// 32 bits per pixel). Kept per thread and per picture content, so each layer of a
/// tileset is looked at once.
const LayerRuns& layer_runs(const QImage& picture, const QImage& mask);

} // namespace qor
