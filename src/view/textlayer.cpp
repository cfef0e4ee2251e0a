// SPDX-License-Identifier: MIT
#include "view/textlayer.h"

#include "model/hexcell.h"
#include "tileset/tilesetrecords.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstdint>

namespace qor {

namespace {

constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;

/// A white 59 by 51 image with `text` drawn in black at `point`.
QImage write_text(const QString& text, const QFont& font, QPoint point) {
    QImage image(kHexPictureWidth, kHexPictureHeight, QImage::Format_RGB32);
    image.fill(kWhite);
    QFont crisp = font;
    crisp.setStyleStrategy(QFont::StyleStrategy(crisp.styleStrategy() | QFont::NoAntialias));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(crisp);
    painter.setPen(QColor(Qt::black));
    // The point is the top-left of the text box; drawText wants the baseline.
    painter.drawText(point.x(), point.y() + painter.fontMetrics().ascent(), text);
    return image;
}

} // namespace

TextLayer text_layer(const QString& text, const QFont& font, QPoint point, QRgb colour) {
    TextLayer layer;
    layer.mask = write_text(text, font, point);
    layer.picture = QImage(layer.mask.size(), QImage::Format_RGB32);
    const QRgb ink = colour | kBlack;
    // Snap every pixel to letter or background so that mask and picture agree exactly.
    for (int y = 0; y < layer.mask.height(); ++y) {
        auto* m = reinterpret_cast<std::uint32_t*>(layer.mask.scanLine(y));
        auto* p = reinterpret_cast<std::uint32_t*>(layer.picture.scanLine(y));
        for (int x = 0; x < layer.mask.width(); ++x) {
            const bool letter = qGray(m[x]) < 128;
            m[x] = letter ? kBlack : kWhite;
            p[x] = letter ? ink : kBlack;
        }
    }
    return layer;
}

QString level_tag_text(int stored_level) {
    return QString::number(stored_level - kLevelZero);
}

QString hex_number_text(int col, int row) {
    return QStringLiteral("%1%2")
        .arg(col, 2, 10, QLatin1Char('0'))
        .arg(row, 2, 10, QLatin1Char('0'));
}

} // namespace qor
