// SPDX-License-Identifier: MIT
#include "view/textlayer.h"

#include "model/hexcell.h"
#include "tileset/tilesetrecords.h"

#include <QFontMetrics>
#include <QHash>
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

/// The layer built afresh: the mask snapped to letter or background, so that mask and
/// picture agree exactly, and the picture inked from it.
TextLayer make_text_layer(const QString& text, const QFont& font, QPoint point, QRgb colour) {
    TextLayer layer;
    layer.mask = write_text(text, font, point);
    layer.picture = QImage(layer.mask.size(), QImage::Format_RGB32);
    const QRgb ink = colour | kBlack;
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

/// Text layers drawn lately. A redraw writes the same numbers and tags again and again,
/// and drawing text costs far more than painting a layer, so layers are kept until the
/// cache fills up, then all are dropped. One cache per thread: nothing is shared.
constexpr qsizetype kCachedLayers = 4096;

} // namespace

TextLayer text_layer(const QString& text, const QFont& font, QPoint point, QRgb colour) {
    thread_local QHash<QString, TextLayer> layers;
    const QString key = QStringLiteral("%1,%2,%3,%4,")
                            .arg(point.x())
                            .arg(point.y())
                            .arg(colour | kBlack, 0, 16)
                            .arg(font.key()) +
                        text;
    if (const auto found = layers.constFind(key); found != layers.cend())
        return *found;
    if (layers.size() >= kCachedLayers)
        layers.clear();
    TextLayer layer = make_text_layer(text, font, point, colour);
    layers.insert(key, layer);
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
