// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include "tileset/tilesetrecords.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qor {

/// Draws `text` in `font` as a layer of the hex picture whose top-left is at `place` in
/// `target`: `point` is the top-left of the text box inside the 59 by 51 hex picture
/// (like a canvas text-out), the letters take `colour`, everything else stays as it
/// was, and nothing reaches beyond the hex picture or the target. This is the same as
/// painting a label picture (colour on the letters, black elsewhere) through a label
/// mask (black on the letters, white elsewhere). Text is drawn without antialiasing, so
/// every pixel is letter or not, the same on screen and off screen. The text is drawn in
/// fit_label_font(font, text, room), so a label never loses letters at the picture's
/// edge. The letter shapes of recent texts are kept, since a redraw writes the same
/// texts again and again.
/// With `scale` above 1 the hex picture is `scale` times the size: `place` is in target
/// pixels, while `point` and `room` stay in hex picture pixels and are multiplied, as is
/// the font's pixel size, so the label sits where it sits at scale 1, drawn sharper.
/// Scales are taken within 1..4.
void paint_text(QImage& target, QPoint place, const QString& text, const QFont& font, QPoint point,
                QRgb colour, QSize room, int scale = 1);

/// The letter pixels of `text` drawn in `font` with its text box's top-left at `point`
/// inside the 59 by 51 hex picture, in the font fitted to `room` (fit_label_font): the
/// pixels paint_text() at scale 1 colours, as offsets y * 59 + x in increasing order.
/// Fast for many distinct labels (digits and "-"), so a view of thousands of hexes can
/// ask for every one of them; other texts, and fonts that kern digits, take the slower
/// whole-text drawing. `letters` is replaced; its storage is reused.
/// Safe to call from several threads at once.
void label_letters(const QString& text, const QFont& font, QPoint point, QSize room,
                   std::vector<std::uint16_t>& letters);

/// The letter pixels of a label as rows: bit x of bits[y] is pixel (x, y) of the 59 by
/// 51 hex picture; rows top to bottom - 1 hold them all.
struct LetterRows {
    std::array<std::uint64_t, kHexPictureHeight> bits{};
    int top = kHexPictureHeight;
    int bottom = 0;
};

/// label_letters() as rows, for compositors that work on rows of pixels.
void label_letter_rows(const QString& text, const QFont& font, QPoint point, QSize room,
                       LetterRows& rows);

/// The font's size in pixels, from its point size where it was given in points (at
/// least 1): labels are placed and fitted in pixels of the hex picture.
int font_pixel_size(const QFont& font);

/// `font` with its size in pixels: a font given in points would grow with the
/// resolution of the device it is drawn on (a printer).
QFont font_in_pixels(const QFont& font);

/// `font` when `text` fits in `room` (its advance within the width, its ascent within
/// the height: labels are digits and "-", which have no descenders); otherwise the
/// same font at the largest pixel size at which it fits. A label's text and its shadow
/// share one room, so both shrink alike.
QFont fit_label_font(const QFont& font, const QString& text, QSize room);

} // namespace qor
