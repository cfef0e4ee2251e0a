// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace qor {

/// The letter pixels of `text` drawn with QPainter, the whole text at once, in black on
/// white in a 59 by 51 picture (times `scale`), in the font fitted to `room`; font, point
/// and room are at scale 1. Offsets y * width + x in increasing order. This is the
/// reference every faster way of finding a label's letters must match; it takes tens of
/// microseconds a text.
std::vector<std::uint16_t> draw_letters(const QString& text, const QFont& font, QPoint point,
                                        QSize room, int scale);

/// The letter pixels of `text` drawn with QPainter in `fitted` (no fitting, no scaling)
/// with its text box's top-left at `at`, in black on white in a picture of `canvas`
/// size: offsets y * width + x in increasing order.
std::vector<std::uint16_t> draw_fitted_letters(const QString& text, const QFont& fitted, QPoint at,
                                               QSize canvas);

} // namespace qor
