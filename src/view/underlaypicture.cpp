// SPDX-License-Identifier: MIT
#include "view/underlaypicture.h"

#include "view/bandcomposer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

/// Below this many view pixels per image pixel the image is drawn from a halved copy:
/// smooth scaling reads only the four nearest pixels, which would skip most of a large
/// scan shown small.
constexpr double kHalveBelow = 0.7;

int floor_div(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

/// The view's top-left corner in zoomed map pixels (map pixels times the zoom).
QPoint zoomed_corner(const ZoomLevel& zoom, QPointF origin) {
    return QPoint(int(std::lround(origin.x() * zoom.factor())),
                  int(std::lround(origin.y() * zoom.factor())));
}

} // namespace

void UnderlayPicture::set(QImage image, const QTransform& image_to_map) {
    image_ = std::move(image);
    transform_ = image_to_map;
    levels_.clear();
    forget();
}

void UnderlayPicture::setTransform(const QTransform& image_to_map) {
    if (image_to_map == transform_)
        return;
    transform_ = image_to_map;
    forget();
}

void UnderlayPicture::forget() {
    tiles_.clear();
    tiles_made_ = 0;
}

const QImage& UnderlayPicture::level(int level) {
    if (levels_.empty())
        levels_.push_back(image_);
    while (int(levels_.size()) <= level) {
        const QImage& last = levels_.back();
        if (last.width() < 2 && last.height() < 2)
            break;
        levels_.push_back(last.scaled(std::max(1, last.width() / 2), std::max(1, last.height() / 2),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return levels_[std::size_t(std::min(level, int(levels_.size()) - 1))];
}

void UnderlayPicture::makeTiles(const std::vector<TileKey>& keys, const ZoomLevel& zoom) {
    std::vector<TileKey> missing;
    for (const TileKey& key : keys)
        if (!tiles_.count(key))
            missing.push_back(key);
    if (missing.empty())
        return;

    // View pixels per image pixel; halved copies until it is no longer too small.
    const QTransform to_zoomed = transform_ * QTransform::fromScale(zoom.factor(), zoom.factor());
    const double scale = std::sqrt(std::abs(to_zoomed.determinant()));
    int halvings = 0;
    for (double s = scale; s < kHalveBelow && halvings < 16; s *= 2)
        ++halvings;
    const QImage& source = level(halvings);
    const QTransform from_source =
        QTransform::fromScale(double(image_.width()) / source.width(),
                              double(image_.height()) / source.height()) *
        to_zoomed;

    std::vector<QImage> made(missing.size());
    run_jobs(int(missing.size()), [&](int i) {
        const TileKey& key = missing[std::size_t(i)];
        QImage tile(kTileSize, kTileSize, QImage::Format_ARGB32_Premultiplied);
        tile.fill(Qt::transparent);
        QPainter painter(&tile);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The tile starts clear and the image covers what it covers: no blending.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setTransform(from_source *
                             QTransform::fromTranslate(-key.first * kTileSize, -key.second * kTileSize));
        painter.drawImage(QPointF(0, 0), source);
        painter.end();
        made[std::size_t(i)] = std::move(tile);
    });
    for (std::size_t i = 0; i < missing.size(); ++i)
        tiles_[missing[i]].image = std::move(made[i]);
    tiles_made_ += int(missing.size());
}

void UnderlayPicture::paintImage(QPainter& painter, const QRect& exposed, const ZoomLevel& zoom,
                                 QPointF origin) {
    if (image_.isNull() || exposed.isEmpty())
        return;
    if (zoom.percent != tiles_zoom_) {
        forget();
        tiles_zoom_ = zoom.percent;
    }
    // The tiles under `exposed`, in zoomed map pixels.
    const QPoint corner = zoomed_corner(zoom, origin);
    const QRect area = exposed.translated(corner);
    // Only where the image lies.
    const QRect image_area = (transform_ * QTransform::fromScale(zoom.factor(), zoom.factor()))
                                 .mapRect(QRectF(image_.rect()))
                                 .toAlignedRect();
    const QRect wanted = area & image_area;
    if (wanted.isEmpty())
        return;
    std::vector<TileKey> keys;
    for (int ty = floor_div(wanted.top(), kTileSize); ty <= floor_div(wanted.bottom(), kTileSize);
         ++ty)
        for (int tx = floor_div(wanted.left(), kTileSize);
             tx <= floor_div(wanted.right(), kTileSize); ++tx)
            keys.emplace_back(tx, ty);
    makeTiles(keys, zoom);
    ++paints_;
    for (const TileKey& key : keys) {
        Tile& tile = tiles_[key];
        tile.shown = paints_;
        painter.drawImage(QPoint(key.first * kTileSize, key.second * kTileSize) - corner,
                          tile.image);
    }

    // Too many held: the tiles shown longest ago go, down to three quarters of the limit.
    if (int(tiles_.size()) > kMaxTiles) {
        std::vector<quint64> ages;
        for (const auto& [key, tile] : tiles_)
            ages.push_back(tile.shown);
        const auto nth = ages.end() - kMaxTiles * 3 / 4;
        std::nth_element(ages.begin(), nth, ages.end());
        const quint64 threshold = *nth;
        std::erase_if(tiles_, [&](const auto& entry) { return entry.second.shown < threshold; });
    }
}

bool UnderlayPicture::paintWithMap(QPainter& painter, const QRect& exposed, const ZoomLevel& zoom,
                                   QPointF origin, const QImage& map_picture,
                                   const QRectF& map_area) {
    if (!visible())
        return false;
    paintImage(painter, exposed, zoom, origin);
    if (!map_picture.isNull()) {
        painter.save();
        painter.setClipRect(map_area.toAlignedRect() & exposed);
        painter.setOpacity(opacity_);
        painter.drawImage(exposed.topLeft(), map_picture, exposed);
        painter.restore();
    }
    return true;
}

} // namespace qor
