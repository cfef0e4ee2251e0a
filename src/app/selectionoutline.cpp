// SPDX-License-Identifier: MIT
#include "app/selectionoutline.h"

#include "view/hexgeometry.h"

#include <QPainter>
#include <QPen>

#include <array>

namespace qor {

namespace {

/// Corners of the hex shape in its 59 by 51 picture, clockwise from the top-left; side
/// s (1..6, see hexsides.h) runs from corner s-1 to corner s (mod 6).
constexpr std::array<QPointF, 6> kCorners = {
    {{14.5, 0}, {44.5, 0}, {59, 25.5}, {44.5, 51}, {14.5, 51}, {0, 25.5}}};

} // namespace

QPainterPath hexes_outline(const HexSelection& selection) {
    QPainterPath path;
    for (const HexCoord& h : selection.hexes()) {
        const QPointF at = hex_picture_rect(h.col, h.row).topLeft();
        for (int side = 1; side <= 6; ++side) {
            if (selection.contains(neighbour(h.col, h.row, side)))
                continue;
            path.moveTo(at + kCorners[std::size_t(side - 1)]);
            path.lineTo(at + kCorners[std::size_t(side % 6)]);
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
    painter.drawPath(outline);
    QPen dashes(colour, 1, Qt::DashLine);
    dashes.setCosmetic(true);
    painter.setPen(dashes);
    painter.drawPath(outline);
}

} // namespace qor
