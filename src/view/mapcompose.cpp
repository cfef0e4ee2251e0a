// SPDX-License-Identifier: MIT
#include "view/mapcompose.h"

#include "model/hexgeometry.h"
#include "tileset/scaledtileset.h"
#include "view/bandcomposer.h"
#include "view/hexcompositor.h"
#include "view/hexgrid.h"
#include "view/hexlayers.h"
#include "view/labelplaces.h"
#include "view/reducedcompose.h"
#include "view/screenlabels.h"
#include "view/textlayer.h"
#include "view/zoomscale.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <memory>

namespace qor {

namespace {

/// Paints the layers of one hex into a picture, its top-left at `place` (target pixels).
class HexPainter final : public HexLayerSink {
public:
    HexPainter(QImage& target, QPoint place, const MapFont& font, int scale)
        : target_(target), place_(place), font_(font), scale_(scale) {}

    void ground(const QImage& picture, const QImage& mask) override {
        Paint_Hex(target_, picture, mask, place_);
    }
    void layer(const QImage& picture, const QImage& mask) override {
        Paint_Hex(target_, picture, mask, place_);
    }
    /// A black shadow of the text, then the text in the map font's colour, both in the
    /// room they share.
    void label(const QString& text, QPoint shadow, QPoint at) override {
        const QSize room = label_room(shadow, at);
        paint_text(target_, place_, text, font_.font, shadow, qRgb(0, 0, 0), room, scale_);
        paint_text(target_, place_, text, font_.font, at, font_.color.rgb(), room, scale_);
    }

private:
    QImage& target_;
    QPoint place_;
    const MapFont& font_;
    int scale_;
};

/// `image` made RGB32 of `size`, keeping its memory where it can.
void make_canvas(QImage& image, QSize size) {
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
}

/// The hex grid over `target`, which shows `area` (map pixels) at `scale`: pixel-exact
/// at 1, and at larger scales the same lines `scale` pixels wide.
void draw_grid(QImage& target, const MapScene& scene, const QRect& area, int scale) {
    if (scale == 1) {
        draw_hex_grid_pixels(target, area.topLeft(), scene);
        return;
    }
    QPainter painter(&target);
    painter.scale(scale, scale);
    // Half a pixel right and down covers the pixels the 1x grid darkens.
    painter.translate(QPointF(area.topLeft()) * -1 + QPointF(0.5, 0.5));
    draw_hex_grid(painter, scene, QRectF(area));
}

/// White, then every hex whose picture meets `area`, column by column and row by row,
/// into `target` (area-sized, times the scale): the one composing loop of every picture.
void compose_serial(QImage& target, const MapScene& scene, const QRect& area,
                    const HexPictures& pictures) {
    target.fill(0xffffffffu);
    const HexRange range = visible_range(area, scene.map_width(), scene.map_height());
    const QPoint origin = area.topLeft() * pictures.scale;
    for (int col = range.first_col; col <= range.last_col; ++col)
        for (int row = range.first_row; row <= range.last_row; ++row)
            compose_hex(target, origin, scene, {col, row}, pictures);
    if (scene.look.hex_grid)
        draw_grid(target, scene, area, pictures.scale);
}

/// compose_map() at a whole scale.
void compose_whole(QImage& target, const MapScene& scene, const QRect& area, int scale,
                   int threads) {
    HexPictures pictures;
    pictures.scale = std::clamp(scale, 1, kMaxPictureScale);
    // Scale 1 draws from the tileset itself, so it is the screen's picture exactly.
    std::shared_ptr<const Tileset> scaled;
    if (pictures.scale > 1) {
        scaled = scaled_tileset(scene.tiles, pictures.scale);
        pictures.tiles = scaled.get();
    }
    make_canvas(target, area.size() * pictures.scale);
    if (target.isNull())
        return;
    // Strips under about two hex rows cost more in hexes composed twice than they gain.
    threads = std::clamp(std::min(threads, area.height() / (2 * kHexPictureHeight)), 1, 64);
    if (threads == 1) {
        compose_serial(target, scene, area, pictures);
        return;
    }
    uchar* bits = target.bits(); // detach once here, not in every thread
    const int height = target.height();
    const int step = pictures.scale; // picture rows of one map row
    run_jobs(threads, [&](int i) {
        // Strips of whole map rows.
        const RowSpan rows = strip_rows(height, threads, i, step);
        if (rows.empty())
            return;
        QImage strip = picture_rows(bits, target, rows);
        compose_serial(strip, scene,
                       QRect(area.left(), area.top() + rows.first / step, area.width(),
                             (rows.last - rows.first) / step),
                       pictures);
    });
}

/// compose_map() below 1: straight at the reduced size where the pictures allow it,
/// else at full size and averaged, into the target's own memory.
void compose_reduced_map(QImage& target, const MapScene& scene, const QRect& area,
                         ComposeScale scale, int threads) {
    make_canvas(target,
                QSize(area.width() * scale.num / scale.den, area.height() * scale.num / scale.den));
    if (target.isNull() || compose_reduced(target, scene, area, scale))
        return;
    // Labels at screen size are written over the reduced picture, not reduced with it.
    const bool on_screen = scene.look.labels && scene.look.labels_at_screen_size;
    MapScene composed{scene.map, scene.tiles, scene.look};
    composed.look.labels = !on_screen && scene.look.labels;
    QImage full;
    compose_whole(full, composed, area, 1, threads);
    const QImage reduced = reduce_area(full, scale);
    const std::size_t bytes = std::size_t(reduced.width()) * sizeof(QRgb);
    for (int y = 0; y < reduced.height(); ++y)
        std::memcpy(target.scanLine(y), reduced.constScanLine(y), bytes);
    if (on_screen)
        draw_screen_labels(target, scene, area, scale);
}

} // namespace

void compose_map(QImage& target, const MapScene& scene, const QRect& area, ComposeScale scale,
                 int threads) {
    if (scale.reduces())
        compose_reduced_map(target, scene, area, scale, threads);
    else
        compose_whole(target, scene, area, scale.num / std::max(scale.den, 1), threads);
}

void compose_hex(QImage& target, QPoint origin, const MapScene& scene, HexCoord hex,
                 const HexPictures& pictures) {
    if (!scene.map.contains(hex))
        return;
    const int scale = std::max(pictures.scale, 1);
    const QPoint place = hex_picture_rect(hex.col, hex.row).topLeft() * scale - origin;
    // A hex wholly outside the target leaves it untouched; skip its work.
    if (!QRect(place, QSize(kHexPictureWidth, kHexPictureHeight) * scale).intersects(target.rect()))
        return;
    HexPainter painter(target, place, scene.look.font, scale);
    visit_hex_layers(scene, hex.col, hex.row, pictures.tiles ? *pictures.tiles : scene.tiles,
                     painter);
}

} // namespace qor
