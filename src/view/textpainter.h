// SPDX-License-Identifier: MIT
#pragma once

#include "model/maptext.h"
#include "model/textlayout.h"

#include <QRectF>

#include <vector>

class QPainter;

namespace qor {

/// Makes the layout's outline when the text has a halo or `always` (painting makes it
/// otherwise each time; a picture painted again and again keeps it).
void add_text_outline(TextLayout& layout, bool always = false);

/// How the letters are painted.
enum class TextLetters {
    /// As text (QPainter::drawText): sharp from the font's own glyphs, and real text in
    /// a PDF.
    Glyphs,
    /// As their outlines filled: the same pixels whatever was painted before (QPainter's
    /// glyph cache hands out a glyph drawn at a nearby sub-pixel place once it holds
    /// one), for pictures composed in parts.
    Outlines,
};

/// Paints the text with `painter`, whose coordinates are map pixels: first the halo (the
/// letters' outline stroked twice in the halo colour, a broad faint line under a narrow
/// solid one), then the words as text in their colour, line by line with
/// QPainter::drawText, so that a PDF printer writes them as real text.
void paint_map_text(QPainter& painter, const MapText& text, const TextLayout& layout,
                    TextLetters letters = TextLetters::Glyphs);

/// Paints every text whose bounds meet `area` (map pixels), in order.
void paint_map_texts(QPainter& painter, const std::vector<MapText>& texts, const QRectF& area);

} // namespace qor
