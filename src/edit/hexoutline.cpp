// SPDX-License-Identifier: MIT
#include "edit/hexoutline.h"

#include "model/hexgeometry.h"

#include <QPainter>
#include <QPen>

namespace qor {

QPainterPath hexes_outline(const HexSelection& selection) {
    QPainterPath path;
    for (const HexCoord& h : selection.hexes()) {
        const QPointF at = hex_picture_rect(h.col, h.row).topLeft();
        for (int side = 1; side <= 6; ++side) {
            // contains() is false for a hex off the map, so sides along the map's edge are drawn
            // as well.
            if (selection.contains(neighbour(h.col, h.row, side)))
                continue;
            // Side n runs from corner n - 1 to corner n; the remainder closes the ring, so side 6
            // runs from corner 5 back to corner 0.
            path.moveTo(at + kHexCorners[std::size_t(side - 1)]);
            path.lineTo(at + kHexCorners[std::size_t(side % 6)]);
        }
    }
    return path;
}

void paint_outline(QPainter& painter, const QPainterPath& outline, const QColor& colour) {
    if (outline.isEmpty())
        return;
    // The lines keep their width in screen pixels whatever the view's scale.
    QPen band(QColor(0, 0, 0), 3);
    band.setCosmetic(true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(band);
    // The wide band goes first: the thinner dashes then leave it showing beside them and in their
    // gaps.
    painter.drawPath(outline);
    QPen dashes(colour, 1, Qt::DashLine);
    dashes.setCosmetic(true);
    painter.setPen(dashes);
    painter.drawPath(outline);
}

} // namespace qor
