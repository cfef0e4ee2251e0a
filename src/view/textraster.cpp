// SPDX-License-Identifier: MIT
#include "view/textraster.h"

#include "model/floordiv.h"
#include "view/textpainter.h"

#include <QPainter>

#include <cmath>

namespace qor {

namespace {

/// Lays `tile` (premultiplied) over `band` (RGB32) with its top-left at `at`, pixel by
/// pixel in integers: QPainter blends a picture that is cut by the edge of its target
/// with other rounding than one that is not, so it would not give every band the same
/// pixels.
void lay_over(QImage& band, const QImage& tile, QPoint at) {
    const QRect r = QRect(at, tile.size()) & band.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(band.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(tile.constScanLine(y - at.y()));
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb src = s[x - at.x()];
            const int alpha = qAlpha(src);
            if (alpha == 0)
                continue;
            const QRgb dst = d[x];
            const auto over = [&](int sc, int dc) { return sc + (dc * (255 - alpha) + 127) / 255; };
            d[x] = qRgb(over(qRed(src), qRed(dst)), over(qGreen(src), qGreen(dst)),
                        over(qBlue(src), qBlue(dst)));
        }
    }
}

} // namespace

TextRaster::TextRaster(const std::vector<MapText>& texts, int scale) : scale_(scale) {
    items_.reserve(texts.size());
    for (const MapText& text : texts) {
        const QRectF b = layout_text(text).map_bounds;
        const QRectF scaled(b.topLeft() * scale, b.size() * scale);
        // Whole pixels around the bounds; far beyond any picture they are left out.
        constexpr double kFar = 1 << 24;
        if (!(scaled.left() > -kFar && scaled.right() < kFar && scaled.top() > -kFar &&
              scaled.bottom() < kFar))
            continue;
        const QPoint first(int(std::floor(scaled.left())), int(std::floor(scaled.top())));
        const QPoint last(int(std::ceil(scaled.right())), int(std::ceil(scaled.bottom())));
        items_.push_back({&text, QRect(first, last)});
    }
}

void TextRaster::draw(QImage& band, QPoint origin) const {
    const QRect area(origin, band.size());
    for (const Item& item : items_) {
        const QRect meets = item.bounds & area;
        if (meets.isEmpty())
            continue;
        TextLayout layout = layout_text(*item.text);
        add_text_outline(layout);
        // The text's tiles that meet the band, counted from the top-left of its bounds.
        const QPoint base = item.bounds.topLeft();
        const int i0 = floor_div(meets.left() - base.x(), kTile);
        const int i1 = floor_div(meets.right() - base.x(), kTile);
        const int j0 = floor_div(meets.top() - base.y(), kTile);
        const int j1 = floor_div(meets.bottom() - base.y(), kTile);
        for (int j = j0; j <= j1; ++j) {
            for (int i = i0; i <= i1; ++i) {
                // A tile holds no more than the bounds: small texts make small tiles.
                const QRect cell =
                    QRect(base + QPoint(i * kTile, j * kTile), QSize(kTile, kTile)) & item.bounds;
                const QPoint corner = cell.topLeft();
                QImage tile(cell.size(), QImage::Format_ARGB32_Premultiplied);
                tile.fill(Qt::transparent);
                QPainter p(&tile);
                p.translate(-corner.x(), -corner.y());
                p.scale(scale_, scale_);
                paint_map_text(p, *item.text, layout, TextLetters::Outlines, TextHalo::Pixels);
                p.end();
                lay_over(band, tile, corner - origin);
            }
        }
    }
}

} // namespace qor
