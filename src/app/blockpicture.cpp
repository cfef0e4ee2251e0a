// SPDX-License-Identifier: MIT
#include "app/blockpicture.h"

#include "model/newmap.h"
#include "model/hexgeometry.h"
#include "view/hexrenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace qor {

namespace {

/// The hex shape in its 59 by 51 picture at `at`.
QPolygonF hex_shape(QPoint at) {
    return QPolygonF({QPointF(14.5, 0), QPointF(44.5, 0), QPointF(59, 25.5), QPointF(44.5, 51),
                      QPointF(14.5, 51), QPointF(0, 25.5), QPointF(14.5, 0)})
        .translated(at);
}

} // namespace

BlockPicture block_picture(const QORvars& s, const HexBlock& block) {
    if (block.empty())
        return {};
    // A scratch state with the block alone on a small map: the same tileset and
    // options, and one blank column first where the block began on an even column, so
    // that its columns are drawn with the parity they came from.
    QORvars scratch;
    scratch.tiles = s.tiles;
    scratch.underwater_features = s.underwater_features;
    scratch.underwater_roads = s.underwater_roads;
    scratch.water_level = s.water_level;
    scratch.map_font = s.map_font;
    const int shift = block.first_column_even ? 1 : 0;
    scratch.hexmap =
        HexMap(std::uint8_t(block.columns + shift), std::uint8_t(block.rows), blank_hex(s.tiles));
    QRect area;
    QPainterPath shape;
    for (int i = 0; i < block.columns; ++i)
        for (int j = 0; j < block.rows; ++j) {
            if (!block.has(i, j))
                continue;
            scratch.hexmap.at(i + 1 + shift, j + 1) = block.at(i, j);
            const QRect rect = hex_picture_rect(i + 1 + shift, j + 1);
            area |= rect;
            shape.addPolygon(hex_shape(rect.topLeft()));
        }
    if (area.isEmpty())
        return {};
    const QImage composed = compose_map_area(scratch, area);
    BlockPicture picture;
    picture.image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture.image.fill(Qt::transparent);
    QPainter painter(&picture.image);
    painter.setClipPath(shape.translated(-area.topLeft()));
    painter.drawImage(QPoint(0, 0), composed);
    painter.end();
    picture.offset = area.topLeft() - hex_picture_rect(1 + shift, 1).topLeft();
    return picture;
}

QImage selection_picture(const QORvars& s, const HexSelection& selection) {
    const QRect bounds = selection.bounds();
    if (bounds.isEmpty())
        return {};
    // The corners' pictures, and the next row's for the even columns drawn lower.
    QRect area = hex_picture_rect(bounds.left(), bounds.top());
    for (int col = bounds.left(); col <= bounds.right() && col < bounds.left() + 2; ++col)
        area |= hex_picture_rect(col, bounds.top()) | hex_picture_rect(col, bounds.bottom());
    for (int col = std::max(bounds.left(), bounds.right() - 1); col <= bounds.right(); ++col)
        area |= hex_picture_rect(col, bounds.top()) | hex_picture_rect(col, bounds.bottom());
    return compose_map_area(s, area);
}

} // namespace qor
