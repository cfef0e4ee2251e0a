// SPDX-License-Identifier: MIT
#include "features.h"

#include "hexshape.h"

#include <QPainterPath>

#include <cmath>

namespace art {

namespace {

const QPointF kC = hex_centre();

void crown(QPainter& p, QPointF at, double r, const QColor& fill, const QColor& edge) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 64, 30));
    p.drawEllipse(at + QPointF(1.2, 1.2), r, r);
    p.setPen(QPen(edge, 1.1));
    p.setBrush(fill);
    p.drawEllipse(at, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(tint(fill, 0.22));
    p.drawEllipse(at + QPointF(-r * 0.3, -r * 0.3), r * 0.45, r * 0.45);
}

void draw_rubble(QPainter& p) {
    for (int i = 0; i < 16; ++i) {
        const double a = hash01(i, 0, 7) * 6.283;
        const double d = std::sqrt(hash01(i, 1, 7)) * 15;
        const QPointF at = kC + QPointF(std::cos(a) * d * 1.2, std::sin(a) * d);
        const double r = 2 + hash01(i, 2, 7) * 2.6;
        QPolygonF block;
        for (int k = 0; k < 5; ++k) {
            const double ang = k * 1.2566 + hash01(i, k + 3, 7);
            const double rr = r * (0.6 + 0.5 * hash01(i, k + 9, 7));
            block << at + QPointF(std::cos(ang) * rr, std::sin(ang) * rr);
        }
        p.setPen(QPen(QColor(58, 52, 46), 0.9));
        p.setBrush(i % 3 ? QColor(150, 138, 124) : QColor(178, 110, 86));
        p.drawPolygon(block);
    }
}

void draw_light_woods(QPainter& p) {
    const QPointF spots[] = {{-12, -9}, {6, -12}, {15, 3}, {-4, 4}, {-15, 9}, {5, 14}};
    for (std::size_t i = 0; i < std::size(spots); ++i)
        crown(p, kC + spots[i], 5.2 + hash01(int(i), 0, 13) * 1.4, QColor(96, 150, 64),
              QColor(40, 74, 30));
}

void draw_heavy_woods(QPainter& p) {
    // One dense canopy: the union of many crowns, outlined once, then crown highlights.
    QPainterPath canopy;
    for (int i = 0; i < 15; ++i) {
        const double a = i * 2.39996;
        const double d = std::sqrt((i + 0.5) / 15.0) * 15.5;
        const QPointF at = kC + QPointF(std::cos(a) * d * 1.25, std::sin(a) * d);
        const double r = 6.2 + hash01(i, 0, 17) * 1.5;
        canopy.addEllipse(at, r, r);
    }
    canopy = canopy.simplified();
    p.setPen(QPen(QColor(22, 50, 20), 1.4));
    p.setBrush(QColor(48, 102, 42));
    p.drawPath(canopy);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 15; ++i) {
        const double a = i * 2.39996;
        const double d = std::sqrt((i + 0.5) / 15.0) * 15.5;
        const QPointF at = kC + QPointF(std::cos(a) * d * 1.25, std::sin(a) * d);
        p.setBrush(QColor(78, 134, 60));
        p.drawEllipse(at + QPointF(-1.5, -1.5), 2.6, 2.6);
    }
}

// A building: a footprint polygon with a wall outline and a roof.
struct BuildingLook {
    QColor roof;
    QColor ridge;
    QColor wall;
    double wall_width;
    bool hatched;
};

void draw_building(QPainter& p, const QRectF& body, const BuildingLook& look) {
    // A cast shadow to the lower right lifts the building off the ground.
    const double lift = 1.5 + look.wall_width * 0.4;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(44, 48, 40));
    p.drawRect(body.translated(lift, lift)
                   .adjusted(-look.wall_width / 2, -look.wall_width / 2, look.wall_width / 2,
                             look.wall_width / 2));
    p.setPen(QPen(look.wall, look.wall_width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(look.roof);
    p.drawRect(body);
    const QRectF inner =
        body.adjusted(look.wall_width, look.wall_width, -look.wall_width, -look.wall_width);
    if (look.hatched) {
        p.save();
        p.setClipRect(inner);
        p.setPen(QPen(look.ridge, 1.0));
        for (double x = inner.left() - inner.height(); x < inner.right(); x += 3.5)
            p.drawLine(QPointF(x, inner.bottom()), QPointF(x + inner.height(), inner.top()));
        p.restore();
        return;
    }
    // Hip roof: ridge along the long side and lines to the corners.
    p.setPen(QPen(look.ridge, 1.0));
    const double inset = inner.height() / 2;
    const QPointF a(inner.left() + inset, inner.center().y());
    const QPointF b(inner.right() - inset, inner.center().y());
    p.drawLine(a, b);
    p.drawLine(a, inner.topLeft());
    p.drawLine(a, inner.bottomLeft());
    p.drawLine(b, inner.topRight());
    p.drawLine(b, inner.bottomRight());
}

QRectF centred(double w, double h) {
    return {kC.x() - w / 2, kC.y() - h / 2, w, h};
}

void draw_fortification(QPainter& p) {
    // A ring of sandbags around a dug-in pit.
    p.setPen(QPen(QColor(70, 56, 36), 1.0));
    p.setBrush(QColor(92, 76, 52));
    p.drawEllipse(kC, 9, 7);
    for (int i = 0; i < 14; ++i) {
        const double a = i * 6.283 / 14;
        const QPointF at = kC + QPointF(std::cos(a) * 13, std::sin(a) * 10.5);
        p.save();
        p.translate(at);
        p.rotate(a * 57.2958 + 90);
        p.setPen(QPen(QColor(96, 78, 46), 0.9));
        p.setBrush(QColor(206, 184, 128));
        p.drawRoundedRect(QRectF(-3.2, -2, 6.4, 4), 1.6, 1.6);
        p.restore();
    }
}

void draw_orchard(QPainter& p) {
    for (int row = -1; row <= 1; ++row)
        for (int col = -1; col <= 1; ++col) {
            const QPointF at = kC + QPointF(col * 12.5 + row * 3, row * 12);
            crown(p, at, 3.8, QColor(120, 168, 70), QColor(52, 86, 34));
        }
}

void draw(QPainter& p, Feature kind) {
    switch (kind) {
    case Feature::Rubble:
        return draw_rubble(p);
    case Feature::LightWoods:
        return draw_light_woods(p);
    case Feature::HeavyWoods:
        return draw_heavy_woods(p);
    case Feature::LightBuilding:
        return draw_building(
            p, centred(18, 13),
            {QColor(206, 160, 104), QColor(150, 104, 60), QColor(110, 72, 40), 1.0, false});
    case Feature::MediumBuilding:
        return draw_building(
            p, centred(26, 18),
            {QColor(178, 92, 70), QColor(116, 52, 40), QColor(70, 34, 26), 1.8, false});
    case Feature::HeavyBuilding:
        return draw_building(
            p, centred(32, 23),
            {QColor(142, 138, 132), QColor(92, 88, 84), QColor(46, 44, 42), 2.8, false});
    case Feature::ReinforcedBuilding:
        return draw_building(
            p, centred(36, 27),
            {QColor(88, 92, 98), QColor(50, 52, 58), QColor(16, 16, 18), 3.8, true});
    case Feature::Fortification:
        return draw_fortification(p);
    case Feature::Orchard:
        return draw_orchard(p);
    }
}

} // namespace

Tile feature_tile(Feature kind) {
    QImage layer = blank_layer();
    {
        QPainter p;
        begin_smooth(p, layer);
        draw(p, kind);
    }
    return finish(layer, true);
}

} // namespace art
