// SPDX-License-Identifier: MIT
#pragma once

#include "view/mapscene.h"
#include "view/pagelayout.h"

#include <QRect>

class QPainter;

namespace qor {

/// The hex grid of a print over `area` (map pixels), the painter in map pixels: the
/// outline of every hex whose picture meets the area (draw_hex_grid()), as lines a
/// quarter of a millimetre wide on paper. Nothing unless options.hex_grid.
void draw_print_grid(QPainter& painter, const MapScene& s, const QRect& area, double mm_per_pixel,
                     const PrintOptions& options);

} // namespace qor
