// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>

#include "view/textlayer.h"

#include <cstdint>
#include <vector>

namespace qor {

/// The letter pixels of `text` drawn with QPainter, the whole text at once, in black on
/// white in a 59 by 51 picture (times `scale`), in the font fitted to `room`; font, point
/// and room are at scale 1. Offsets y * width + x in increasing order. This is the
/// reference every faster way of finding a label's letters must match; it takes several
/// microseconds a text.
std::vector<std::uint16_t> draw_letters(const QString& text, const QFont& font, QPoint point,
                                        QSize room, int scale);

/// The letter pixels of `text` drawn with QPainter in `fitted` (no fitting, no scaling)
/// with its text box's top-left at `at` (x may have a fraction: the pen starts there),
/// in black on white in a picture of `canvas` size: offsets y * width + x in increasing
/// order.
std::vector<std::uint16_t> draw_fitted_letters(const QString& text, const QFont& fitted, QPointF at,
                                               QSize canvas);

/// The letters of `text` as label_letters() gives them, built from the shapes of its
/// characters drawn alone, without drawing the text. Answers false, leaving `letters`
/// as it was, where that way is not known to give the whole-text pixels: characters
/// other than digits and "-", more than 12 of them, a font that kerns or spaces these
/// characters or draws them differently side by side, a glyph wider than 64 pixels, or
/// a point outside the hex picture. The shapes are drawn and checked once per font size
/// and point, per thread.
bool compose_label_letters(const QString& text, const QFont& font, QPoint point, QSize room,
                           std::vector<std::uint16_t>& letters);

/// compose_label_letters() giving rows of letter pixels; false as it, with `rows` in an
/// unspecified state.
bool compose_label_rows(const QString& text, const QFont& font, QPoint point, QSize room,
                        LetterRows& rows);

} // namespace qor
