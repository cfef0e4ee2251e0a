// SPDX-License-Identifier: MIT
#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>

/// The curved shapes of the art as polygons, in the drawing's own units.
///
/// Curves are cut into a fixed number of straight pieces (no adaptive subdivision, no
/// library trigonometry), so a shape always becomes the same polygon. Every closed
/// polygon made here runs clockwise on the screen (y pointing down).
namespace art {

/// Corners of the polygon that stands for a full circle or ellipse.
inline constexpr int kRoundSteps = 64;
/// Straight pieces a cubic curve is cut into.
inline constexpr int kCubicSteps = 16;

QPolygonF ellipse_polygon(QPointF centre, double rx, double ry);
QPolygonF rect_polygon(const QRectF& rect);
/// A rectangle with its corners rounded to quarter circles of `radius`.
QPolygonF rounded_rect_polygon(const QRectF& rect, double radius);

/// Twice the signed area, positive for a clockwise polygon on the screen.
double twice_area(const QPolygonF& polygon);
/// The polygon turned to run clockwise.
QPolygonF clockwise(QPolygonF polygon);

/// An open line of straight and cubic pieces, cut into straight pieces as it is built.
class Path {
public:
    explicit Path(QPointF start) { points_ << start; }
    void line_to(QPointF to) { points_ << to; }
    void cubic_to(QPointF c1, QPointF c2, QPointF to);
    const QPolygonF& points() const { return points_; }

private:
    QPolygonF points_;
};

} // namespace art
