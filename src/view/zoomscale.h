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

/// Reduces for a zoom below 100 % by area averaging (a box filter): every pixel of the
/// result is the mean of the source area it covers, so thin lines fade but stay
/// visible and never flicker in and out. The result is width * num / den by height *
/// num / den (rounded down), RGB32; the source is RGB32.
QImage reduce_area(const QImage& source, const ComposeScale& zoom);

} // namespace qor
