// SPDX-License-Identifier: MIT
#include "view/printgrid.h"

#include "view/hexgeometry.h"

#include <QPainter>
#include <QPolygonF>

namespace qor {

namespace {

/// Line width of the grid on paper.
constexpr double kGridLineMm = 0.25;

/// The outline of the hex whose 59 by 51 picture starts at `corner`: flat top and
/// bottom, the side corners in the middle of the picture's left and right edges.
///
///       15      44
///        +------+
///       /        \        .
///   0  +          +  59   (y 25.5)
///       \        /
///        +------+
QPolygonF hex_outline(QPointF corner) {
    const double w = kColumnPitch + 15; // 59: the picture's width
    const double h = kRowPitch;
    return QPolygonF({corner + QPointF(15, 0), corner + QPointF(w - 15, 0),
                      corner + QPointF(w, h / 2), corner + QPointF(w - 15, h),
                      corner + QPointF(15, h), corner + QPointF(0, h / 2)});
}

} // namespace

void draw_print_grid(QPainter& painter, const QORvars& s, const QRect& area, double mm_per_pixel,
                     const PrintOptions& options) {
    if (!options.hex_grid || mm_per_pixel <= 0)
        return;
    painter.save();
    QPen pen(Qt::black, kGridLineMm / mm_per_pixel);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const HexRange range = visible_range(area, s.map_width(), s.map_height());
    for (int col = range.first_col; col <= range.last_col; ++col)
        for (int row = range.first_row; row <= range.last_row; ++row)
            painter.drawPolygon(hex_outline(hex_picture_rect(col, row).topLeft()));
    painter.restore();
}

} // namespace qor
