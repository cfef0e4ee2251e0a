// SPDX-License-Identifier: MIT
#include "app/blockpicture.h"

#include "model/hexgeometry.h"
#include "model/newmap.h"
#include "view/mapcompose.h"
#include "view/textpainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace qor {

BlockPicture block_picture(const Tileset& tiles, const MapLook& look, const HexBlock& block) {
    if (block.empty())
        return {};
    // The block alone on a small map, with one blank column first where the block began
    // on an even column, so that its columns are drawn with the parity they came from.
    const int shift = block.first_column_even ? 1 : 0;
    HexMap scratch(std::uint8_t(block.columns + shift), std::uint8_t(block.rows), blank_hex(tiles));
    QRect area;
    QPainterPath shape;
    // The hex shape in its picture, closed.
    QPolygonF hex_shape(kHexCorners.begin(), kHexCorners.end());
    hex_shape << hex_shape.first();
    for (int i = 0; i < block.columns; ++i)
        for (int j = 0; j < block.rows; ++j) {
            if (!block.has(i, j))
                continue;
            scratch.at(i + 1 + shift, j + 1) = block.at(i, j);
            const QRect rect = hex_picture_rect(i + 1 + shift, j + 1);
            area |= rect;
            shape.addPolygon(hex_shape.translated(rect.topLeft()));
        }
    if (area.isEmpty())
        return {};
    // The block's grid of hexsides is laid out as this map is.
    if (block.hexsides.map_width() == scratch.map_width() &&
        block.hexsides.map_height() == scratch.map_height())
        scratch.hexsides() = block.hexsides;
    MapScene scene{scratch, tiles, look};
    scene.look.hex_numbering = false;
    scene.look.hex_grid = false;
    QImage composed;
    compose_map(composed, scene, area);
    BlockPicture picture;
    picture.image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture.image.fill(Qt::transparent);
    QPainter painter(&picture.image);
    painter.setClipPath(shape.translated(-area.topLeft()));
    painter.drawImage(QPoint(0, 0), composed);
    // The block's texts over its hexes, as the map will show them.
    painter.setClipping(false);
    painter.translate(-area.topLeft());
    paint_map_texts(painter, placed_block_texts(scratch, block, {1 + shift, 1}), QRectF(area));
    painter.end();
    picture.offset = area.topLeft() - hex_picture_rect(1 + shift, 1).topLeft();
    return picture;
}

QImage selection_picture(const MapScene& scene, const HexSelection& selection) {
    const QRect bounds = selection.bounds();
    if (bounds.isEmpty())
        return {};
    // The corners' pictures, and the next row's for the even columns drawn lower.
    QRect area = hex_picture_rect(bounds.left(), bounds.top());
    for (int col = bounds.left(); col <= bounds.right() && col < bounds.left() + 2; ++col)
        area |= hex_picture_rect(col, bounds.top()) | hex_picture_rect(col, bounds.bottom());
    for (int col = std::max(bounds.left(), bounds.right() - 1); col <= bounds.right(); ++col)
        area |= hex_picture_rect(col, bounds.top()) | hex_picture_rect(col, bounds.bottom());
    QImage picture;
    compose_map(picture, scene, area);
    QPainter painter(&picture);
    painter.translate(-area.topLeft());
    paint_map_texts(painter, scene.map.texts(), QRectF(area));
    return picture;
}

} // namespace qor
