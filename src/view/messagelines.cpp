// SPDX-License-Identifier: MIT
#include "view/messagelines.h"

#include <QImage>
#include <QPainter>

namespace qor {

// Paints single lines of small text onto an image, in a font sized in pixels so that it fits the
// fixed line spacing whatever the image's resolution.
QFont message_font() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(9);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void write_message_line(QImage& image, const QString& text, int line, const QColor& colour) {
    // QPainter cannot paint on a null image.
    if (image.isNull())
        return;
    QPainter painter(&image);
    painter.setFont(message_font());
    painter.setPen(colour);
    const int y = line == 0 ? 0 : 10 * line + 5;
    painter.drawText(QRect(5, y, image.width() - 5, 12), Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace qor
