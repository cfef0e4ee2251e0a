// SPDX-License-Identifier: MIT
#include "roads.h"

#include "hexshape.h"

#include <cmath>

namespace art {

namespace {

// Every piece is drawn along the axis from the centre towards the neighbour's centre
// and clipped at the hex outline, so the half in this hex and the half in the
// neighbour meet at the shared side. Patterns along the axis (dashes, sleepers) are
// placed symmetrically about the side so they run on unbroken into the next hex.
struct Style {
    QColor fill;
    double half_width;
    QColor dash; ///< centre line; invalid for none
    double dash_width;
};

Style style_of(Road kind) {
    switch (kind) {
    case Road::River:
        return {QColor(64, 124, 198), 4.6, QColor(136, 184, 232), 1.3};
    case Road::Road:
        return {QColor(74, 72, 74), 3.4, QColor(238, 222, 150), 1.0};
    case Road::Track:
        return {QColor(172, 130, 78), 2.3, QColor(), 0};
    case Road::Railway:
        return {QColor(24, 24, 26), 1.4, QColor(), 0};
    case Road::Stream:
        return {QColor(84, 148, 214), 1.9, QColor(), 0};
    }
    return {};
}

QPointF along(int k, double d) {
    const QPointF r = side_reach(k);
    return hex_centre() + r * (d / std::hypot(r.x(), r.y()));
}

void sleepers(QPainter& p, int k) {
    const QPointF r = side_reach(k);
    const double reach = std::hypot(r.x(), r.y());
    const QPointF across(-r.y() / reach, r.x() / reach);
    p.setPen(QPen(QColor(52, 40, 28), 1.5, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 4; ++i) {
        const QPointF at = along(k, reach - 5.1 * i);
        p.drawLine(at - across * 4.2, at + across * 4.2);
    }
}

void centre_dashes(QPainter& p, int k, const Style& st) {
    const QPointF r = side_reach(k);
    const double reach = std::hypot(r.x(), r.y());
    p.setPen(QPen(st.dash, st.dash_width, Qt::SolidLine, Qt::FlatCap));
    for (const double mid : {reach, reach / 2}) {
        p.drawLine(along(k, mid - 3.2), along(k, mid + 3.2));
    }
}

void draw_piece(QPainter& p, Road kind, int k) {
    const Style st = style_of(kind);
    if (k == 7) {
        p.setPen(Qt::NoPen);
        p.setBrush(st.fill);
        p.drawEllipse(hex_centre(), st.half_width + 0.3, st.half_width + 0.3);
        return;
    }
    if (kind == Road::Railway)
        sleepers(p, k);
    const QPointF r = side_reach(k);
    p.setPen(QPen(st.fill, 2 * st.half_width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hex_centre(), hex_centre() + r * 1.2);
    if (st.dash.isValid())
        centre_dashes(p, k, st);
}

} // namespace

Tile road_piece(Road kind, int k, int scale) {
    QImage layer = blank_layer(kHexW, kHexH, scale);
    {
        QPainter p;
        begin_smooth(p, layer, scale);
        draw_piece(p, kind, k);
    }
    return finish(layer, true, scale);
}

Tile road_sheet(Road kind, int scale) {
    const QSize size(7 * kHexW * scale, kHexH * scale);
    Tile sheet{QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_RGB32)};
    QPainter pic(&sheet.picture);
    QPainter msk(&sheet.mask);
    for (int k = 1; k <= 7; ++k) {
        const Tile piece = road_piece(kind, k, scale);
        pic.drawImage(QPoint(kHexW * scale * (k - 1), 0), piece.picture);
        msk.drawImage(QPoint(kHexW * scale * (k - 1), 0), piece.mask);
    }
    return sheet;
}

} // namespace art
