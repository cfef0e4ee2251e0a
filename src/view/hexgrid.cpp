// SPDX-License-Identifier: MIT
#include "view/hexgrid.h"

#include "model/hexgeometry.h"
#include "tileset/tilesetrecords.h"

#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace qor {

namespace {

/// Which pixels of a w by h picture belong to a shape.
struct Shape {
    int w = 0, h = 0;
    std::vector<std::uint8_t> in;
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < w && y < h && in[std::size_t(y * w + x)] != 0;
    }
};

/// The black pixels of a mask (dark grey counts as black, as for the hit test).
Shape shape_of(const QImage& mask) {
    const QImage rgb = mask.convertToFormat(QImage::Format_RGB32);
    Shape shape{rgb.width(), rgb.height(), {}};
    shape.in.resize(std::size_t(shape.w) * std::size_t(shape.h));
    for (int y = 0; y < shape.h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < shape.w; ++x)
            shape.in[std::size_t(y * shape.w + x)] = qGray(line[x]) < 128;
    }
    return shape;
}

/// The outlines of a shape, each a closed list of pixel corners with the shape on the
/// right-hand side (clockwise on screen), without repeating the first corner, with a
/// corner wherever the outline turns.
///
/// Every pixel of the shape gives one unit edge for each side that borders a pixel not
/// in the shape:
///
///     (x,y) ---top---> (x+1,y)
///       ^                 |
///     left   pixel      right
///       |                 v
///     (x,y+1) <-bottom- (x+1,y+1)
///
/// Edges are chained end to start. Where two pixels touch only at a corner, the corner
/// starts two edges; turning right there keeps the two pixels in separate outlines.
std::vector<QPolygon> outline_loops(const Shape& shape) {
    const int pw = shape.w + 1; // corners per row
    struct Edge {
        QPoint from, to;
        bool used = false;
    };
    std::vector<Edge> edges;
    std::vector<std::array<int, 2>> starting(std::size_t(pw) * std::size_t(shape.h + 1), {-1, -1});
    auto add = [&](QPoint from, QPoint to) {
        auto& slot = starting[std::size_t(from.y() * pw + from.x())];
        slot[slot[0] < 0 ? 0 : 1] = int(edges.size());
        edges.push_back({from, to});
    };
    for (int y = 0; y < shape.h; ++y)
        for (int x = 0; x < shape.w; ++x) {
            if (!shape.at(x, y))
                continue;
            if (!shape.at(x, y - 1))
                add({x, y}, {x + 1, y});
            if (!shape.at(x + 1, y))
                add({x + 1, y}, {x + 1, y + 1});
            if (!shape.at(x, y + 1))
                add({x + 1, y + 1}, {x, y + 1});
            if (!shape.at(x - 1, y))
                add({x, y + 1}, {x, y});
        }

    // The cross product of the arriving and the leaving direction is positive for a
    // right turn on screen (y down).
    auto turn = [](QPoint in, QPoint out) { return in.x() * out.y() - in.y() * out.x(); };
    std::vector<QPolygon> loops;
    for (std::size_t first = 0; first < edges.size(); ++first) {
        if (edges[first].used)
            continue;
        QPolygon loop;
        std::size_t e = first;
        while (!edges[e].used) {
            edges[e].used = true;
            const QPoint dir = edges[e].to - edges[e].from;
            loop.append(edges[e].from);
            // Go on with an edge not yet walked, turning right where there is a choice.
            int pick = -1;
            for (const int k : starting[std::size_t(edges[e].to.y() * pw + edges[e].to.x())]) {
                if (k < 0 || edges[std::size_t(k)].used)
                    continue;
                const Edge& next = edges[std::size_t(k)];
                if (pick < 0 || turn(dir, next.to - next.from) > 0)
                    pick = k;
            }
            if (pick < 0)
                break;
            e = std::size_t(pick);
        }
        // Keep only the corners where the outline turns.
        QPolygon corners;
        const int n = int(loop.size());
        for (int i = 0; i < n; ++i) {
            const QPoint prev = loop.at((i + n - 1) % n), here = loop.at(i),
                         next = loop.at((i + 1) % n);
            if (turn(here - prev, next - here) != 0)
                corners.append(here);
        }
        loops.push_back(corners);
    }
    return loops;
}

