// SPDX-License-Identifier: MIT
#include "app/toolglyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

// Paints the program's small pictures in code: 24-pixel tool box glyphs, 16-pixel tool bar glyphs
// and a tall picture of five hexes. The shape helpers draw into a rectangle or around a point they
// are given, and draw_tool() picks among them by number, so the tool bar can reuse some tool box
// drawings at its smaller size. The helpers set the painter's pen and brush and do not restore
// them, so code that draws after a helper must set its own. A number without a drawing gives a
// fully transparent pixmap.
const QColor kGrass(112, 160, 72);
const QColor kWater(64, 112, 200);
const QColor kWood(40, 104, 40);
const QColor kBrick(176, 88, 56);
const QColor kInk(32, 32, 32);

/// A flat-topped hexagon filling `r`.
QPolygonF hexagon(const QRectF& r) {
    // The corners run clockwise from the top left, and tool_bar_glyph() picks edges by that order.
    // A width of 24 puts the flat top between x = 6 and x = 18.
    const double q = r.width() / 4;
    return QPolygonF({QPointF(r.left() + q, r.top()), QPointF(r.right() - q, r.top()),
                      QPointF(r.right(), r.center().y()), QPointF(r.right() - q, r.bottom()),
                      QPointF(r.left() + q, r.bottom()), QPointF(r.left(), r.center().y())});
}

void arrow(QPainter& p, const QRectF& r, bool up, const QColor& colour) {
    const double cx = r.center().x();
    const double tip = up ? r.top() : r.bottom();
    // The head takes the half of the height next to the tip and the shaft the other half.
    const double base = up ? r.top() + r.height() * 0.5 : r.bottom() - r.height() * 0.5;
    const double end = up ? r.bottom() : r.top();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({QPointF(cx, tip), QPointF(r.right(), base), QPointF(r.left(), base)}));
    // For a downward arrow the shaft's end lies above its base, so min() and abs() keep the
    // rectangle's height positive. With a top of 2 and a bottom of 22, the shaft spans y = 2 to 12
    // pointing down and 12 to 22 pointing up.
    p.drawRect(
        QRectF(cx - r.width() * 0.15, std::min(base, end), r.width() * 0.3, std::abs(end - base)));
}

// The point `at` is the top of the trunk, not the middle of the tree: the whole reaches 0.5 of
// `size` above it and 0.3 below. The crown is painted second and hides the upper two thirds of the
// trunk.
void tree(QPainter& p, const QPointF& at, double size) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 64, 32));
    p.drawRect(QRectF(at.x() - size * 0.08, at.y(), size * 0.16, size * 0.3));
    p.setBrush(kWood);
    p.drawEllipse(at + QPointF(0, -size * 0.15), size * 0.3, size * 0.35);
}

void building(QPainter& p, const QRectF& r, int weight) {
    // Heavier buildings: darker walls and more storeys.
    const QColor walls = QColor(200, 180, 150).darker(100 + weight * 30);
    p.setPen(QPen(kInk, 1));
    p.setBrush(walls);
    // The walls fill 45% of the height at weight 0 and 90% at weight 3; a weight of 4 would come
    // to 105% and stick out of the rectangle.
    const double h = r.height() * (0.45 + 0.15 * weight);
    p.drawRect(QRectF(r.left(), r.bottom() - h, r.width(), h));
    p.setPen(QPen(kInk, 1));
    // Draws `weight` lines that divide the wall into weight + 1 equal storeys, so weight 0 has
    // none and weight 2 has lines at one and two thirds.
    for (int i = 1; i <= weight; ++i) {
        const double y = r.bottom() - h * i / (weight + 1);
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

void draw_tool(QPainter& p, int n, const QRectF& r) {
    switch (n) {
    case 1:
        arrow(p, r.adjusted(4, 2, -4, -2), true, QColor(48, 144, 48));
        break;
    case 2:
        arrow(p, r.adjusted(4, 2, -4, -2), false, QColor(176, 48, 48));
        break;
    case 3:
        tree(p, r.center(), r.width() * 0.8);
        break;
    case 4:
        tree(p, r.center() + QPointF(-r.width() * 0.22, 2), r.width() * 0.6);
        tree(p, r.center() + QPointF(r.width() * 0.22, 2), r.width() * 0.6);
        // Drawn last and 5 pixels higher than the other two, so its crown lies over theirs.
        tree(p, r.center() + QPointF(0, -3), r.width() * 0.6);
        break;
    case 5:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(150, 140, 130));
        // The remainders scatter the ovals in the same way at each drawing: x offsets 0, 7, 14, 4,
        // 11 and y offsets 0, 5, 10, 3, 8.
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QRectF(r.left() + 2 + (i * 7) % 17, r.top() + 6 + (i * 5) % 12, 7, 5));
        break;
    case 6:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(170, 170, 170));
        p.drawPolygon(hexagon(r.adjusted(1, 3, -1, -3)));
        p.drawLine(r.center() - QPointF(6, 0), r.center() + QPointF(6, 0));
        break;
    case 7:
    case 8: {
        QPainterPath path(QPointF(r.left(), r.bottom() - 4));
        path.cubicTo(QPointF(r.center().x(), r.bottom()), QPointF(r.center().x(), r.top()),
                     QPointF(r.right(), r.top() + 4));
        // drawPath() also fills with the current brush, which would turn the open curve into a
        // solid shape.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(n == 7 ? QColor(120, 96, 64) : kWater, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
        break;
    }
    case 9:
    case 10:
    case 11:
    case 12:
        // Numbers 9 to 12 become weights 0 to 3.
        building(p, r.adjusted(4, 2, -4, -2), n - 9);
        break;
    case 13:
        p.setPen(QPen(QColor(176, 48, 48), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(r.topLeft() + QPointF(5, 5), r.bottomRight() - QPointF(5, 5));
        p.drawLine(r.topRight() + QPointF(-5, 5), r.bottomLeft() + QPointF(5, -5));
        break;
    case 14: {
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(int(r.height() * 0.7));
        p.setFont(f);
        p.setPen(kInk);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("+1"));
        break;
    }
    default:
        break;
    }
}

} // namespace

