// SPDX-License-Identifier: MIT
#include "view/textpainter.h"

#include "view/texthalo.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace qor {

namespace {

/// The faint part of a halo of lines, under the solid part.
constexpr double kFaintOpacity = 0.4;

QColor colour_of(QRgb rgba) {
    return QColor::fromRgba(rgba);
}

/// The letters in `colour` with `painter`, whose coordinates are the text's frame.
void paint_letters(QPainter& painter, const TextLayout& layout, const QPainterPath& outline,
                   TextLetters letters, const QColor& colour) {
    if (letters == TextLetters::Outlines) {
        painter.fillPath(outline, colour);
        return;
    }
    painter.setFont(layout.font);
    painter.setPen(colour);
    for (qsizetype i = 0; i < layout.lines.size(); ++i)
        painter.drawText(layout.baselines[std::size_t(i)], layout.lines[i]);
}

/// The halo from the letters' pixels, in the pixels of the painter's device that it
/// reaches (within the device, and the halo's reach around it: a part of a picture gets
/// the halo the whole picture would have there).
void paint_pixel_halo(QPainter& painter, const MapText& text, const TextLayout& layout,
                      const QPainterPath& outline, TextLetters letters) {
    const QTransform to_device = text_frame(text) * painter.transform();
    const double scale = std::sqrt(std::abs(to_device.determinant()));
    const double solid = halo_width(text.style) * scale;
    const double faint = solid * kHaloFaintReach;
    const int reach = int(std::ceil(faint)) + 2;
    const QPaintDevice* device = painter.device();
    const QRect room =
        QRect(0, 0, device->width(), device->height()).adjusted(-reach, -reach, reach, reach);
    const QRect region =
        to_device.mapRect(layout.box).toAlignedRect().adjusted(-reach, -reach, reach, reach) & room;
    if (region.isEmpty())
        return;
    QImage cover(region.size(), QImage::Format_ARGB32_Premultiplied);
    cover.fill(Qt::transparent);
    {
        QPainter p(&cover);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setTransform(to_device * QTransform::fromTranslate(-region.x(), -region.y()));
        paint_letters(p, layout, outline, letters, Qt::black);
    }
    const QImage halo = halo_picture(cover, text.style.halo_colour, solid, faint);
    painter.save();
    painter.resetTransform();
    painter.drawImage(region.topLeft(), halo);
    painter.restore();
}

/// The halo as lines: the outline stroked twice.
void paint_line_halo(QPainter& painter, const MapText& text, const QPainterPath& outline) {
    const double width = halo_width(text.style);
    QColor faint = colour_of(text.style.halo_colour);
    faint.setAlphaF(faint.alphaF() * kFaintOpacity);
    painter.strokePath(outline, QPen(faint, 2 * width * kHaloFaintReach, Qt::SolidLine,
                                     Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(outline, QPen(colour_of(text.style.halo_colour), 2 * width, Qt::SolidLine,
                                     Qt::RoundCap, Qt::RoundJoin));
}

} // namespace

void add_text_outline(TextLayout& layout) {
    if (!layout.outline.isEmpty())
        return;
    for (qsizetype i = 0; i < layout.lines.size(); ++i)
        layout.outline.addText(layout.baselines[std::size_t(i)], layout.font, layout.lines[i]);
}

void paint_map_text(QPainter& painter, const MapText& text, const TextLayout& layout,
                    TextLetters letters, TextHalo halo) {
    // The outline is needed for outlined letters and a halo of lines.
    const bool needs_outline =
        letters == TextLetters::Outlines || (text.style.halo && halo == TextHalo::Lines);
    QPainterPath built;
    if (needs_outline && layout.outline.isEmpty()) {
        TextLayout copy = layout;
        add_text_outline(copy);
        built = copy.outline;
    }
    const QPainterPath& outline = layout.outline.isEmpty() ? built : layout.outline;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (text.style.halo && halo == TextHalo::Pixels)
        paint_pixel_halo(painter, text, layout, outline, letters);
    painter.setTransform(text_frame(text), true);
    if (text.style.halo && halo == TextHalo::Lines)
        paint_line_halo(painter, text, outline);
    paint_letters(painter, layout, outline, letters, colour_of(text.style.colour));
    painter.restore();
}

void paint_map_texts(QPainter& painter, const std::vector<MapText>& texts, const QRectF& area,
                     TextHalo halo) {
    for (const MapText& text : texts) {
        const TextLayout layout = layout_text(text);
        if (layout.map_bounds.intersects(area))
            paint_map_text(painter, text, layout, TextLetters::Glyphs, halo);
    }
}

} // namespace qor
