// SPDX-License-Identifier: MIT
#pragma once

#include "model/qorvars.h"

#include <QImage>
#include <QPoint>
#include <QString>

namespace qor {

/// A 59 by 51 picture and mask carrying one line of text, ready for Paint_Hex.
struct TextLayer {
    QImage picture;
    QImage mask;
};

/// The text `text` written in `font` with the top-left of its text box at `point` (hex
/// picture pixels, like a canvas text-out): the mask is black on the letter shapes and
/// white elsewhere, the picture `colour` on the letters and black elsewhere. Text is
/// drawn without antialiasing, so every pixel is either letter or not and the result is
/// the same on screen and off screen.
TextLayer text_layer(const QString& text, const QFont& font, QPoint point, QRgb colour);

/// Text of a level tag: the level (stored level - 100) in decimal, "-" before a negative.
QString level_tag_text(int stored_level);

/// Text of a hex number: column then row, each at least two digits ("0307", "10012").
QString hex_number_text(int col, int row);

} // namespace qor
