// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QImage;

namespace qor {

/// The small font of the lines the view shows while a tileset loads.
QFont message_font();

/// Writes `text` on `image` as message line `line` in message_font() and `colour`: the
/// heading (line 0) at the top, line n from y 10 * n + 5 on, 5 pixels from the left.
void write_message_line(QImage& image, const QString& text, int line, const QColor& colour);

} // namespace qor
