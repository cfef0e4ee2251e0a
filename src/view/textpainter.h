// SPDX-License-Identifier: MIT
#pragma once

#include "model/maptext.h"
#include "model/textlayout.h"

#include <QRectF>

#include <vector>

class QPainter;

namespace qor {

/// Makes the layout's outline (painting makes it otherwise each time it needs it; a
/// picture painted again and again keeps it).
void add_text_outline(TextLayout& layout);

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

/// How the halo is painted.
enum class TextHalo {
    /// From the letters' pixels at the target's resolution (halo_picture()): soft, and
    /// quick to paint on a picture.
    Pixels,
    /// As the letters' outline stroked in the halo colour, a broad faint line under a
    /// narrow solid one: lines, for a PDF (and slow on a picture).
    Lines,
};

/// Paints the text with `painter`, whose coordinates are map pixels: first the halo,
/// then the words in their colour, line by line, turned by the text's angle about its
/// anchor. The one way every picture and print paints a text.
void paint_map_text(QPainter& painter, const MapText& text, const TextLayout& layout,
                    TextLetters letters = TextLetters::Glyphs, TextHalo halo = TextHalo::Pixels);

/// Paints every text whose bounds meet `area` (map pixels), in order.
void paint_map_texts(QPainter& painter, const std::vector<MapText>& texts, const QRectF& area,
                     TextHalo halo = TextHalo::Pixels);

} // namespace qor
