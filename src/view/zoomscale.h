// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/areareduce.h"
#include "view/composescale.h"

#include <QImage>
#include <QRect>

namespace qor {

/// Enlarges sharply (nearest neighbour) for a zoom of 100 % or more: writes the
/// rectangle `area` of `target` (RGB32; clipped to it), where target pixel (x, y) shows
/// source pixel (x * den / num, y * den / num), rounded down; white past the source.
void enlarge_nearest(const QImage& source, QImage& target, const ComposeScale& zoom,
                     const QRect& area);

/// reduce_area() at a scale below 1 (see tileset/areareduce.h).
inline QImage reduce_area(const QImage& source, const ComposeScale& scale,
                          EdgeCells edges = EdgeCells::Dropped) {
    return reduce_area(source, scale.num, scale.den, edges);
}

} // namespace qor
