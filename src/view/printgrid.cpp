// SPDX-License-Identifier: MIT
#include "view/printgrid.h"

#include "view/hexgrid.h"

#include <QPainter>

namespace qor {

namespace {

/// Line width of the grid on paper.
constexpr double kGridLineMm = 0.25;

} // namespace

void draw_print_grid(QPainter& painter, const MapScene& s, const QRect& area, double mm_per_pixel,
                     const PrintOptions& options) {
    if (!options.hex_grid || mm_per_pixel <= 0)
        return;
    painter.save();
    draw_hex_grid(painter, s, QRectF(area), kGridLineMm / mm_per_pixel);
    painter.restore();
}

} // namespace qor
