// SPDX-License-Identifier: MIT
#include "edges.h"

#include "hexshape.h"

#include <QPainterPath>

#include <cmath>

namespace art {

namespace {

struct Band {
    int side;
    bool prev;
    bool next;

    QPolygonF at(double depth) const { return side_band(side, depth, prev, next); }
    QPointF start() const { return hex_corner(side - 1); }
    QPointF along() const {
        const QPointF d = hex_corner(side) - start();
        return d / std::hypot(d.x(), d.y());
    }
    double length() const {
        const QPointF d = hex_corner(side) - start();
        return std::hypot(d.x(), d.y());
    }
    QPointF normal() const { return inward_normal(side); }
};

void fill_band(QPainter& p, const Band& b, double depth, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(b.at(depth));
}

// Short strokes across the band, pointing down the slope, long and short in turn.
void hachures(QPainter& p, const Band& b, double depth, double step, const QColor& c) {
    p.save();
    p.setClipRegion(QRegion(b.at(depth).toPolygon()));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(c, 1.0));
    int i = 0;
    for (double t = -8; t < b.length() + 8; t += step, ++i) {
        const QPointF from = b.start() + b.along() * t;
        p.drawLine(from, from + b.normal() * (i % 2 ? depth * 0.6 : depth));
    }
    p.restore();
}

// Diagonal hatching across the whole band, in picture coordinates.
void hatch(QPainter& p, const Band& b, double depth, double step, bool rising, const QColor& c) {
    p.save();
    QPainterPath clip;
    clip.addPolygon(b.at(depth));
    p.setClipPath(clip);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(c, 1.0));
    for (double k = -kHexH; k < kHexW + kHexH; k += step) {
        if (rising)
            p.drawLine(QPointF(k, kHexH), QPointF(k + kHexH, 0));
        else
            p.drawLine(QPointF(k, 0), QPointF(k + kHexH, kHexH));
    }
    p.restore();
}

void draw_slope(QPainter& p, const Band& b) {
    hachures(p, b, 8.0, 2.2, QColor(124, 84, 44));
    fill_band(p, b, 2.2, QColor(96, 62, 32));
}

void draw_cliff(QPainter& p, const Band& b) {
    p.save();
    QPainterPath clip;
    clip.addPolygon(b.at(10.5));
    p.setClipPath(clip);
    fill_band(p, b, 5.5, QColor(138, 132, 124));
    // Rock teeth of varying length along the face.
    int i = 0;
    for (double t = -6; t < b.length() + 6; t += 3.6, ++i) {
        const double len = 6 + hash01(i, b.side, 91) * 4.5;
        const QPointF base = b.start() + b.along() * t;
        QPolygonF tooth;
        tooth << base - b.along() * 1.9 << base + b.along() * 1.9 << base + b.normal() * len;
        p.setPen(QPen(QColor(64, 60, 56), 0.8));
        p.setBrush(i % 2 ? QColor(104, 98, 92) : QColor(160, 154, 146));
        p.drawPolygon(tooth);
    }
    p.restore();
    fill_band(p, b, 1.6, QColor(34, 32, 30));
}

void draw_kerb(QPainter& p, const Band& b) {
    fill_band(p, b, 3.4, QColor(210, 208, 200));
    fill_band(p, b, 1.3, QColor(88, 88, 84));
}

void draw_area(QPainter& p, const Band& b, const QColor& c, bool rising) {
    hatch(p, b, 7.5, 3.0, rising, tint(c, 0.1));
    fill_band(p, b, 2.2, c);
}

void draw_minefield(QPainter& p, const Band& b) {
    fill_band(p, b, 1.4, QColor(176, 32, 24));
    p.setPen(QPen(QColor(60, 36, 26), 0.8));
    p.setBrush(QColor(110, 80, 50));
    for (double t = 5; t < b.length() - 3; t += 6.5) {
        const QPointF at = b.start() + b.along() * t + b.normal() * 4.6;
        p.drawEllipse(at, 1.7, 1.7);
    }
}

void draw(QPainter& p, Edge kind, const Band& b) {
    switch (kind) {
    case Edge::Slope:
        return draw_slope(p, b);
    case Edge::Cliff:
        return draw_cliff(p, b);
    case Edge::Kerb:
        return draw_kerb(p, b);
    case Edge::BlueArea:
        return draw_area(p, b, QColor(34, 74, 200), true);
    case Edge::RedArea:
        return draw_area(p, b, QColor(196, 36, 32), false);
    case Edge::Minefield:
        return draw_minefield(p, b);
    }
}

} // namespace

Tile edge_piece(Edge kind, int side, int variant) {
    QImage layer = blank_layer();
    {
        QPainter p;
        begin_smooth(p, layer);
        draw(p, kind, Band{side, variant_carries_prev(variant), variant_carries_next(variant)});
    }
    return finish(layer, true);
}

Tile edge_sheet(Edge kind) {
    Tile sheet{QImage(4 * kHexW, 6 * kHexH, QImage::Format_RGB32),
               QImage(4 * kHexW, 6 * kHexH, QImage::Format_RGB32)};
    QPainter pic(&sheet.picture);
    QPainter msk(&sheet.mask);
    for (int s = 1; s <= 6; ++s)
        for (int v = 1; v <= 4; ++v) {
            const Tile piece = edge_piece(kind, s, v);
            const QPoint at(kHexW * (v - 1), kHexH * (s - 1));
            pic.drawImage(at, piece.picture);
            msk.drawImage(at, piece.mask);
        }
    return sheet;
}

} // namespace art
