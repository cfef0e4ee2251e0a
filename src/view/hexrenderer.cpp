// SPDX-License-Identifier: MIT
#include "view/hexrenderer.h"

#include "view/bandcomposer.h"
#include "view/hexcompositor.h"
#include "view/hexgeometry.h"
#include "view/hexlayers.h"
#include "view/labelplaces.h"
#include "view/textlayer.h"

#include <algorithm>

namespace qor {

namespace {

/// Paints the layers of one hex into a picture, its top-left at `place` (target pixels).
class HexPainter final : public HexLayerSink {
public:
    HexPainter(QImage& target, QPoint place, const QORvars& s, int scale)
        : target_(target), place_(place), s_(s), scale_(scale) {}

    void ground(const QImage& picture, const QImage& mask) override {
        Paint_Hex(target_, picture, mask, place_);
    }
    void layer(const QImage& picture, const QImage& mask) override {
        Paint_Hex(target_, picture, mask, place_);
    }
    /// A black shadow of the text, then the text in the map font's colour, both in the
    /// room they share.
    void label(const QString& text, QPoint shadow, QPoint at) override {
        const QFont& font = s_.map_font.font;
        const QSize room = label_room(shadow, at);
        paint_text(target_, place_, text, font, shadow, qRgb(0, 0, 0), room, scale_);
        paint_text(target_, place_, text, font, at, s_.map_font.color.rgb(), room, scale_);
    }

private:
    QImage& target_;
    QPoint place_;
    const QORvars& s_;
    int scale_;
};

} // namespace

void Refresh_hex(QImage& target, QPoint origin, const QORvars& s, int col, int row) {
    refresh_hex_drawn(target, origin, s, col, row, HexDrawing{});
}

void refresh_hex_drawn(QImage& target, QPoint origin, const QORvars& s, int col, int row,
                       const HexDrawing& how) {
    if (!s.hexmap.contains(col, row))
        return;
    const int scale = std::max(how.scale, 1);
    const QPoint place = hex_picture_rect(col, row).topLeft() * scale - origin;
    // A hex wholly outside the target leaves it untouched; skip its work.
    if (!QRect(place, QSize(kHexPictureWidth, kHexPictureHeight) * scale).intersects(target.rect()))
        return;
    HexPainter painter(target, place, s, scale);
    visit_hex_layers(s, col, row, how.pictures ? *how.pictures : s.tiles, how.labels, painter);
}

QImage compose_map_area(const QORvars& s, const QRect& area) {
    QImage image;
    compose_map_area_into(image, s, area);
    return image;
}

} // namespace qor
