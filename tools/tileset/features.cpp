// SPDX-License-Identifier: MIT
#include "features.h"

#include "hexshape.h"
#include "trig.h"

#include <cmath>
#include <utility>

namespace art {

namespace {

const QPointF kC = hex_centre();

void crown(Canvas& p, QPointF at, double r, const QColor& fill, const QColor& edge) {
    p.set_pen(Qt::NoPen);
    p.set_brush(QColor(40, 64, 30));
    p.draw_ellipse(at + QPointF(1.2, 1.2), r, r);
    p.set_pen(QPen(edge, 1.1));
    p.set_brush(fill);
    p.draw_ellipse(at, r, r);
    p.set_pen(Qt::NoPen);
    p.set_brush(tint(fill, 0.22));
    p.draw_ellipse(at + QPointF(-r * 0.3, -r * 0.3), r * 0.45, r * 0.45);
}

void draw_rubble(Canvas& p) {
    for (int i = 0; i < 16; ++i) {
        const double a = hash01(i, 0, 7) * 6.283;
        const double d = std::sqrt(hash01(i, 1, 7)) * 15;
        const QPointF at = kC + QPointF(cosine(a) * d * 1.2, sine(a) * d);
        const double r = 2 + hash01(i, 2, 7) * 2.6;
        QPolygonF block;
        for (int k = 0; k < 5; ++k) {
            const double ang = k * 1.2566 + hash01(i, k + 3, 7);
            const double rr = r * (0.6 + 0.5 * hash01(i, k + 9, 7));
            block << at + QPointF(cosine(ang) * rr, sine(ang) * rr);
        }
        p.set_pen(QPen(QColor(58, 52, 46), 0.9));
        p.set_brush(i % 3 ? QColor(150, 138, 124) : QColor(178, 110, 86));
        p.draw_polygon(block);
    }
}

void draw_light_woods(Canvas& p) {
    const QPointF spots[] = {{-12, -9}, {6, -12}, {15, 3}, {-4, 4}, {-15, 9}, {5, 14}};
    for (std::size_t i = 0; i < std::size(spots); ++i)
        crown(p, kC + spots[i], 5.2 + hash01(int(i), 0, 13) * 1.4, QColor(96, 150, 64),
              QColor(40, 74, 30));
}

void draw_heavy_woods(Canvas& p) {
    // One dense canopy of many crowns, filled and outlined as one shape by the odd-even
    // rule: where two crowns overlap the ground shows through, as in a gap between trees.
    Outline canopy;
    for (int i = 0; i < 15; ++i) {
        const double a = i * 2.39996;
        const double d = std::sqrt((i + 0.5) / 15.0) * 15.5;
        const QPointF at = kC + QPointF(cosine(a) * d * 1.25, sine(a) * d);
        const double r = 6.2 + hash01(i, 0, 17) * 1.5;
        canopy.push_back(ellipse_polygon(at, r, r));
    }
    p.set_pen(QPen(QColor(22, 50, 20), 1.4));
    p.set_brush(QColor(48, 102, 42));
    p.draw_outline(canopy, Qt::OddEvenFill);
    p.set_pen(Qt::NoPen);
    for (int i = 0; i < 15; ++i) {
        const double a = i * 2.39996;
        const double d = std::sqrt((i + 0.5) / 15.0) * 15.5;
        const QPointF at = kC + QPointF(cosine(a) * d * 1.25, sine(a) * d);
        p.set_brush(QColor(78, 134, 60));
        p.draw_ellipse(at + QPointF(-1.5, -1.5), 2.6, 2.6);
    }
}

// Buildings, seen from above with the light from the upper left: each casts a shadow
// to the lower right, and the roof shows its kind by its planes.
struct BuildingLook {
    QColor roof;
    QColor ridge;
    QColor wall;
    double wall_width;
};

void cast_shadow(Canvas& p, const QRectF& body, double lift) {
    p.set_pen(Qt::NoPen);
    p.set_brush(QColor(44, 48, 40));
    p.draw_rect(body.translated(lift, lift));
}

// A small house: a gable roof whose ridge runs the whole length, the sunlit plane above
// it and the shaded one below, a chimney, and the front wall with its door and windows
// showing under the lower eave.
void draw_house(Canvas& p, const QRectF& body) {
    cast_shadow(p, body.adjusted(0, 0, 0, 2.2), 1.6);
    const QRectF wall(body.left() + 0.8, body.bottom() - 0.5, body.width() - 1.6, 2.7);
    p.set_pen(QPen(QColor(92, 62, 36), 0.5));
    p.set_brush(QColor(222, 204, 164));
    p.draw_rect(wall);
    p.set_pen(Qt::NoPen);
    p.set_brush(QColor(84, 58, 36));
    p.draw_rect(QRectF(wall.center().x() - 1.0, wall.top() + 0.6, 2.0, wall.height() - 0.6));
    p.set_brush(QColor(96, 128, 150));
    for (const double dx : {-6.0, -3.6, 3.6, 6.0})
        p.draw_rect(QRectF(wall.center().x() + dx - 0.6, wall.top() + 0.8, 1.2, 1.0));
    const double mid = body.center().y();
    const QRectF upper(body.left(), body.top(), body.width(), mid - body.top());
    const QRectF lower(body.left(), mid, body.width(), body.bottom() - mid);
    p.set_brush(QColor(214, 112, 72));
    p.draw_rect(upper);
    p.set_brush(QColor(160, 72, 48));
    p.draw_rect(lower);
    // Courses of tiles parallel to the ridge.
    p.set_pen(QPen(QColor(132, 60, 40), 0.35));
    for (double y = upper.top() + 1.5; y < mid - 0.5; y += 1.5)
        p.draw_line(QPointF(upper.left() + 0.3, y), QPointF(upper.right() - 0.3, y));
    p.set_pen(QPen(QColor(104, 44, 30), 0.35));
    for (double y = mid + 1.5; y < lower.bottom() - 0.5; y += 1.5)
        p.draw_line(QPointF(lower.left() + 0.3, y), QPointF(lower.right() - 0.3, y));
    p.set_pen(QPen(QColor(70, 30, 20), 0.9));
    p.set_brush(Qt::NoBrush);
    p.draw_rect(body);
    p.set_pen(QPen(QColor(250, 196, 150), 0.9, Qt::SolidLine, Qt::FlatCap));
    p.draw_line(QPointF(body.left(), mid), QPointF(body.right(), mid));
    p.set_pen(QPen(QColor(60, 40, 32), 0.5));
    p.set_brush(QColor(150, 138, 128));
    p.draw_rect(QRectF(body.right() - 5.5, body.top() + 1.2, 2.4, 2.4));
}

// A hip roof: four planes rising to a ridge along the long side, each in its own shade
// of the light, so that it reads as a roof and not as a flat sheet with lines on it.
void draw_hip_roof(Canvas& p, const QRectF& body, const BuildingLook& look) {
    const double lift = 1.5 + look.wall_width * 0.4;
    cast_shadow(p,
                body.adjusted(-look.wall_width / 2, -look.wall_width / 2, look.wall_width / 2,
                              look.wall_width / 2),
                lift);
    const double inset = body.height() / 2;
    const QPointF a(body.left() + inset, body.center().y());
    const QPointF b(body.right() - inset, body.center().y());
    const QPolygonF north({body.topLeft(), body.topRight(), b, a});
    const QPolygonF south({body.bottomLeft(), body.bottomRight(), b, a});
    const QPolygonF west({body.topLeft(), a, body.bottomLeft()});
    const QPolygonF east({body.topRight(), b, body.bottomRight()});
    p.set_pen(Qt::NoPen);
    const std::pair<const QPolygonF*, double> planes[] = {
        {&north, 0.22}, {&west, 0.08}, {&east, -0.18}, {&south, -0.30}};
    for (const auto& [plane, light] : planes) {
        p.set_brush(tint(look.roof, light));
        p.draw_polygon(*plane);
    }
    p.set_pen(QPen(tint(look.roof, 0.45), 0.7, Qt::SolidLine, Qt::RoundCap));
    p.draw_line(a, b);
    p.set_pen(QPen(look.ridge, 0.5, Qt::SolidLine, Qt::RoundCap));
    for (const QPointF& corner : {body.topLeft(), body.bottomLeft()})
        p.draw_line(a, corner);
    for (const QPointF& corner : {body.topRight(), body.bottomRight()})
        p.draw_line(b, corner);
    p.set_pen(QPen(look.wall, look.wall_width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.set_brush(Qt::NoBrush);
    p.draw_rect(body);
}

// A large stone or concrete block: a flat roof inside a raised parapet, with a stair
// housing and vents on it.
void draw_flat_roof(Canvas& p, const QRectF& body, const BuildingLook& look) {
    const double w = look.wall_width;
    cast_shadow(p, body.adjusted(-w / 2, -w / 2, w / 2, w / 2), 1.5 + w * 0.4);
    p.set_pen(QPen(look.wall, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.set_brush(look.roof);
    p.draw_rect(body);
    const QRectF inner = body.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    // The parapet's lit inner face on the lower and right side.
    p.set_pen(QPen(tint(look.roof, 0.35), 0.8, Qt::SolidLine, Qt::FlatCap));
    p.draw_line(inner.bottomLeft() + QPointF(0, -0.4), inner.bottomRight() + QPointF(0, -0.4));
    p.draw_line(inner.topRight() + QPointF(-0.4, 0), inner.bottomRight() + QPointF(-0.4, 0));
    // Roof sheets.
    p.set_pen(QPen(look.ridge, 0.35));
    for (double x = inner.left() + 4; x < inner.right() - 1; x += 4)
        p.draw_line(QPointF(x, inner.top() + 0.5), QPointF(x, inner.bottom() - 0.5));
    // Stair housing with its shadow, and two round vents.
    const QRectF housing(inner.left() + 2.5, inner.top() + 2.2, 7, 5);
    p.set_pen(Qt::NoPen);
    p.set_brush(tint(look.roof, -0.45));
    p.draw_rect(housing.translated(1.2, 1.2));
    p.set_pen(QPen(look.wall, 0.6));
    p.set_brush(tint(look.roof, 0.18));
    p.draw_rect(housing);
    p.set_brush(tint(look.roof, -0.25));
    for (const QPointF& at :
         {inner.bottomRight() + QPointF(-4, -4), inner.bottomRight() + QPointF(-9, -4)})
        p.draw_ellipse(at, 1.4, 1.4);
}

void draw_bunker(Canvas& p, const QRectF& body, const BuildingLook& look) {
    const double w = look.wall_width;
    cast_shadow(p, body.adjusted(-w / 2, -w / 2, w / 2, w / 2), 1.5 + w * 0.4);
    p.set_pen(QPen(look.wall, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.set_brush(look.roof);
    p.draw_rect(body);
    const QRectF inner = body.adjusted(w, w, -w, -w);
    p.save();
    p.set_clip(rect_polygon(inner));
    p.set_pen(QPen(look.ridge, 1.0));
    for (double x = inner.left() - inner.height(); x < inner.right(); x += 3.5)
        p.draw_line(QPointF(x, inner.bottom()), QPointF(x + inner.height(), inner.top()));
    p.restore();
}

QRectF centred(double w, double h) {
    return {kC.x() - w / 2, kC.y() - h / 2, w, h};
}

void draw_fortification(Canvas& p) {
    // A ring of sandbags around a dug-in pit.
    p.set_pen(QPen(QColor(70, 56, 36), 1.0));
    p.set_brush(QColor(92, 76, 52));
    p.draw_ellipse(kC, 9, 7);
    for (int i = 0; i < 14; ++i) {
        const double a = i * 6.283 / 14;
        const QPointF at = kC + QPointF(cosine(a) * 13, sine(a) * 10.5);
        p.save();
        p.translate(at);
        // The bag lies across the ring: turned a quarter turn beyond its angle.
        p.rotate(a + 1.5707963267948966);
        p.set_pen(QPen(QColor(96, 78, 46), 0.9));
        p.set_brush(QColor(206, 184, 128));
        p.draw_rounded_rect(QRectF(-3.2, -2, 6.4, 4), 1.6);
        p.restore();
    }
}

void draw_orchard(Canvas& p) {
    for (int row = -1; row <= 1; ++row)
        for (int col = -1; col <= 1; ++col) {
            const QPointF at = kC + QPointF(col * 12.5 + row * 3, row * 12);
            crown(p, at, 3.8, QColor(120, 168, 70), QColor(52, 86, 34));
        }
}

void draw(Canvas& p, Feature kind) {
    switch (kind) {
    case Feature::Rubble:
        return draw_rubble(p);
    case Feature::LightWoods:
        return draw_light_woods(p);
    case Feature::HeavyWoods:
        return draw_heavy_woods(p);
    case Feature::LightBuilding:
        return draw_house(p, centred(20, 12));
    case Feature::MediumBuilding:
        return draw_hip_roof(p, centred(26, 18),
                             {QColor(178, 92, 70), QColor(116, 52, 40), QColor(70, 34, 26), 1.8});
    case Feature::HeavyBuilding:
        return draw_flat_roof(
            p, centred(32, 23),
            {QColor(150, 148, 142), QColor(112, 110, 104), QColor(46, 44, 42), 2.8});
    case Feature::ReinforcedBuilding:
        return draw_bunker(p, centred(36, 27),
                           {QColor(88, 92, 98), QColor(50, 52, 58), QColor(16, 16, 18), 3.8});
    case Feature::Fortification:
        return draw_fortification(p);
    case Feature::Orchard:
        return draw_orchard(p);
    }
}

} // namespace

Tile feature_tile(Feature kind, int scale) {
    Canvas layer(kHexW, kHexH, scale);
    draw(layer, kind);
    return finish(layer, true);
}

} // namespace art
