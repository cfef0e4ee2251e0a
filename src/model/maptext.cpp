// SPDX-License-Identifier: MIT
#include "model/maptext.h"

#include "model/hexgeometry.h"

#include <QRectF>

#include <cmath>

namespace qor {

// Divides by the step, rounds to a whole number and multiplies back: 0.01 becomes 0.64, then 1,
// then 0.015625. An infinite or NaN coordinate becomes 0, each coordinate on its own.
QPointF snap_text_position(QPointF p) {
    const auto snap = [](double v) {
        // Adding 0 turns -0 into 0.
        return std::isfinite(v) ? std::nearbyint(v / kTextPositionStep) * kTextPositionStep + 0.0
                                : 0.0;
    };
    return {snap(p.x()), snap(p.y())};
}

double normal_angle(double degrees) {
    if (!std::isfinite(degrees))
        return 0.0;
    // The IEEE remainder is exact: the result lies in [-180, 180].
    double a = std::remainder(degrees, 360.0);
    // Brings the lower end to the upper one: 540 leaves a remainder of -180, which becomes 180.
    if (a <= -180.0)
        a += 360.0;
    return a == 0.0 ? 0.0 : a;
}

std::optional<HexCoord> hex_under_point(QPointF p, int map_width, int map_height) {
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
        return std::nullopt;
    // Clamped first, because converting a double outside the range of int is undefined; floor()
    // puts -0.5 in pixel -1, not 0.
    const QPoint pixel(int(std::floor(std::clamp(p.x(), -1e6, 1e6))),
                       int(std::floor(std::clamp(p.y(), -1e6, 1e6))));
    const HexRange cols = visible_range(QRect(pixel, QSize(1, 1)), map_width, map_height);
    std::optional<HexCoord> best;
    double best_distance = 0;
    for (int col = cols.first_col; col <= cols.last_col; ++col) {
        for (int row = cols.first_row; row <= cols.last_row; ++row) {
            const QRectF rect(hex_picture_rect(col, row));
            // Left and top edges belong to the rectangle, right and bottom edges do not.
            if (p.x() < rect.left() || p.x() >= rect.right() || p.y() < rect.top() ||
                p.y() >= rect.bottom())
                continue;
            const QPointF d = p - rect.center();
            const double distance = d.x() * d.x() + d.y() * d.y();
            // Squared distances order the same as true ones. With <=, a tie goes to the hex
            // visited later, by column and then row.
            if (!best || distance <= best_distance) {
                best = HexCoord{col, row};
                best_distance = distance;
            }
        }
    }
    return best;
}

// A NaN coordinate fails these comparisons and so counts as off the picture.
bool point_on_map_picture(QPointF p, int map_width, int map_height) {
    const QSize size = export_size(map_width, map_height);
    return p.x() >= 0 && p.y() >= 0 && p.x() < size.width() && p.y() < size.height();
}

} // namespace qor
