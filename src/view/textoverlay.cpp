// SPDX-License-Identifier: MIT
#include "view/textoverlay.h"

#include "view/textpainter.h"

#include <QPainter>

#include <cmath>

namespace qor {

namespace {

/// The anchor's place within its view pixel is kept to a sixteenth of a pixel.
constexpr double kWithinStep = 1.0 / 16;

} // namespace

// Each text's picture is placed relative to the whole view pixel that holds its anchor, so panning
// by whole pixels reuses it unchanged. Only m11() is read as the scale, so map_to_view must scale
// both axes alike and not turn. Pictures are drawn with the painter's transform reset, which
// save() and restore() hide from the caller.
void TextOverlay::paint(QPainter& painter, const std::vector<MapText>& texts,
                        const QTransform& map_to_view, const QRectF& visible) {
    if (texts.empty())
        return;
    // Pictures belong to texts by index. When a text is removed from the middle, the later ones
    // find another text's picture in their slot, and the comparison below repaints them.
    if (pictures_.size() != texts.size())
        pictures_.resize(texts.size());
    const double scale = map_to_view.m11();
    qsizetype kept = 0;
    painter.save();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Picture& picture = pictures_[i];
        // Cleared before any skip, so hidden and out-of-view texts count as unused in the trim at
        // the end.
        picture.used = false;
        if (hidden_ && std::size_t(*hidden_) == i)
            continue;
        const MapText& text = texts[i];
        if (!text_reach(text).intersects(visible))
            continue; // far away: not even measured
        TextLayout& layout = layouts_.at(texts, i);
        if (!layout.map_bounds.intersects(visible))
            continue;
        const QPointF anchor = map_to_view.map(text.position);
        // Floor, not truncation, keeps the fraction positive left of the view: -0.25 gives pixel
        // -1 and 0.75 within it. An anchor at 10.53 gives pixel 10 and 8/16 = 0.5, while 10.98
        // rounds up to a full 1.0, which only shifts the painting.
        const QPoint pixel(int(std::floor(anchor.x())), int(std::floor(anchor.y())));
        const QPointF within(std::round((anchor.x() - pixel.x()) / kWithinStep) * kWithinStep,
                             std::round((anchor.y() - pixel.y()) / kWithinStep) * kWithinStep);
        // The text's frame in view pixels from the anchor's pixel.
        const QTransform to_picture =
            QTransform::fromTranslate(-text.position.x(), -text.position.y()) *
            QTransform::fromScale(scale, scale) * QTransform::fromTranslate(within.x(), within.y());
        const QRect area = to_picture.mapRect(layout.map_bounds).toAlignedRect();
        // Tested before any image is allocated, with the product taken in qsizetype so that large
        // sides don't overflow int. 2048 by 2048 is exactly the limit and still gets a picture.
        if (qsizetype(area.width()) * area.height() > kLargestPicture) {
            painter.setTransform(map_to_view);
            paint_map_text(painter, text, layout);
            painter.resetTransform();
            continue;
        }
        // Exact comparison of within works because it is a multiple of 1/16. A null image is a new
        // slot or one emptied by the trim.
        if (picture.image.isNull() || picture.scale != scale || picture.within != within ||
            !(picture.text == text)) {
            picture.text = text;
            picture.scale = scale;
            picture.within = within;
            picture.corner = area.topLeft();
            picture.image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
            picture.image.fill(Qt::transparent);
            QPainter p(&picture.image);
            p.setTransform(to_picture * QTransform::fromTranslate(-area.left(), -area.top()));
            paint_map_text(p, text, layout);
        }
        picture.used = true;
        painter.resetTransform();
        painter.drawImage(pixel + picture.corner, picture.image);
    }
    painter.restore();
    // The sum includes pictures just used, but only unused ones are released, so a view full of
    // large texts can stay above the limit.
    for (const Picture& picture : pictures_)
        kept += picture.image.sizeInBytes();
    if (kept > kKeptBytes)
        for (Picture& picture : pictures_)
            if (!picture.used)
                picture.image = QImage();
}

} // namespace qor