QPixmap tool_box_glyph(int n) {
    QPixmap pixmap(24, 24);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw_tool(p, n, QRectF(0, 0, 24, 24));
    return pixmap;
}

QPixmap tool_bar_glyph(int i) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, 16, 16);
    switch (i) {
    case 0:
        arrow(p, QRectF(1, 1, 7, 14), true, QColor(48, 144, 48));
        arrow(p, QRectF(8, 1, 7, 14), false, QColor(176, 48, 48));
        break;
    case 1:
        draw_tool(p, 14, r);
        break;
    case 2:
        draw_tool(p, 13, r);
        break;
    case 3:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kGrass);
        // The half-pixel insets centre the 1-pixel outline on whole pixels along the straight top
        // and bottom, which keeps those edges crisp.
        p.drawPolygon(hexagon(r.adjusted(0.5, 2.5, -0.5, -2.5)));
        break;
    case 4:
        tree(p, QPointF(8, 8), 14);
        break;
    case 5:
        draw_tool(p, 7, r);
        break;
    case 6:
        p.setPen(QPen(QColor(176, 48, 48), 1.5, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(hexagon(r.adjusted(1, 3, -1, -3)));
        break;
    case 7:
        // The selection tool: a dashed frame around a hex.
        p.setPen(QPen(kInk, 1));
        p.setBrush(kGrass);
        p.drawPolygon(hexagon(QRectF(4, 5, 8, 6)));
        p.setPen(QPen(kInk, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        break;
    case 8: {
        // The hexside tool: a hex with a stone wall along two of its edges.
        const QPolygonF hex = hexagon(r.adjusted(0.5, 2.5, -0.5, -2.5));
        p.setPen(QPen(kInk, 1));
        p.setBrush(kGrass);
        p.drawPolygon(hex);
        p.setPen(QPen(QColor(120, 120, 128), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Corners 0, 1 and 2 give the top edge and the upper right edge.
        p.drawPolyline(QPolygonF({hex[0], hex[1], hex[2]}));
        break;
    }
    case 9: {
        // The line-of-sight tool: an eye's line over a hill, blocked past its top.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 120, 70));
        p.drawPolygon(QPolygonF({QPointF(4, 15), QPointF(9, 8), QPointF(14, 15)}));
        p.setPen(QPen(QColor(30, 170, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
        // Both parts lie on one straight line falling 1 for every 2 across: from (2, 4) to (9,
        // 7.5), just above the hilltop at (9, 8), then on to (15, 10.5). Moving the hilltop means
        // moving the point where the colours change.
        p.drawLine(QPointF(2, 4), QPointF(9, 7.5));
        p.setPen(QPen(QColor(210, 40, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 7.5), QPointF(15, 10.5));
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        // Painted last so that the eye covers the start of the line.
        p.drawEllipse(QPointF(2.5, 4), 2, 2);
        break;
    }
    default:
        break;
    }
    return pixmap;
}

QPixmap about_picture() {
    QPixmap pixmap(65, 161);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor grounds[] = {kGrass, QColor(150, 130, 90), kWater, QColor(220, 200, 140),
                              QColor(90, 120, 80)};
    for (int i = 0; i < 5; ++i) {
        // The hexes alternate between x = 2 and x = 22 and step down by 30, less than their height
        // of 34, so each slightly overlaps the row before. The last ends at y = 158, inside the
        // 161-pixel height.
        const QRectF r((i % 2) * 20 + 2, i * 30 + 4, 42, 34);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(grounds[i]);
        p.drawPolygon(hexagon(r));
        if (i == 1)
            tree(p, r.center(), 22);
        if (i == 3)
            building(p, r.adjusted(12, 8, -12, -8), 2);
    }
    return pixmap;
}

} // namespace qor
