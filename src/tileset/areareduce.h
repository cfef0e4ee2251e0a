// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace qor {

/// What reduce_area() makes of the pixels the source's right or bottom edge cuts short.
enum class EdgeCells {
    Dropped,  ///< left out: the result holds whole pixels only
    Averaged, ///< kept, each the mean of what it holds
};

/// Reduces by area averaging (a box filter) to num / den of the size (at most 1): every
/// pixel of the result is the mean of the source area it covers, rounded to the nearest,
/// so thin lines fade but stay visible and never flicker in and out. The result is
/// width * num / den by height * num / den, RGB32, rounded down with `edges` Dropped and
/// up with Averaged. The one box filter of the editor: the reduced view (fractions of map
/// pixels), the overview (blocks of 1 / den, any den) and the high-resolution pictures
/// brought down to a smaller scale.
QImage reduce_area(const QImage& source, int num, int den, EdgeCells edges = EdgeCells::Dropped);

} // namespace qor
