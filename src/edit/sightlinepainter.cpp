// SPDX-License-Identifier: MIT
#include "edit/sightlinepainter.h"

#include "model/hexgeometry.h"
#include "model/hexshape.h"

#include <QPainter>
#include <QPolygonF>

namespace qor {

namespace {

const QColor kClear(40, 220, 70);
const QColor kBlocked(235, 40, 40);
const QColor kShadow(0, 0, 0, 150);

// A cosmetic pen keeps its width in screen pixels whatever the painter's scale.
QPen screen_pen(const QColor& colour, qreal width) {
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    return pen;
}

// Converted to QRectF because QRect::center() rounds to whole pixels: for a width of 10 from 0 it
// gives 4, QRectF gives 5.
QPointF centre_of(HexCoord hex) {
    return QRectF(hex_picture_rect(hex.col, hex.row)).center();
}

/// The drawn outline of a hex, through the pixels along its edge.
QPolygonF hex_mark(HexCoord hex) {
    const QPointF at = hex_picture_rect(hex.col, hex.row).topLeft();
    QPolygonF polygon;
    for (const QPointF& corner : kHexMarkCorners)
        polygon << at + corner;
    return polygon;
}

/// Side s of a hex as drawn: from its corner s - 1 to corner s.
QLineF drawn_side(HexCoord hex, int side) {
    const QPointF at = hex_picture_rect(hex.col, hex.row).topLeft();
    // Sides run from 1 to 6. Side 1 joins corners 0 and 1; side 6 joins corners 5 and 0, where the
    // remainder closes the outline.
    return {at + kHexMarkCorners[std::size_t(side - 1)],
            at + kHexMarkCorners[std::size_t(side % 6)]};
}

// Runs `draw` twice, so `draw` must leave the pen alone. The dark pass is 2 wider, which leaves a
// rim of one pixel on each side.
void shadowed(QPainter& painter, const QColor& colour, qreal width, const auto& draw) {
    painter.setPen(screen_pen(kShadow, width + 2));
    draw();
    painter.setPen(screen_pen(colour, width));
    draw();
}

} // namespace

// Later parts cover earlier ones: the blocking hexes and hexsides lie lowest, then the line, then
// the marks at its ends.
void paint_sight_line(QPainter& painter, const SightProfile& profile) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const SightResult& result = profile.result;
    for (const SightBlock& block : result.blocks) {
        if (block.kind == SightContact::Cell) {
            const QPolygonF mark = hex_mark(block.hex);
            shadowed(painter, kBlocked, 2, [&] { painter.drawPolygon(mark); });
        } else {
            const QLineF edge = drawn_side(block.hex, block.side);
            shadowed(painter, kBlocked, 4, [&] { painter.drawLine(edge); });
        }
    }

    const QPointF from = centre_of(profile.observer);
    const QPointF to = centre_of(profile.target);
    // blocked_from is a fraction of the way: with 0.25, a line from x = 100 to x = 300 turns red
    // at x = 150. A clear line is drawn green only up to this point as well.
    const QPointF stop = from + (to - from) * result.blocked_from;
    // One shadow for the whole length, not one for each colour, so the red part's shadow does not
    // darken the end of the green part.
    painter.setPen(screen_pen(kShadow, 5));
    painter.drawLine(from, to);
    painter.setPen(screen_pen(kClear, 3));
    painter.drawLine(from, stop);
    if (!result.clear) {
        painter.setPen(screen_pen(kBlocked, 3));
        painter.drawLine(stop, to);
    }

    // The ends: a ring on the observer, a cross on the target, a few screen pixels wide.
    const qreal unit = 1 / std::max(painter.transform().m11(), 0.01);
    painter.setPen(screen_pen(Qt::black, 1.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(from, 4 * unit, 4 * unit);
    painter.setBrush(Qt::NoBrush);
    const QColor end = result.clear ? kClear : kBlocked;
    shadowed(painter, end, 2, [&] {
        painter.drawLine(to - QPointF(5, 5) * unit, to + QPointF(5, 5) * unit);
        painter.drawLine(to - QPointF(5, -5) * unit, to + QPointF(5, -5) * unit);
    });
    painter.restore();
}

} // namespace qor
