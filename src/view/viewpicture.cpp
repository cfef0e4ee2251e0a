// SPDX-License-Identifier: MIT
#include "view/viewpicture.h"

#include "model/hexgeometry.h"
#include "view/bandcomposer.h"
#include "view/mapcompose.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qor {

namespace {

constexpr QRgb kWhite = 0xffffffff;

/// Past this many separate rectangles one bounding rectangle is cheaper to compose.
constexpr int kMostParts = 24;

/// The map pixels of the hex at col, row and its neighbours: they lie one column pitch
/// to each side and at most one row pitch above or below its picture.
QRect neighbourhood(HexCoord h) {
    return hex_picture_rect(h.col, h.row)
        .adjusted(-kColumnPitch, -kRowPitch, kColumnPitch, kRowPitch);
}

/// Moves the picture's content so that pixel (x, y) takes what (x + dx, y + dy) held.
void shift_pixels(QImage& picture, int dx, int dy) {
    const int width = picture.width() - std::abs(dx);
    const int height = picture.height() - std::abs(dy);
    const std::size_t bytes = std::size_t(width) * sizeof(QRgb);
    const int to_x = dx < 0 ? -dx : 0;
    const int from_x = dx > 0 ? dx : 0;
    // Rows move towards the top when dy > 0: go down so that no row is overwritten
    // before it moved; the other way round otherwise.
    for (int i = 0; i < height; ++i) {
        const int y = dy >= 0 ? i : picture.height() - 1 - i;
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(y)) + to_x;
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y + dy)) + from_x;
        std::memmove(to, from, bytes);
    }
}

} // namespace

QRect area_of_hexes(const std::vector<HexCoord>& hexes) {
    QRect area;
    for (const HexCoord& h : hexes)
        area |= neighbourhood(h);
    return area;
}

void ViewPicture::resize(QSize size) {
    size_ = size.expandedTo(QSize(0, 0));
    if (image_.size() == size_ && image_.format() == QImage::Format_RGB32)
        return;
    QImage resized(size_, QImage::Format_RGB32);
    resized.fill(kWhite);
    if (!image_.isNull() && !resized.isNull()) {
        // Keep what the old picture showed at its top-left.
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image_);
    }
    image_ = resized;
}

void ViewPicture::clear() {
    resize(size_);
    image_.fill(kWhite);
}

void ViewPicture::release() {
    image_ = QImage();
}

void ViewPicture::redraw(const MapScene& scene) {
    compose_map(image_, scene, QRect(origin_, size_), {}, compose_threads());
}

void ViewPicture::composePart(const MapScene& scene, const QRect& part, int threads) {
    if (part.isEmpty())
        return;
    QImage scratch;
    compose_map(scratch, scene, part.translated(origin_), {}, threads);
    const std::size_t bytes = std::size_t(part.width()) * sizeof(QRgb);
    for (int y = 0; y < part.height(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(image_.scanLine(part.top() + y)) + part.left(),
                    scratch.constScanLine(y), bytes);
}

void ViewPicture::scrollTo(const MapScene& scene, QPoint origin) {
    const int dx = origin.x() - origin_.x();
    const int dy = origin.y() - origin_.y();
    origin_ = origin;
    if (image_.size() != size_ || image_.format() != QImage::Format_RGB32 ||
        std::abs(dx) >= size_.width() || std::abs(dy) >= size_.height()) {
        redraw(scene);
        return;
    }
    if (dx == 0 && dy == 0)
        return;
    shift_pixels(image_, dx, dy);
    const int w = size_.width();
    const int h = size_.height();
    // The columns that came in at the left or right, then the rows at the top or
    // bottom (without the corner the columns already hold).
    const QRect columns = dx > 0 ? QRect(w - dx, 0, dx, h) : QRect(0, 0, -dx, h);
    const QRect rows = dy > 0 ? QRect(0, h - dy, w, dy) : QRect(0, 0, w, -dy);
    const QRect rows_left = dx > 0   ? QRect(rows.left(), rows.top(), w - dx, rows.height())
                            : dx < 0 ? QRect(-dx, rows.top(), w + dx, rows.height())
                                     : rows;
    composePart(scene, columns, compose_threads());
    composePart(scene, rows_left, compose_threads());
}

QRect ViewPicture::redrawAround(const MapScene& scene, const std::vector<HexCoord>& hexes) {
    resize(size_);
    const QRect view(origin_, size_);
    // The visible part of the hexes' neighbourhoods, as a few rectangles that do not
    // overlap; a long diagonal stroke then does not recompose the hexes beside it.
    QRegion region;
    for (const HexCoord& h : hexes)
        if (const QRect part = neighbourhood(h) & view; !part.isEmpty())
            region += part;
    if (region.isEmpty())
        return {};
    if (region.rectCount() > kMostParts) {
        composePart(scene, region.boundingRect().translated(-origin_), 1);
    } else {
        for (const QRect& area : region)
            composePart(scene, area.translated(-origin_), 1);
    }
    return region.boundingRect().translated(-origin_);
}

void ViewPicture::redrawHexes(const MapScene& scene, const std::vector<HexCoord>& hexes) {
    resize(size_);
    if (!scene.look.hex_grid) {
        for (const HexCoord& hex : hexes)
            compose_hex(image_, origin_, scene, hex);
        return;
    }
    // The grid runs across hex pictures and lies over all of them, so a hex drawn again
    // would cover the lines of its neighbours: the pictures of the hexes (and the line
    // pixels right of and below them) are composed afresh in map order, grid included.
    const QRect view(origin_, size_);
    QRegion region;
    for (const HexCoord& hex : hexes)
        if (scene.map.contains(hex))
            region += hex_picture_rect(hex.col, hex.row).adjusted(0, 0, 1, 1) & view;
    for (const QRect& area : region)
        composePart(scene, area.translated(-origin_), 1);
}

} // namespace qor
