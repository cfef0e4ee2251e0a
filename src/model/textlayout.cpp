// SPDX-License-Identifier: MIT
#include "model/textlayout.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace qor {

double halo_width(const TextStyle& style) {
    return std::max(1.0, style.size * kHaloShare);
}

QFont text_font(const TextStyle& style) {
    QFont font(style.family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::clamp(style.size, kMinTextSize, kMaxTextSize));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Grey edges on every picture: colour fringes made for one kind of screen would show
    // on the others, on paper and in exports, and a picture with an alpha channel gets
    // none.
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

TextLayout layout_text(const MapText& text) {
    TextLayout out;
    out.font = text_font(text.style);
    out.lines = text.words.split(u'\n');
    const QFontMetricsF metrics(out.font);
    const double spacing = metrics.lineSpacing();
    const double height = double(out.lines.size()) * spacing - metrics.leading();
    const double top = -height / 2;
    out.baselines.reserve(std::size_t(out.lines.size()));
    for (qsizetype i = 0; i < out.lines.size(); ++i) {
        const double width = metrics.horizontalAdvance(out.lines[i]);
        double x = 0;
        if (text.style.align == TextAlign::Centre)
            x = -width / 2;
        else if (text.style.align == TextAlign::Right)
            x = -width;
        const double line_top = top + double(i) * spacing;
        out.baselines.emplace_back(x, line_top + metrics.ascent());
        out.box |= QRectF(x, line_top, std::max(width, 1.0), metrics.height());
    }
    if (text.style.halo)
        out.halo_reach = halo_width(text.style) * kHaloFaintReach;
    // Italic and large letters may reach a little past their advance: a margin of a
    // quarter of the size covers them.
    const double margin = out.halo_reach + text.style.size / 4.0 + 1;
    out.map_bounds = text_frame(text).mapRect(out.box.adjusted(-margin, -margin, margin, margin));
    return out;
}

QTransform text_frame(const MapText& text) {
    QTransform frame;
    frame.translate(text.position.x(), text.position.y());
    // Counter-clockwise on the map, whose y runs down.
    frame.rotate(-text.angle);
    return frame;
}

QRectF text_reach(const MapText& text) {
    // The longest line, and the lines' height, generously.
    qsizetype longest = 0, lines = 1, run = 0;
    for (const QChar c : text.words) {
        if (c == u'\n') {
            ++lines;
            run = 0;
        } else {
            longest = std::max(longest, ++run);
        }
    }
    const double size = text.style.size;
    const double width = double(longest) * size * 3;
    const double height = double(lines) * size * 2;
    const double reach = std::hypot(width, height) + size * (1 + kHaloFaintReach) + 2;
    return QRectF(text.position - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
}

bool text_contains(const MapText& text, const TextLayout& layout, QPointF p) {
    if (!layout.map_bounds.contains(p))
        return false;
    bool invertible = false;
    const QTransform back = text_frame(text).inverted(&invertible);
    return invertible && layout.box.contains(back.map(p));
}

TextLayout& TextLayoutCache::at(const std::vector<MapText>& texts, std::size_t i) {
    if (entries_.size() != texts.size())
        entries_.resize(texts.size());
    Entry& e = entries_[i];
    if (!e.made || !(e.text == texts[i])) {
        e.text = texts[i];
        e.layout = layout_text(e.text);
        e.made = true;
    }
    return e.layout;
}

std::optional<std::size_t> TextLayoutCache::textAt(const std::vector<MapText>& texts, QPointF p) {
    for (std::size_t i = texts.size(); i-- > 0;)
        if (text_contains(texts[i], at(texts, i), p))
            return i;
    return std::nullopt;
}

} // namespace qor
