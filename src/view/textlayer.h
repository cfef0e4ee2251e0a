// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

namespace qor {

/// Draws `text` in `font` as a layer of the hex picture whose top-left is at `place` in
/// `target`: `point` is the top-left of the text box inside the 59 by 51 hex picture
/// (like a canvas text-out), the letters take `colour`, everything else stays as it
/// was, and nothing reaches beyond the hex picture or the target. This is the same as
/// painting a label picture (colour on the letters, black elsewhere) through a label
/// mask (black on the letters, white elsewhere). Text is drawn without antialiasing, so
/// every pixel is letter or not, the same on screen and off screen. The letter shapes
/// of recent texts are kept, since a redraw writes the same texts again and again.
void paint_text(QImage& target, QPoint place, const QString& text, const QFont& font, QPoint point,
                QRgb colour);

/// Text of a level tag: the level (stored level - 100) in decimal, "-" before a negative.
QString level_tag_text(int stored_level);

/// Text of a hex number: column then row, each at least two digits ("0307", "10012").
QString hex_number_text(int col, int row);

} // namespace qor
