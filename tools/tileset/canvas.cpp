// SPDX-License-Identifier: MIT
#include "canvas.h"

#include "stroke.h"
#include "trig.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// x / 255 rounded to the nearest integer, for 0 <= x <= 255 * 255.
unsigned div255(unsigned x) {
    return (x + 127) / 255;
}

} // namespace

Canvas::Canvas(int w, int h, int scale)
    : size_(w * scale, h * scale), scale_(scale),
      pixels_(std::size_t(size_.width()) * size_.height(), 0u) {
    state_.placement = {double(scale), 0, 0, double(scale), 0, 0};
}

Canvas::Canvas(const QImage& picture, int scale)
    : size_(picture.size()), scale_(scale), pixels_(std::size_t(size_.width()) * size_.height()) {
    state_.placement = {double(scale), 0, 0, double(scale), 0, 0};
    for (int y = 0; y < size_.height(); ++y)
        for (int x = 0; x < size_.width(); ++x)
            pixels_[std::size_t(y) * size_.width() + x] = picture.pixel(x, y) | 0xff000000u;
}

void Canvas::set_clip(const QPolygonF& polygon) {
    state_.clip = std::make_shared<const Coverage>(cover({polygon}));
}

void Canvas::save() {
    saved_.push_back(state_);
}

void Canvas::restore() {
    if (saved_.empty())
        return;
    state_ = saved_.back();
    saved_.pop_back();
}

void Canvas::translate(QPointF by) {
    Placement& m = state_.placement;
    m.dx += m.xx * by.x() + m.xy * by.y();
    m.dy += m.yx * by.x() + m.yy * by.y();
}

void Canvas::rotate(double radians) {
    // Clockwise on the screen for a positive angle, as QPainter::rotate.
    Placement& m = state_.placement;
    const double c = cosine(radians);
    const double s = sine(radians);
    const Placement r = m;
    m.xx = r.xx * c + r.xy * s;
    m.yx = r.yx * c + r.yy * s;
    m.xy = r.xy * c - r.xx * s;
    m.yy = r.yy * c - r.yx * s;
}

Coverage Canvas::cover(const Outline& outline, Qt::FillRule rule) const {
    Outline placed;
    placed.reserve(outline.size());
    for (const QPolygonF& polygon : outline) {
        QPolygonF p;
        p.reserve(polygon.size());
        for (const QPointF& point : polygon)
            p << state_.placement.map(point);
        placed.push_back(std::move(p));
    }
    return Coverage::of(placed, size_, state_.smooth, rule);
}

void Canvas::paint(Coverage coverage, const QColor& colour) {
    if (state_.clip)
        coverage.intersect(*state_.clip);
    const QRect box = coverage.box();
    const unsigned alpha = unsigned(colour.alpha());
    const unsigned red = unsigned(colour.red());
    const unsigned green = unsigned(colour.green());
    const unsigned blue = unsigned(colour.blue());
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const int n = coverage.count(x, y);
            if (n == 0)
                continue;
            // Source over: d = s a + d (1 - a), with a the colour's alpha times the
            // covered share, every channel of d premultiplied.
            const unsigned a = (alpha * unsigned(n) + kFullCover / 2) / kFullCover;
            QRgb& d = pixels_[std::size_t(y) * size_.width() + x];
            const auto mix = [a](unsigned source, unsigned dest) {
                return div255(source * a + dest * (255 - a));
            };
            d = qRgba(int(mix(red, unsigned(qRed(d)))), int(mix(green, unsigned(qGreen(d)))),
                      int(mix(blue, unsigned(qBlue(d)))), int(mix(255, unsigned(qAlpha(d)))));
        }
}

void Canvas::fill_and_outline(const QPolygonF& polygon) {
    if (state_.brush.style() != Qt::NoBrush)
        paint(cover({polygon}), state_.brush.color());
    if (state_.pen.style() != Qt::NoPen)
        paint(cover(stroke_outline(polygon, true, state_.pen)), state_.pen.color());
}

void Canvas::draw_polygon(const QPolygonF& polygon) {
    fill_and_outline(polygon);
}

void Canvas::draw_ellipse(QPointF centre, double rx, double ry) {
    fill_and_outline(ellipse_polygon(centre, rx, ry));
}

void Canvas::draw_rect(const QRectF& rect) {
    fill_and_outline(rect_polygon(rect));
}

void Canvas::draw_rounded_rect(const QRectF& rect, double radius) {
    fill_and_outline(rounded_rect_polygon(rect, radius));
}

void Canvas::draw_line(QPointF from, QPointF to) {
    if (state_.pen.style() == Qt::NoPen)
        return;
    // A line at most one pixel wide is as wide as its pen along the nearer axis, across
    // the line only that times the cosine of its slant: how QPainter draws thin lines,
    // which keeps slanted hairlines as light as the art was made with.
    const Placement& m = state_.placement;
    const QPointF d(m.xx * (to.x() - from.x()) + m.xy * (to.y() - from.y()),
                    m.yx * (to.x() - from.x()) + m.yy * (to.y() - from.y()));
    const double length = std::sqrt(d.x() * d.x() + d.y() * d.y());
    const double pixels = std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
    QPen pen = state_.pen;
    if (length > 0 && pen.widthF() * pixels <= 1)
        pen.setWidthF(pen.widthF() * std::max(std::abs(d.x()), std::abs(d.y())) / length);
    paint(cover(stroke_outline(QPolygonF({from, to}), false, pen)), pen.color());
}

void Canvas::draw_path(const Path& path) {
    if (state_.pen.style() != Qt::NoPen)
        paint(cover(stroke_outline(path.points(), false, state_.pen)), state_.pen.color());
}

void Canvas::draw_outline(const Outline& polygons, Qt::FillRule rule) {
    if (state_.brush.style() != Qt::NoBrush)
        paint(cover(polygons, rule), state_.brush.color());
    if (state_.pen.style() == Qt::NoPen)
        return;
    // Every polygon's outline, painted as one shape so that crossings are not painted
    // twice: the pieces all run clockwise, so together they fill their union.
    Outline outlines;
    for (const QPolygonF& polygon : polygons)
        for (QPolygonF& piece : stroke_outline(polygon, true, state_.pen))
            outlines.push_back(std::move(piece));
    paint(cover(outlines), state_.pen.color());
}

QImage Canvas::straight() const {
    QImage out(size_, QImage::Format_ARGB32);
    for (int y = 0; y < size_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size_.width(); ++x) {
            const QRgb p = pixels_[std::size_t(y) * size_.width() + x];
            const unsigned a = unsigned(qAlpha(p));
            // c = c' 255 / a, rounded: the colour before it was multiplied by its alpha.
            const auto unmix = [a](int c) {
                return a == 0 ? 0 : int(std::min(255u, (unsigned(c) * 255 + a / 2) / a));
            };
            line[x] = qRgba(unmix(qRed(p)), unmix(qGreen(p)), unmix(qBlue(p)), int(a));
        }
    }
    return out;
}

QImage Canvas::over_black() const {
    QImage out(size_, QImage::Format_RGB32);
    for (int y = 0; y < size_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size_.width(); ++x)
            line[x] = pixels_[std::size_t(y) * size_.width() + x] | 0xff000000u;
    }
    return out;
}

} // namespace art
