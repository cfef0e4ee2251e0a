// SPDX-License-Identifier: MIT
#include "view/refresharea.h"

#include "view/hexgeometry.h"
#include "view/hexrenderer.h"
#include "view/viewbuffer.h"

#include <QPainter>

namespace qor {

QRect area_of_hexes(const std::vector<HexCoord>& hexes) {
    // The neighbours of a hex lie one column pitch to each side and at most one row
    // pitch above or below its picture.
    QRect area;
    for (const HexCoord& h : hexes)
        area |= hex_picture_rect(h.col, h.row)
                    .adjusted(-kColumnPitch, -kRowPitch, kColumnPitch, kRowPitch);
    return area;
}

QRect Refresh_area(QORvars& s, const std::vector<HexCoord>& hexes) {
    Resize_Map_Image(s);
    const QPoint origin(s.h_position, s.v_position);
    const QRect view(origin, s.map_image.size());
    const QRect area = area_of_hexes(hexes) & view;
    if (area.isEmpty())
        return {};
    const QImage part = compose_map_area(s, area);
    QPainter painter(&s.map_image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft() - origin, part);
    return area.translated(-origin);
}

} // namespace qor
