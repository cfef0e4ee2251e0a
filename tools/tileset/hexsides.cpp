// SPDX-License-Identifier: MIT
#include "hexsides.h"

#include "hexshape.h"

#include <cmath>
#include <vector>

namespace art {

namespace {

// Every hexside is a shape centred on its edge, and each hex draws the part of it inside
// its own hexagon. Both hexes place the shape in the frame of the hex for which the edge
// is side 1, 2 or 3 (the other turns it end for end), so stones, posts and ripples lie
// at the same map places in both halves.
//
// Joins, at a corner of a hex where the next side holds the same set:
//
//        \  next side           the piece ends on the corner's bisector and the next
//         \      .              side's piece begins there: a mitre, no gap, no blob.
//          \   .  bisector
//   ________\.________          Where the next side holds another set or none, the piece
//     this side                 runs on into the corner up to the next side (the hexagon
//                               clips it). A line that bends at the corner through the
// neighbour then meets the piece of the third hex exactly on their shared side: the
// outer corner of the bend is mitred too. At the map's border the hexagon cuts the
// line off along the map's outline.

/// How far past the ends of its edge a shape runs on: more than any shape is wide.
constexpr double kRunOn = 6.0;

/// Drawing in an edge's frame.
class EdgePainter {
public:
    EdgePainter(Canvas& p, const EdgeFrame& f) : p_(p), f_(f) {}

    double length() const { return f_.length; }
    double mid() const { return f_.length / 2; }

