// SPDX-License-Identifier: MIT
#include "view/textpainter.h"

#include <QPainter>
#include <QPen>

namespace qor {

namespace {

/// The faint part of the halo, under the solid part.
constexpr double kFaintOpacity = 0.4;

QColor colour_of(QRgb rgba) {
    return QColor::fromRgba(rgba);
}

} // namespace

void add_text_outline(TextLayout& layout, bool always) {
    if (!layout.outline.isEmpty() || (layout.halo_reach <= 0 && !always))
        return;
    for (qsizetype i = 0; i < layout.lines.size(); ++i)
        layout.outline.addText(layout.baselines[std::size_t(i)], layout.font, layout.lines[i]);
}

void paint_map_text(QPainter& painter, const MapText& text, const TextLayout& layout,
                    TextLetters letters) {
    painter.save();
    painter.setTransform(text_frame(text), true);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const bool outlines = letters == TextLetters::Outlines;
    QPainterPath built;
    if (layout.outline.isEmpty() && (text.style.halo || outlines)) {
        TextLayout copy = layout;
        add_text_outline(copy, true);
        built = copy.outline;
    }
    const QPainterPath& outline = layout.outline.isEmpty() ? built : layout.outline;
    if (text.style.halo) {
        const double width = halo_width(text.style);
        QColor faint = colour_of(text.style.halo_colour);
        faint.setAlphaF(faint.alphaF() * kFaintOpacity);
        painter.strokePath(outline, QPen(faint, 2 * width * kHaloFaintReach, Qt::SolidLine,
                                         Qt::RoundCap, Qt::RoundJoin));
        painter.strokePath(outline, QPen(colour_of(text.style.halo_colour), 2 * width,
                                         Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    if (outlines) {
        painter.fillPath(outline, colour_of(text.style.colour));
    } else {
        painter.setFont(layout.font);
        painter.setPen(colour_of(text.style.colour));
        for (qsizetype i = 0; i < layout.lines.size(); ++i)
            painter.drawText(layout.baselines[std::size_t(i)], layout.lines[i]);
    }
    painter.restore();
}

void paint_map_texts(QPainter& painter, const std::vector<MapText>& texts, const QRectF& area) {
    for (const MapText& text : texts) {
        const TextLayout layout = layout_text(text);
        if (layout.map_bounds.intersects(area))
            paint_map_text(painter, text, layout);
    }
}

} // namespace qor
