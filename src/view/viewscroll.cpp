// SPDX-License-Identifier: MIT
#include "view/viewscroll.h"

#include "view/bandcomposer.h"
#include "view/viewbuffer.h"

#include <QRect>

#include <cstdlib>
#include <cstring>

namespace qor {

namespace {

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

/// Composes `strip` (view pixels) afresh into the picture.
void compose_strip(QORvars& s, const QRect& strip, QImage& scratch) {
    if (strip.isEmpty())
        return;
    const QPoint origin(s.h_position, s.v_position);
    compose_map_area_into(scratch, s, strip.translated(origin), compose_threads());
    const std::size_t bytes = std::size_t(strip.width()) * sizeof(QRgb);
    for (int y = 0; y < strip.height(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(s.map_image.scanLine(strip.top() + y)) + strip.left(),
                    scratch.constScanLine(y), bytes);
}

} // namespace

void Scroll_map(QORvars& s, QPoint old_origin) {
    const int dx = s.h_position - old_origin.x();
    const int dy = s.v_position - old_origin.y();
    const QSize size(s.view_width, s.view_height);
    if (s.map_image.size() != size || s.map_image.format() != QImage::Format_RGB32 ||
        std::abs(dx) >= size.width() || std::abs(dy) >= size.height()) {
        Refresh_map(s);
        return;
    }
    if (dx == 0 && dy == 0)
        return;
    shift_pixels(s.map_image, dx, dy);
    const int w = size.width();
    const int h = size.height();
    // The columns that came in at the left or right, then the rows at the top or
    // bottom (without the corner the columns already hold).
    const QRect columns = dx > 0 ? QRect(w - dx, 0, dx, h) : QRect(0, 0, -dx, h);
    const QRect rows = dy > 0 ? QRect(0, h - dy, w, dy) : QRect(0, 0, w, -dy);
    const QRect rows_left = dx > 0   ? QRect(rows.left(), rows.top(), w - dx, rows.height())
                            : dx < 0 ? QRect(-dx, rows.top(), w + dx, rows.height())
                                     : rows;
    QImage scratch;
    compose_strip(s, columns, scratch);
    compose_strip(s, rows_left, scratch);
}

} // namespace qor
