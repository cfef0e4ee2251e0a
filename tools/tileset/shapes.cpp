// SPDX-License-Identifier: MIT
#include "shapes.h"

#include "trig.h"

#include <algorithm>
#include <array>
#include <utility>

namespace art {

namespace {

// The unit circle at kRoundSteps evenly spaced angles, clockwise on the screen from
// 3 o'clock.
const std::array<QPointF, kRoundSteps>& unit_circle() {
    // Computed on first use and shared by later calls.
    static const auto points = [] {
        std::array<QPointF, kRoundSteps> out;
        constexpr double kTurn = 6.283185307179586476925;
        for (int k = 0; k < kRoundSteps; ++k) {
            // With y pointing down, k = 16 is a quarter turn to (0, 1), below the centre, which
            // makes the order clockwise.
            const double a = kTurn * k / kRoundSteps;
            out[std::size_t(k)] = QPointF(cosine(a), sine(a));
        }
        return out;
    }();
    return points;
}

} // namespace

QPolygonF ellipse_polygon(QPointF centre, double rx, double ry) {
    QPolygonF polygon;
    polygon.reserve(kRoundSteps);
    for (const QPointF& u : unit_circle())
        polygon << QPointF(centre.x() + u.x() * rx, centre.y() + u.y() * ry);
    return polygon;
}

QPolygonF rect_polygon(const QRectF& rect) {
    return QPolygonF({rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()});
}

QPolygonF rounded_rect_polygon(const QRectF& rect, double radius) {
    // The radius is limited so that opposite arcs cannot overlap: 10 asked for on a 30 by 12
    // rectangle becomes 6.
    const double r = std::min({radius, rect.width() / 2, rect.height() / 2});
    // The four quarters of the circle, each about the centre of its corner's arc:
    // bottom-right (from 3 o'clock), bottom-left, top-left, top-right.
    const std::array<QPointF, 4> centres = {
        QPointF(rect.right() - r, rect.bottom() - r), QPointF(rect.left() + r, rect.bottom() - r),
        QPointF(rect.left() + r, rect.top() + r), QPointF(rect.right() - r, rect.top() + r)};
    constexpr int kQuarter = kRoundSteps / 4;
    QPolygonF polygon;
    for (int q = 0; q < 4; ++q)
        for (int k = 0; k <= kQuarter; ++k) {
            // k runs to kQuarter inclusive, so each arc has both its end points and the polygon 68
            // corners. The last one, index 3 * 16 + 16 = 64, wraps to 0.
            const QPointF& u = unit_circle()[std::size_t((q * kQuarter + k) % kRoundSteps)];
            polygon << centres[std::size_t(q)] + u * r;
        }
    return polygon;
}

// The shoelace sum, with the last corner joined to the first. The square (0,0), (1,0), (1,1),
// (0,1) gives 2; an empty polygon gives 0.
double twice_area(const QPolygonF& polygon) {
    double sum = 0;
    const qsizetype n = polygon.size();
    for (qsizetype k = 0; k < n; ++k) {
        const QPointF& a = polygon[k];
        const QPointF& b = polygon[(k + 1) % n];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum;
}

QPolygonF clockwise(QPolygonF polygon) {
    // A polygon of zero area has no direction and is returned as it came.
    if (twice_area(polygon) < 0)
        std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

void Path::cubic_to(QPointF c1, QPointF c2, QPointF to) {
    // A copy, because the loop appends to points_ and its last point moves on.
    const QPointF from = points_.last();
    // Starts at 1 since the start point is already stored. At k = 16, t is exactly 1 and s is 0,
    // so the curve ends on `to` and the next piece starts there.
    for (int k = 1; k <= kCubicSteps; ++k) {
        const double t = double(k) / kCubicSteps;
        const double s = 1 - t;
        points_ << from * (s * s * s) + c1 * (3 * s * s * t) + c2 * (3 * s * t * t) +
                       to * (t * t * t);
    }
}

} // namespace art
