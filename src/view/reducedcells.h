// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/tilesetrecords.h"
#include "view/composescale.h"

#include <QPoint>

#include <algorithm>
#include <array>
#include <cstdint>

// How the pixels of a hex picture fall among the pixels of the reduced picture
// ("cells") at a scale num / den below 1. Seen `num` times enlarged, every map pixel is
// num by num samples and every cell holds den by den samples:
//
//     samples   |....|....|....|....|....|....|     map pixels of num = 2 samples
//     cells     |......|......|......|......|        cells of den = 3 samples
//
// so a map pixel falls in one cell or shares its samples between two neighbouring
// cells each way. Where a hex picture starts within its first cell (its phase) decides
// the rest.
namespace qor {

/// The most samples a cell has along each side (the largest den of a reduced scale).
inline constexpr int kMostCellSamples = 8;

/// Where a hex picture starts within its first cell, in samples from the cell's
/// top-left, each 0 to den - 1.
struct CellPhase {
    int x = 0;
    int y = 0;

    /// Every phase at one scale has a number below kCount, for tables indexed by phase.
    static constexpr int kCount = kMostCellSamples * kMostCellSamples;
    constexpr int index() const { return x * kMostCellSamples + y; }
    friend bool operator==(const CellPhase&, const CellPhase&) = default;
};

/// The cells the pixels of a hex picture fall in, for one phase: along each axis,
/// pixel u covers `num` samples from u * num + phase on, and cell c holds the samples
/// c * den to c * den + den - 1.
struct CellMap {
    /// Where one pixel's samples go along one axis.
    struct Share {
        std::uint8_t first = 0;  ///< the first cell the pixel falls in
        std::uint8_t weight = 0; ///< its samples there
        std::uint8_t rest = 0;   ///< samples in the next cell
    };
    int width = 0; ///< cells the picture reaches across
    int height = 0;
    std::array<Share, kHexPictureWidth> columns{};
    std::array<Share, kHexPictureHeight> rows{};
};

/// The cell map of a hex picture starting at `phase` at `scale` (below 1, den at most
/// kMostCellSamples).
CellMap cell_map(CellPhase phase, const ComposeScale& scale);

/// Calls add(cell x, cell y, samples) for each cell that pixel (u, v) falls in.
template <typename Add> void for_each_cell(const CellMap& map, int u, int v, Add&& add) {
    const CellMap::Share& cx = map.columns[std::size_t(u)];
    const CellMap::Share& cy = map.rows[std::size_t(v)];
    add(cx.first, cy.first, cx.weight * cy.weight);
    if (cx.rest)
        add(cx.first + 1, cy.first, cx.rest * cy.weight);
    if (cy.rest) {
        add(cx.first, cy.first + 1, cx.weight * cy.rest);
        if (cx.rest)
            add(cx.first + 1, cy.first + 1, cx.rest * cy.rest);
    }
}

/// A box of cells, [x0, x1) by [y0, y1).
struct CellBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    int width() const { return x1 - x0; }
    CellBox operator&(const CellBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    friend bool operator==(const CellBox&, const CellBox&) = default;
};

} // namespace qor