    /// The quadrilateral between t0 and t1 along, d0 and d1 across.
    void band(double t0, double t1, double d0, double d1, const QColor& c) {
        QPolygonF q;
        q << f_.at(t0, d0) << f_.at(t1, d0) << f_.at(t1, d1) << f_.at(t0, d1);
        p_.set_pen(Qt::NoPen);
        p_.set_brush(c);
        p_.draw_polygon(clockwise(q));
    }
    /// A band along the whole edge and past its ends.
    void along(double d0, double d1, const QColor& c) {
        band(-kRunOn, f_.length + kRunOn, d0, d1, c);
    }
    void disc(double t, double d, double r, const QColor& c, QPointF shift = {}) {
        p_.set_pen(Qt::NoPen);
        p_.set_brush(c);
        p_.draw_ellipse(f_.at(t, d) + shift, r, r);
    }
    void triangle(QPointF a, QPointF b, QPointF c, const QColor& colour, const QColor& rim,
                  double rim_width) {
        QPolygonF q;
        q << f_.at(a.x(), a.y()) << f_.at(b.x(), b.y()) << f_.at(c.x(), c.y());
        p_.set_pen(QPen(rim, rim_width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p_.set_brush(colour);
        p_.draw_polygon(clockwise(q));
    }
    /// Whole steps k with first + k * step within the edge run on at both ends.
    template <typename Each> void steps(double first, double step, Each each) const {
        const int k0 = int(std::floor((-kRunOn - first) / step));
        for (int k = k0; first + k * step <= f_.length + kRunOn; ++k)
            each(k, first + k * step);
    }

private:
    Canvas& p_;
    const EdgeFrame& f_;
};

/// A row of leafy bushes along the edge: dark outlines first, so that they merge into
/// one mass, then the leaves and a light top on each.
void foliage(EdgePainter& e, double spacing, double radius, double wander, int seed,
             const QColor& dark, const QColor& leaf, const QColor& light) {
    struct Bush {
        double t, d, r;
        bool lighter;
    };
    std::vector<Bush> bushes;
    e.steps(0.5 * spacing, spacing, [&](int k, double t) {
        bushes.push_back({t + (hash01(k, 3, seed) - 0.5) * 0.5 * spacing,
                          (hash01(k, 1, seed) - 0.5) * 2 * wander,
                          radius * (0.85 + 0.3 * hash01(k, 2, seed)), hash01(k, 4, seed) < 0.5});
    });
    for (const Bush& b : bushes)
        e.disc(b.t, b.d, b.r + 0.45, dark);
    for (const Bush& b : bushes)
        e.disc(b.t, b.d, b.r, b.lighter ? tint(leaf, 0.08) : leaf);
    // The light falls from the top left of the map, the same for both halves.
    for (const Bush& b : bushes)
        e.disc(b.t, b.d, b.r * 0.42, light, QPointF(-0.35, -0.45) * b.r);
}

void draw_wall(EdgePainter& e) {
    e.along(-2.3, 2.3, QColor(62, 58, 54));
    // Two courses of stones, the joints of one between those of the other.
    const double block = 2.8;
    const double joint = 0.4;
    for (int course = 0; course < 2; ++course) {
        const double d0 = course == 0 ? 0.15 : -1.75;
        e.steps(course == 0 ? 0.0 : block / 2, block, [&](int k, double t) {
            const int grey = 160 + int(hash01(k, course, 17) * 44);
            e.band(t + joint / 2, t + block - joint / 2, d0, d0 + 1.6,
                   QColor(grey + 4, grey, grey - 10));
        });
    }
}

void draw_hedge(EdgePainter& e) {
    foliage(e, 2.1, 2.35, 0.4, 23, QColor(28, 62, 24), QColor(50, 108, 42), QColor(92, 148, 66));
}

void draw_bocage(EdgePainter& e) {
    // The earth bank, then a hedge along its top.
    e.along(-3.7, 3.7, QColor(104, 78, 46));
    e.along(-3.0, 3.0, QColor(164, 130, 84));
    foliage(e, 1.9, 1.8, 0.3, 29, QColor(26, 56, 22), QColor(44, 94, 36), QColor(84, 134, 58));
}

void draw_fence(EdgePainter& e) {
    // Two pixels wide, so that the rail stays unbroken on the slanted sides, where the
    // halves of an edge lie up to half a pixel apart.
    e.along(-1.05, 1.05, QColor(128, 88, 48));
    // Posts at a sixth, a half and five sixths: ten units apart, also across a corner.
    for (const double f : {1.0 / 6, 0.5, 5.0 / 6}) {
        const double t = e.length() * f;
        e.band(t - 1.15, t + 1.15, -1.15, 1.15, QColor(66, 42, 22));
        e.band(t - 0.55, t + 0.55, -0.55, 0.55, QColor(110, 74, 40));
    }
}

void draw_cliff(EdgePainter& e, int low_side) {
    e.along(-2.0, 2.0, QColor(134, 126, 114));
    e.along(-1.2, 1.2, QColor(52, 46, 42));
    if (low_side == 0)
        return;
    // Hachures on the lower side: wedges falling away from the face, long and short.
    const double s = low_side;
    int k = 0;
    for (double t = 1.4; t < e.length() - 0.6; t += 2.3, ++k) {
        const double len = (k % 2 ? 3.4 : 5.6) + hash01(k, 5, 41) * 0.8;
        e.triangle({t - 0.95, s * 1.0}, {t + 0.95, s * 1.0}, {t, s * (1.0 + len)},
                   QColor(104, 94, 84), QColor(62, 56, 50), 0.35);
    }
}

void draw_crest(EdgePainter& e) {
    // Ticks falling away on both sides in turn, then the line of the crest over them.
    e.steps(1.5, 3.0, [&](int k, double t) {
        const double s = k % 2 == 0 ? 1 : -1;
        e.triangle({t - 0.8, s * 0.2}, {t + 0.8, s * 0.2}, {t, s * 3.2}, QColor(150, 94, 44),
                   QColor(150, 94, 44), 0.2);
    });
    e.along(-1.05, 1.05, QColor(112, 64, 26));
}

void draw_stream(EdgePainter& e) {
    e.along(-1.95, 1.95, QColor(46, 98, 160));
    e.along(-1.4, 1.4, QColor(84, 148, 214));
}

void draw_river(EdgePainter& e) {
    e.along(-4.3, 4.3, QColor(40, 84, 140));
    e.along(-3.6, 3.6, QColor(64, 124, 198));
    // Ripples, staggered on either side of the middle.
    const QColor ripple(112, 166, 224);
    e.steps(1.0, 6.0, [&](int, double t) { e.band(t, t + 3.0, 1.3, 1.75, ripple); });
    e.steps(4.0, 6.0, [&](int, double t) { e.band(t, t + 3.0, -1.75, -1.3, ripple); });
}

void draw_bridge(EdgePainter& e) {
    draw_stream(e);
    // The deck crosses the water at the middle of the edge between its parapets, planks
    // along the edge, the abutments on the banks.
    const double m = e.mid();
    e.band(m - 4.2, m + 4.2, -7.0, -5.4, QColor(96, 90, 82));
    e.band(m - 4.2, m + 4.2, 5.4, 7.0, QColor(96, 90, 82));
    e.band(m - 3.2, m + 3.2, -6.6, 6.6, QColor(48, 44, 40));
    e.band(m - 2.3, m + 2.3, -6.6, 6.6, QColor(176, 150, 112));
    for (double d = -5.25; d <= 5.3; d += 1.5)
        e.band(m - 2.3, m + 2.3, d - 0.14, d + 0.14, QColor(130, 104, 72));
}

void draw_ford(EdgePainter& e) {
    draw_stream(e);
    // A track through shallow water across the middle of the edge, stones to step on.
    const double m = e.mid();
    e.band(m - 3.4, m + 3.4, -5.2, 5.2, QColor(186, 156, 104));
    e.band(m - 3.4, m + 3.4, -1.9, 1.9, QColor(144, 192, 232));
    for (const double t : {-2.0, 0.0, 2.0})
        e.disc(m + t, t == 0.0 ? 0.6 : -0.6, 0.75, QColor(120, 112, 100));
}

/// Clears the pixels of `tile` on the far side of the bisector of hex corner k (between
/// sides k and k + 1): the piece of side k keeps the side of the line its edge lies on,
/// the piece of side k + 1 the other, so the two share every pixel out between them.
void cut_at_bisector(Tile& tile, int k, bool piece_before, int scale) {
    const QPointF corner = hex_corner(k);
    const QPointF bisector = inward_normal(k) + inward_normal(k + 1);
    const auto side_of = [&](QPointF p) {
        const QPointF r = p - corner;
        return bisector.x() * r.y() - bisector.y() * r.x();
    };
    const bool before_positive = side_of(hex_corner(k - 1)) > 0;
    for (int y = 0; y < tile.picture.height(); ++y) {
        auto* pic = reinterpret_cast<QRgb*>(tile.picture.scanLine(y));
        auto* msk = reinterpret_cast<QRgb*>(tile.mask.scanLine(y));
        for (int x = 0; x < tile.picture.width(); ++x) {
            const double f = side_of(QPointF((x + 0.5) / scale, (y + 0.5) / scale));
            // On the line itself the pixel goes to the piece before the corner.
            const bool before = f == 0 || (f > 0) == before_positive;
            if (before != piece_before) {
                pic[x] = 0xff000000u;
                msk[x] = 0xffffffffu;
            }
        }
    }
}

} // namespace

void draw_hexside(Canvas& p, Hexside kind, const EdgeFrame& frame, int low_side) {
    EdgePainter e(p, frame);
    switch (kind) {
    case Hexside::Wall:
        return draw_wall(e);
    case Hexside::Hedge:
        return draw_hedge(e);
    case Hexside::Bocage:
        return draw_bocage(e);
    case Hexside::Fence:
        return draw_fence(e);
    case Hexside::Cliff:
        return draw_cliff(e, low_side);
    case Hexside::Crest:
        return draw_crest(e);
    case Hexside::Stream:
        return draw_stream(e);
    case Hexside::River:
        return draw_river(e);
    case Hexside::Bridge:
        return draw_bridge(e);
    case Hexside::Ford:
        return draw_ford(e);
    }
}

Tile hexside_piece(Hexside kind, int side, int variant, bool low, int scale) {
    const QPointF a = hex_corner(side - 1);
    const QPointF b = hex_corner(side);
    const QPointF d = b - a;
    const double length = std::sqrt(d.x() * d.x() + d.y() * d.y());
    const QPointF along = d / length;
    const QPointF inward = inward_normal(side);
    // The frame of the hex for which this edge is side 1, 2 or 3.
    const bool own = side <= 3;
    const EdgeFrame frame =
        own ? EdgeFrame{a, along, inward, length} : EdgeFrame{b, -along, -inward, length};
    Canvas layer(kHexW, kHexH, scale);
    draw_hexside(layer, kind, frame, low ? (own ? 1 : -1) : 0);
    Tile tile = finish(layer, true);
    if (variant_carries_prev(variant))
        cut_at_bisector(tile, side - 1, false, scale);
    if (variant_carries_next(variant))
        cut_at_bisector(tile, side, true, scale);
    return tile;
}

Tile hexside_sheet(Hexside kind, bool low, int scale) {
    const QSize size(4 * kHexW * scale, 6 * kHexH * scale);
    Tile sheet{QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_RGB32)};
    for (int s = 1; s <= 6; ++s)
        for (int v = 1; v <= 4; ++v) {
            const Tile piece = hexside_piece(kind, s, v, low, scale);
            const QPoint at(kHexW * scale * (v - 1), kHexH * scale * (s - 1));
            paste(sheet.picture, piece.picture, at);
            paste(sheet.mask, piece.mask, at);
        }
    return sheet;
}

} // namespace art
