// SPDX-License-Identifier: MIT
#include "view/refresharea.h"

#include "view/hexgeometry.h"
#include "view/hexrenderer.h"
#include "view/viewbuffer.h"

#include <QPainter>
#include <QRegion>

namespace qor {

namespace {

/// Past this many separate rectangles one bounding rectangle is cheaper to compose.
constexpr int kMostParts = 24;

/// The map pixels of the hex at col, row and its neighbours: they lie one column pitch
/// to each side and at most one row pitch above or below its picture.
QRect neighbourhood(HexCoord h) {
    return hex_picture_rect(h.col, h.row)
        .adjusted(-kColumnPitch, -kRowPitch, kColumnPitch, kRowPitch);
}

} // namespace

QRect area_of_hexes(const std::vector<HexCoord>& hexes) {
    QRect area;
    for (const HexCoord& h : hexes)
        area |= neighbourhood(h);
    return area;
}

QRect Refresh_area(QORvars& s, const std::vector<HexCoord>& hexes) {
    Resize_Map_Image(s);
    const QPoint origin(s.h_position, s.v_position);
    const QRect view(origin, s.map_image.size());
    // The visible part of the hexes' neighbourhoods, as a few rectangles that do not
    // overlap; a long diagonal stroke then does not recompose the hexes beside it.
    QRegion region;
    for (const HexCoord& h : hexes)
        if (const QRect part = neighbourhood(h) & view; !part.isEmpty())
            region += part;
    if (region.isEmpty())
        return {};
    QPainter painter(&s.map_image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const auto compose = [&](const QRect& area) {
        painter.drawImage(area.topLeft() - origin, compose_map_area(s, area));
    };
    if (region.rectCount() > kMostParts) {
        compose(region.boundingRect());
    } else {
        for (const QRect& area : region)
            compose(area);
    }
    return region.boundingRect().translated(-origin);
}

} // namespace qor
