// SPDX-License-Identifier: MIT
#include "edges.h"

#include "hexshape.h"

#include <cmath>

namespace art {

namespace {

struct Band {
    int side;
    bool prev;
    bool next;

    QPolygonF at(double depth) const { return side_band(side, depth, prev, next); }
    QPointF start() const { return hex_corner(side - 1); }
    QPointF along() const { return (hex_corner(side) - start()) / length(); }
    double length() const {
        const QPointF d = hex_corner(side) - start();
        return std::sqrt(d.x() * d.x() + d.y() * d.y());
    }
    QPointF normal() const { return inward_normal(side); }
};

void fill_band(Canvas& p, const Band& b, double depth, const QColor& c) {
    p.set_pen(Qt::NoPen);
    p.set_brush(c);
    p.draw_polygon(b.at(depth));
}

// Short strokes across the band, pointing down the slope, long and short in turn.
void hachures(Canvas& p, const Band& b, double depth, double step, const QColor& c) {
    p.save();
    p.set_clip(b.at(depth));
    p.set_smooth(false);
    p.set_pen(QPen(c, 1.0));
    int i = 0;
    for (double t = -8; t < b.length() + 8; t += step, ++i) {
        const QPointF from = b.start() + b.along() * t;
        p.draw_line(from, from + b.normal() * (i % 2 ? depth * 0.6 : depth));
    }
    p.restore();
}

void draw_slope(Canvas& p, const Band& b) {
    hachures(p, b, 8.0, 2.2, QColor(124, 84, 44));
    fill_band(p, b, 2.2, QColor(96, 62, 32));
}

void draw_cliff(Canvas& p, const Band& b) {
    p.save();
    p.set_clip(b.at(10.5));
    fill_band(p, b, 5.5, QColor(138, 132, 124));
    // Rock teeth of varying length along the face.
    int i = 0;
    for (double t = -6; t < b.length() + 6; t += 3.6, ++i) {
        const double len = 6 + hash01(i, b.side, 91) * 4.5;
        const QPointF base = b.start() + b.along() * t;
        QPolygonF tooth;
        tooth << base - b.along() * 1.9 << base + b.along() * 1.9 << base + b.normal() * len;
        p.set_pen(QPen(QColor(64, 60, 56), 0.8));
        p.set_brush(i % 2 ? QColor(104, 98, 92) : QColor(160, 154, 146));
        p.draw_polygon(tooth);
    }
    p.restore();
    fill_band(p, b, 1.6, QColor(34, 32, 30));
}

void draw_kerb(Canvas& p, const Band& b) {
    fill_band(p, b, 3.4, QColor(210, 208, 200));
    fill_band(p, b, 1.3, QColor(88, 88, 84));
}

// A setup area. The map draws a zone's edge on the hexes around it, so the mark must
// point back at the area rather than tint the hex outside: a firm line on the area's
// edge with a row of solid teeth along it whose tips touch the line.
void draw_area(Canvas& p, const Band& b, const QColor& c) {
    p.set_pen(Qt::NoPen);
    p.set_brush(tint(c, 0.15));
    for (double t = 4.0; t < b.length() - 2.5; t += 4.6) {
        const QPointF base = b.start() + b.along() * t;
        QPolygonF tooth;
        tooth << base + b.normal() * 1.2 << base + b.along() * 1.8 + b.normal() * 5.2
              << base - b.along() * 1.8 + b.normal() * 5.2;
        p.draw_polygon(tooth);
    }
    fill_band(p, b, 2.0, c);
    fill_band(p, b, 0.7, tint(c, -0.35));
}

// One anti-tank mine seen from above: a dark rim, a lighter pressure plate, a highlight.
void mine(Canvas& p, QPointF at, double r) {
    p.set_pen(QPen(QColor(34, 30, 24), r * 0.3));
    p.set_brush(QColor(92, 88, 60));
    p.draw_ellipse(at, r, r);
    p.set_pen(QPen(QColor(54, 50, 36), r * 0.15));
    p.set_brush(QColor(128, 122, 84));
    p.draw_ellipse(at, r * 0.5, r * 0.5);
    p.set_pen(Qt::NoPen);
    p.set_brush(QColor(200, 196, 160));
    p.draw_ellipse(at + QPointF(-r * 0.25, -r * 0.25), r * 0.16, r * 0.16);
}

// A minefield: red and white warning tape on the zone's edge, and the mines laid in a
// row hard against it.
void draw_minefield(Canvas& p, const Band& b) {
    fill_band(p, b, 1.4, QColor(176, 32, 24));
    p.save();
    p.set_clip(b.at(1.4));
    p.set_pen(QPen(QColor(246, 240, 232), 1.6, Qt::SolidLine, Qt::FlatCap));
    for (double t = 1.5; t < b.length(); t += 4.0)
        p.draw_line(b.start() + b.along() * t, b.start() + b.along() * (t + 1.6));
    p.restore();
    const double r = 1.7;
    for (double t = 5.0; t < b.length() - 3; t += 6.0)
        mine(p, b.start() + b.along() * t + b.normal() * (1.4 + r), r);
}

void draw(Canvas& p, Edge kind, const Band& b) {
    switch (kind) {
    case Edge::Slope:
        return draw_slope(p, b);
    case Edge::Cliff:
        return draw_cliff(p, b);
    case Edge::Kerb:
        return draw_kerb(p, b);
    case Edge::BlueArea:
        return draw_area(p, b, QColor(34, 74, 200));
    case Edge::RedArea:
        return draw_area(p, b, QColor(196, 36, 32));
    case Edge::Minefield:
        return draw_minefield(p, b);
    }
}

} // namespace

Tile edge_piece(Edge kind, int side, int variant, int scale) {
    Canvas layer(kHexW, kHexH, scale);
    draw(layer, kind, Band{side, variant_carries_prev(variant), variant_carries_next(variant)});
    return finish(layer, true);
}

Tile edge_sheet(Edge kind, int scale) {
    const QSize size(4 * kHexW * scale, 6 * kHexH * scale);
    Tile sheet{QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_RGB32)};
    for (int s = 1; s <= 6; ++s)
        for (int v = 1; v <= 4; ++v) {
            const Tile piece = edge_piece(kind, s, v, scale);
            const QPoint at(kHexW * scale * (v - 1), kHexH * scale * (s - 1));
            paste(sheet.picture, piece.picture, at);
            paste(sheet.mask, piece.mask, at);
        }
    return sheet;
}

} // namespace art
