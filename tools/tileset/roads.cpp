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

// Length of the step from the centre to where a road leaves through side k.
double reach_of(int k) {
    const QPointF r = side_reach(k);
    return std::sqrt(r.x() * r.x() + r.y() * r.y());
}

QPointF along(int k, double d) {
    return hex_centre() + side_reach(k) * (d / reach_of(k));
}

void sleepers(Canvas& p, int k) {
    const QPointF r = side_reach(k);
    const double reach = reach_of(k);
    const QPointF across(-r.y() / reach, r.x() / reach);
    p.set_pen(QPen(QColor(52, 40, 28), 1.5, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 4; ++i) {
        const QPointF at = along(k, reach - 5.1 * i);
        p.draw_line(at - across * 4.2, at + across * 4.2);
    }
}

void centre_dashes(Canvas& p, int k, const Style& st) {
    const double reach = reach_of(k);
    p.set_pen(QPen(st.dash, st.dash_width, Qt::SolidLine, Qt::FlatCap));
    for (const double mid : {reach, reach / 2}) {
        p.draw_line(along(k, mid - 3.2), along(k, mid + 3.2));
    }
}

void draw_piece(Canvas& p, Road kind, int k) {
    const Style st = style_of(kind);
    if (k == 7) {
        p.set_pen(Qt::NoPen);
        p.set_brush(st.fill);
        p.draw_ellipse(hex_centre(), st.half_width + 0.3, st.half_width + 0.3);
        return;
    }
    if (kind == Road::Railway)
        sleepers(p, k);
    const QPointF r = side_reach(k);
    p.set_pen(QPen(st.fill, 2 * st.half_width, Qt::SolidLine, Qt::RoundCap));
    p.draw_line(hex_centre(), hex_centre() + r * 1.2);
    if (st.dash.isValid())
        centre_dashes(p, k, st);
}

} // namespace

Tile road_piece(Road kind, int k, int scale) {
    Canvas layer(kHexW, kHexH, scale);
    draw_piece(layer, kind, k);
    return finish(layer, true);
}

Tile road_sheet(Road kind, int scale) {
    const QSize size(7 * kHexW * scale, kHexH * scale);
    Tile sheet{QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_RGB32)};
    for (int k = 1; k <= 7; ++k) {
        const Tile piece = road_piece(kind, k, scale);
        paste(sheet.picture, piece.picture, QPoint(kHexW * scale * (k - 1), 0));
        paste(sheet.mask, piece.mask, QPoint(kHexW * scale * (k - 1), 0));
    }
    return sheet;
}

} // namespace art