/// The number of unit edges along a closed outline.
int perimeter(const QPolygon& loop) {
    int length = 0;
    for (int i = 0; i < loop.size(); ++i)
        length += (loop.at((i + 1) % loop.size()) - loop.at(i)).manhattanLength();
    return length;
}

/// The outlines of one hex's ground shape as seen, and the pixels its grid lines cover.
struct GridShape {
    std::vector<QPolygon> loops;
    std::vector<QPoint> pixels; ///< the pixels its lines cover, relative to its picture
};

/// The hexes drawn after a hex whose pictures may overlap its own: the next in its
/// column and three in the next column, as column and row steps.
constexpr std::array<std::pair<int, int>, 4> kLaterSteps = {{{0, 1}, {1, -1}, {1, 0}, {1, 1}}};

/// A hex's later neighbours that exist and overlap its picture, one bit each, and its
/// column parity: the ground shape as seen depends on nothing else.
int variant_of(const MapScene& s, int col, int row) {
    int variant = col % 2 == 0 ? 1 << kLaterSteps.size() : 0;
    const QRect own = hex_picture_rect(col, row);
    for (std::size_t i = 0; i < kLaterSteps.size(); ++i) {
        const int c = col + kLaterSteps[i].first, r = row + kLaterSteps[i].second;
        if (c >= 1 && r >= 1 && c <= s.map_width() && r <= s.map_height() &&
            hex_picture_rect(c, r).intersects(own))
            variant |= 1 << i;
    }
    return variant;
}

/// The ground shape of a hex of the given variant as seen: its mask's black pixels less
/// those that its later neighbours' grounds cover.
std::shared_ptr<const GridShape> make_grid_shape(const Shape& mask, int variant) {
    const bool even = (variant >> kLaterSteps.size()) & 1;
    // A hex of the same parity, well inside any map, to measure the neighbours' offsets.
    const int col = even ? 2 : 1, row = 2;
    const QPoint own = hex_picture_rect(col, row).topLeft();
    Shape seen = mask;
    for (std::size_t i = 0; i < kLaterSteps.size(); ++i) {
        if (!((variant >> i) & 1))
            continue;
        const QPoint offset =
            hex_picture_rect(col + kLaterSteps[i].first, row + kLaterSteps[i].second).topLeft() -
            own;
        for (int y = 0; y < seen.h; ++y)
            for (int x = 0; x < seen.w; ++x)
                if (mask.at(x - offset.x(), y - offset.y()))
                    seen.in[std::size_t(y * seen.w + x)] = 0;
    }
    auto grid = std::make_shared<GridShape>();
    grid->loops = outline_loops(seen);
    // A pixel is on the grid where being in the shape changes from the pixel left of it
    // or above it: right of a vertical edge, below a horizontal one. The lines reach
    // one pixel beyond the picture on the right and at the bottom.
    for (int y = 0; y <= seen.h; ++y)
        for (int x = 0; x <= seen.w; ++x) {
            const bool in = seen.at(x, y);
            if (in != seen.at(x - 1, y) || in != seen.at(x, y - 1))
                grid->pixels.emplace_back(x, y);
        }
    return grid;
}

/// The grid shapes of one ground mask, made when first needed and kept until another
/// mask is asked for. Composing threads ask at the same time, hence the lock.
class GridShapes {
public:
    std::shared_ptr<const GridShape> get(const QImage& ground_mask, int variant) {
        std::lock_guard lock(mutex_);
        if (ground_mask.cacheKey() != key_ || mask_.w == 0) {
            key_ = ground_mask.cacheKey();
            mask_ = shape_of(ground_mask);
            shapes_.clear();
        }
        auto& slot = shapes_[variant];
        if (!slot)
            slot = make_grid_shape(mask_, variant);
        return slot;
    }

private:
    std::mutex mutex_;
    qint64 key_ = 0;
    Shape mask_;
    std::map<int, std::shared_ptr<const GridShape>> shapes_;
};

GridShapes& grid_shapes() {
    static GridShapes shapes;
    return shapes;
}

