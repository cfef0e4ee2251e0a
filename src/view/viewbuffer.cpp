// SPDX-License-Identifier: MIT
#include "view/viewbuffer.h"

#include "view/bandcomposer.h"
#include "view/hexgeometry.h"
#include "view/hexrenderer.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace qor {

namespace {

constexpr QRgb kWhite = 0xffffffff;

QSize view_size(const QORvars& s) {
    return {std::max(s.view_width, 0), std::max(s.view_height, 0)};
}

QPoint scroll_origin(const QORvars& s) {
    return {s.h_position, s.v_position};
}

/// The grid runs across hex pictures and lies over all of them, so a hex drawn again
/// would cover the lines of its neighbours: the pictures of the hexes (and the line
/// pixels right of and below them) are composed afresh in map order, grid included.
void recompose_with_grid(QORvars& s, const std::vector<HexCoord>& hexes) {
    const QPoint origin = scroll_origin(s);
    const QRect view(origin, s.map_buffer.size());
    QRegion region;
    for (const HexCoord& hex : hexes)
        if (s.hexmap.contains(hex))
            region += hex_picture_rect(hex.col, hex.row).adjusted(0, 0, 1, 1) & view;
    QPainter painter(&s.map_buffer);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& area : region)
        painter.drawImage(area.topLeft() - origin, compose_map_area(s, area));
}

} // namespace

void Resize_Map_Image(QORvars& s) {
    const QSize size = view_size(s);
    if (s.map_image.size() == size && s.map_image.format() == QImage::Format_RGB32)
        return;
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(kWhite);
    if (!s.map_image.isNull() && !resized.isNull()) {
        // Keep what the old surface showed at its top-left.
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, s.map_image);
    }
    s.map_image = resized;
}

void Clear_Map_Image(QORvars& s) {
    Resize_Map_Image(s);
    s.map_image.fill(kWhite);
}

void Make_Buffer(QORvars& s) {
    Resize_Map_Image(s);
    s.map_buffer = s.map_image.copy();
}

void Paint_Buffer(QORvars& s) {
    if (s.map_buffer.size() == view_size(s) && s.map_buffer.format() == QImage::Format_RGB32) {
        s.map_image = std::move(s.map_buffer);
    } else if (!s.map_buffer.isNull()) {
        // The view changed size since the buffer was made: copy what overlaps.
        Resize_Map_Image(s);
        QPainter painter(&s.map_image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, s.map_buffer);
    }
    s.map_buffer = QImage();
}

void Refresh_map(QORvars& s) {
    // The buffer takes over the picture's memory (nobody looks at the picture while it
    // is composed), is composed white and hex by hex on every core, and goes back.
    s.map_buffer = std::move(s.map_image);
    compose_map_area_into(s.map_buffer, s, QRect(scroll_origin(s), view_size(s)),
                          compose_threads());
    Paint_Buffer(s);
}

void Refresh_hexes(QORvars& s, const std::vector<HexCoord>& hexes) {
    Make_Buffer(s);
    // With the grid, the recomposed pictures cover everything the hexes alone would draw.
    if (s.hex_grid) {
        recompose_with_grid(s, hexes);
    } else {
        const QPoint origin = scroll_origin(s);
        for (const HexCoord& hex : hexes)
            Refresh_hex(s.map_buffer, origin, s, hex.col, hex.row);
    }
    Paint_Buffer(s);
}

} // namespace qor
