// SPDX-License-Identifier: MIT
#include "hexshape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art {

namespace {

// How far the slanted edge sits from the top (and bottom) in picture column x of the
// left part (x = 0..14). The left point is one pixel high, column 14 is full height.
//
//   x:      0 ..... 14 15 ........ 43 44 ...... 58
//   rows:   u..50-u    0..50 (full)   25-u'..25+u'   with u' = u(x - 44)
//
// Where two columns overlap, the right part of one hex meets the left part of the next
// column's hex, which sits 26 pixels lower after an odd column and 25 pixels higher
// (26 lower less one row) after an even one. No single shape can fill the overlap
// exactly for both shifts; this one leaves no gap for either and paints one pixel per
// pixel column twice, the fewest possible, so the hex drawn later simply covers it.
int left_inset(int x) {
    const double half = (x + 0.5) / 14.75 * 25.5;
    const int u = int(std::lround(25.5 - half));
    return std::clamp(u, 0, 25);
}

const std::array<QPointF, 6> kCorners = {
    QPointF(14.5, 0.0),  QPointF(44.5, 0.0),  QPointF(59.0, 25.5),
    QPointF(44.5, 51.0), QPointF(14.5, 51.0), QPointF(0.0, 25.5),
};

QPointF unit(QPointF p) {
    const double len = std::sqrt(p.x() * p.x() + p.y() * p.y());
    return len > 0 ? p / len : p;
}

double dot(QPointF a, QPointF b) {
    return a.x() * b.x() + a.y() * b.y();
}

// Point where the line through `a` along `dir` meets the inner offset line of side s
// at depth d (the points p with dot(p - corner, n) = d).
QPointF meet_offset(QPointF a, QPointF dir, int s, double d) {
    const QPointF n = inward_normal(s);
    const double t = (d - dot(a - hex_corner(s - 1), n)) / dot(dir, n);
    return a + dir * t;
}

// The inner end of side s's band at the corner shared with side `other`.
QPointF band_end(int s, int other, QPointF corner, double d, bool carried) {
    if (!carried) {
        // Run into the corner, cut along the other side.
        const QPointF far = other == s % 6 + 1 ? hex_corner(other) : hex_corner(other - 1);
        return meet_offset(corner, unit(far - corner), s, d);
    }
    // Mitre: both inner offset lines meet on the corner's bisector.
    const QPointF bisector = unit(inward_normal(s) + inward_normal(other));
    return meet_offset(corner, bisector, s, d);
}

} // namespace

bool hex_contains(int x, int y) {
    if (x < 0 || x >= kHexW || y < 0 || y >= kHexH)
        return false;
    if (x < 15) {
        const int u = left_inset(x);
        return y >= u && y <= 50 - u;
    }
    if (x < 44)
        return true;
    const int u = left_inset(x - 44);
    return y >= 25 - u && y <= 25 + u;
}

bool hex_contains(int x, int y, int scale) {
    if (x < 0 || y < 0)
        return false;
    return hex_contains(x / scale, y / scale);
}

QImage ground_mask(int scale) {
    QImage mask(kHexW * scale, kHexH * scale, QImage::Format_RGB32);
    for (int y = 0; y < mask.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < mask.width(); ++x)
            line[x] = hex_contains(x, y, scale) ? 0xff000000u : 0xffffffffu;
    }
    return mask;
}

QPointF hex_corner(int k) {
    return kCorners[std::size_t(((k % 6) + 6) % 6)];
}

QPolygonF hex_polygon() {
    QPolygonF poly;
    for (int k = 0; k < 6; ++k)
        poly << hex_corner(k);
    return poly;
}

QPointF hex_centre() {
    return {29.5, 25.5};
}

QPointF side_reach(int s) {
    static const std::array<QPointF, 6> reach = {
        QPointF(0, -25.5), QPointF(22, -12.75), QPointF(22, 12.75),
        QPointF(0, 25.5),  QPointF(-22, 12.75), QPointF(-22, -12.75),
    };
    return reach[std::size_t(s - 1)];
}

QPointF inward_normal(int s) {
    const QPointF along = hex_corner(s) - hex_corner(s - 1);
    // Clockwise outline in y-down coordinates: the inside lies to the right.
    return unit(QPointF(-along.y(), along.x()));
}

QPolygonF side_band(int s, double d, bool carry_prev, bool carry_next) {
    const int prev = s == 1 ? 6 : s - 1;
    const int next = s == 6 ? 1 : s + 1;
    const QPointF a = hex_corner(s - 1);
    const QPointF b = hex_corner(s);
    QPolygonF band;
    band << a << b << band_end(s, next, b, d, carry_next) << band_end(s, prev, a, d, carry_prev);
    return band;
}

bool variant_carries_prev(int v) {
    return v == 1 || v == 3;
}

bool variant_carries_next(int v) {
    return v == 1 || v == 2;
}

} // namespace art
