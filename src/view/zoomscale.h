// SPDX-License-Identifier: MIT
#pragma once

#include "view/composescale.h"

#include <QImage>
#include <QRect>

namespace qor {

/// Enlarges sharply (nearest neighbour) for a zoom of 100 % or more: writes the
/// rectangle `area` of `target` (RGB32; clipped to it), where target pixel (x, y) shows
/// source pixel (x * den / num, y * den / num), rounded down; white past the source.
void enlarge_nearest(const QImage& source, QImage& target, const ComposeScale& zoom,
                     const QRect& area);

/// What reduce_area() makes of the pixels the source's right or bottom edge cuts short.
enum class EdgeCells {
    Dropped,  ///< left out: the result holds whole pixels only
    Averaged, ///< kept, each the mean of what it holds
};

/// Reduces by area averaging (a box filter) at `scale` (num / den, below 1): every pixel
/// of the result is the mean of the source area it covers, rounded to the nearest, so
/// thin lines fade but stay visible and never flicker in and out. The result is width *
/// num / den by height * num / den, RGB32, rounded down with `edges` Dropped and up with
/// Averaged. Serves the reduced view (fractions of map pixels) and the overview (blocks
/// of 1 / den, any den).
QImage reduce_area(const QImage& source, const ComposeScale& scale,
                   EdgeCells edges = EdgeCells::Dropped);

} // namespace qor