/// Calls `visit(col, row, shape)` for every hex whose picture meets `area`, in drawing
/// order.
template <typename Visit> void for_each_hex(const MapScene& s, const QRect& area, Visit visit) {
    if (s.tiles.ground_mask.isNull())
        return;
    // The few shapes of this call, looked up once each rather than once a hex.
    std::array<std::shared_ptr<const GridShape>, 2 << kLaterSteps.size()> shapes;
    const HexRange range = visible_range(area, s.map_width(), s.map_height());
    for (int col = range.first_col; col <= range.last_col; ++col)
        for (int row = range.first_row; row <= range.last_row; ++row) {
            if (!hex_picture_rect(col, row).intersects(area))
                continue;
            const int variant = variant_of(s, col, row);
            auto& shape = shapes[std::size_t(variant)];
            if (!shape)
                shape = grid_shapes().get(s.tiles.ground_mask, variant);
            visit(col, row, *shape);
        }
}

} // namespace

QColor hex_grid_colour() {
    return QColor(0, 0, 0, 150);
}

QPolygonF hex_outline(const QImage& ground_mask) {
    const std::vector<QPolygon> loops = outline_loops(shape_of(ground_mask));
    const QPolygon* longest = nullptr;
    for (const QPolygon& loop : loops)
        if (!longest || perimeter(loop) > perimeter(*longest))
            longest = &loop;
    return longest ? QPolygonF(*longest) : QPolygonF();
}

void draw_hex_grid(QPainter& painter, const MapScene& s, const QRectF& area, qreal pen_width) {
    QPainterPath path;
    // A line on a picture's edge reaches half a pen beyond it.
    const qreal reach = pen_width / 2 + 1;
    const QRect wanted = area.adjusted(-reach, -reach, reach, reach).toAlignedRect();
    for_each_hex(s, wanted, [&](int col, int row, const GridShape& shape) {
        const QPoint at = hex_picture_rect(col, row).topLeft();
        for (const QPolygon& loop : shape.loops) {
            path.addPolygon(QPolygonF(loop.translated(at)));
            path.closeSubpath();
        }
    });
    if (path.isEmpty())
        return;
    // The stroke as one shape, filled once: where outlines meet or run together each
    // pixel is covered once, never blended twice.
    QPainterPathStroker stroker;
    stroker.setWidth(pen_width);
    stroker.setCapStyle(Qt::SquareCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    QPainterPath stroke = stroker.createStroke(path);
    stroke.setFillRule(Qt::WindingFill);
    painter.fillPath(stroke, hex_grid_colour());
}

void draw_hex_grid_pixels(QImage& target, QPoint origin, const MapScene& s) {
    if (target.isNull() || target.format() != QImage::Format_RGB32)
        return;
    const int w = target.width(), h = target.height();
    // Mark first, darken after: a pixel on a shared edge is darkened once.
    std::vector<std::uint8_t> marked(std::size_t(w) * std::size_t(h), 0);
    std::vector<std::size_t> pixels;
    // A hex's lines reach one pixel right of and below its picture.
    const QRect wanted(origin - QPoint(1, 1), QSize(w + 1, h + 1));
    for_each_hex(s, wanted, [&](int col, int row, const GridShape& shape) {
        const QPoint at = hex_picture_rect(col, row).topLeft() - origin;
        for (const QPoint& p : shape.pixels) {
            const int x = at.x() + p.x(), y = at.y() + p.y();
            if (x < 0 || y < 0 || x >= w || y >= h)
                continue;
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            if (!marked[i]) {
                marked[i] = 1;
                pixels.push_back(i);
            }
        }
    });
    if (pixels.empty())
        return;
    const QColor colour = hex_grid_colour();
    const int a = colour.alpha(), keep = 255 - a;
    const int r = colour.red() * a, g = colour.green() * a, b = colour.blue() * a;
    auto* bits = reinterpret_cast<QRgb*>(target.bits());
    const std::size_t stride = std::size_t(target.bytesPerLine()) / sizeof(QRgb);
    for (const std::size_t i : pixels) {
        QRgb& c = bits[i / std::size_t(w) * stride + i % std::size_t(w)];
        c = qRgb((qRed(c) * keep + r + 127) / 255, (qGreen(c) * keep + g + 127) / 255,
                 (qBlue(c) * keep + b + 127) / 255);
    }
}

} // namespace qor
