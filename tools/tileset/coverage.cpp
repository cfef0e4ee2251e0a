// SPDX-License-Identifier: MIT
#include "coverage.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace art {

namespace {

using i64 = std::int64_t;

// Integer division rounded towards minus and plus infinity, for a positive divisor.
i64 floor_div(i64 a, i64 b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

i64 ceil_div(i64 a, i64 b) {
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// An edge between two snapped corners, pointing down; `winding` says whether the
// polygon ran down (+1) or up (-1) along it.
struct Edge {
    i64 x0, y0, x1, y1;
    int winding;
};

// Where a row of samples meets an edge: the first sample column at or right of it.
struct Crossing {
    i64 row;
    i64 column;
    int winding;
    bool operator<(const Crossing& o) const {
        return row != o.row ? row < o.row : column < o.column;
    }
};

i64 snap(double v) {
    return std::llround(v * kSnap);
}

} // namespace

Coverage::Coverage(QRect box) : box_(box), cells_(std::size_t(box.width()) * box.height()) {}

Coverage::Cell* Coverage::cell(int x, int y) {
    return &cells_[std::size_t(y - box_.top()) * box_.width() + (x - box_.left())];
}

const Coverage::Cell* Coverage::cell(int x, int y) const {
    return &cells_[std::size_t(y - box_.top()) * box_.width() + (x - box_.left())];
}

Coverage Coverage::of(const Outline& outline, QSize canvas, bool smooth, Qt::FillRule rule) {
    // 1. Snap every corner to 1/256 pixel; from here on all is integer arithmetic.
    std::vector<Edge> edges;
    i64 left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (const QPolygonF& polygon : outline) {
        const int n = int(polygon.size());
        for (int k = 0; k < n; ++k) {
            const QPointF a = polygon[k];
            const QPointF b = polygon[(k + 1) % n];
            const i64 ax = snap(a.x()), ay = snap(a.y()), bx = snap(b.x()), by = snap(b.y());
            if (!any) {
                left = right = ax;
                top = bottom = ay;
                any = true;
            }
            left = std::min(left, ax), right = std::max(right, ax);
            top = std::min(top, ay), bottom = std::max(bottom, ay);
            if (ay == by)
                continue; // a level edge crosses no row of samples
            if (ay < by)
                edges.push_back({ax, ay, bx, by, 1});
            else
                edges.push_back({bx, by, ax, ay, -1});
        }
    }
    const QRect box =
        QRect(QPoint(int(floor_div(left, kSnap)), int(floor_div(top, kSnap))),
              QPoint(int(ceil_div(right, kSnap)) - 1, int(ceil_div(bottom, kSnap)) - 1))
            .intersected(QRect(QPoint(0, 0), canvas));
    if (!any || box.isEmpty())
        return {};
    Coverage cover(box);

    // 2. Sample rows and columns lie `pitch` snap units apart, the first half a pitch in:
    //    16 a pixel when smooth, one at the pixel centre when sharp.
    const i64 per_pixel = smooth ? kSamples : 1;
    const i64 pitch = kSnap / per_pixel;
    const i64 half = pitch / 2;
    const i64 first_row = box.top() * per_pixel;
    const i64 end_row = (i64(box.bottom()) + 1) * per_pixel;

    // 3. Each edge crosses the sample rows whose centre Y satisfies y0 <= Y < y1. There it
    //    lies at x = x0 + (Y - y0) (x1 - x0) / (y1 - y0); the samples at or right of that
    //    are the columns i with i * pitch + half >= x, the least of them found by exact
    //    integer division.
    std::vector<Crossing> crossings;
    for (const Edge& e : edges) {
        const i64 dy = e.y1 - e.y0;
        const i64 from = std::max(first_row, ceil_div(e.y0 - half, pitch));
        const i64 to = std::min(end_row, ceil_div(e.y1 - half, pitch));
        for (i64 row = from; row < to; ++row) {
            const i64 y = row * pitch + half;
            const i64 num = (e.x0 - half) * dy + (y - e.y0) * (e.x1 - e.x0);
            crossings.push_back({row, ceil_div(num, pitch * dy), e.winding});
        }
    }
    std::sort(crossings.begin(), crossings.end());

    // 4. Along each row, the samples from a crossing where the winding becomes an inside
    //    one (non-zero, or odd) up to the crossing where it stops being one are inside.
    const auto inside = [rule](int winding) {
        return rule == Qt::WindingFill ? winding != 0 : (winding & 1) != 0;
    };
    const i64 first_column = box.left() * per_pixel;
    const i64 end_column = (i64(box.right()) + 1) * per_pixel;
    int winding = 0;
    i64 start = 0;
    for (std::size_t k = 0; k < crossings.size(); ++k) {
        const Crossing& c = crossings[k];
        if (k == 0 || crossings[k - 1].row != c.row)
            winding = 0;
        const bool was_inside = inside(winding);
        winding += c.winding;
        if (!was_inside && inside(winding))
            start = c.column;
        if (was_inside && !inside(winding)) {
            const i64 a = std::max(start, first_column);
            const i64 b = std::min(c.column, end_column);
            if (a < b)
                cover.set_span(int(c.row), int(a), int(b), smooth);
        }
    }
    return cover;
}

void Coverage::set_span(int sample_row, int first, int end, bool smooth) {
    if (!smooth) {
        // One sample a pixel: it stands for the whole pixel.
        for (int x = first; x < end; ++x)
            cell(x, sample_row)->fill(0xffff);
        return;
    }
    const int y = sample_row / kSamples;
    const int bit_row = sample_row % kSamples;
    for (int x = first / kSamples; x <= (end - 1) / kSamples; ++x) {
        const int lo = std::max(first, x * kSamples) - x * kSamples;
        const int hi = std::min(end, (x + 1) * kSamples) - x * kSamples;
        const unsigned bits = ((1u << hi) - 1u) & ~((1u << lo) - 1u);
        (*cell(x, y))[std::size_t(bit_row)] |= std::uint16_t(bits);
    }
}

int Coverage::count(int x, int y) const {
    if (!box_.contains(x, y))
        return 0;
    int n = 0;
    for (const std::uint16_t bits : *cell(x, y))
        n += std::popcount(bits);
    return n;
}

void Coverage::intersect(const Coverage& other) {
    Coverage out(box_.intersected(other.box_));
    for (int y = out.box_.top(); y <= out.box_.bottom(); ++y)
        for (int x = out.box_.left(); x <= out.box_.right(); ++x) {
            Cell& c = *out.cell(x, y);
            const Cell& a = *cell(x, y);
            const Cell& b = *other.cell(x, y);
            for (int r = 0; r < kSamples; ++r)
                c[std::size_t(r)] = a[std::size_t(r)] & b[std::size_t(r)];
        }
    *this = std::move(out);
}

void Coverage::subtract(const Coverage& other) {
    const QRect both = box_.intersected(other.box_);
    for (int y = both.top(); y <= both.bottom(); ++y)
        for (int x = both.left(); x <= both.right(); ++x) {
            Cell& c = *cell(x, y);
            const Cell& b = *other.cell(x, y);
            for (int r = 0; r < kSamples; ++r)
                c[std::size_t(r)] &= std::uint16_t(~b[std::size_t(r)]);
        }
}

} // namespace art
