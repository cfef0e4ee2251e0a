// SPDX-License-Identifier: MIT
#include "model/underlayimage.h"

#include "tileset/bitmapfile.h"
#include "tileset/quotedname.h"

#include <QFileInfo>
#include <QImageReader>

namespace qor {

namespace {

// Turns a picture file into a 32-bit QImage, or into a message naming the file and the reason. The
// path, the format and the header's size are checked before any pixels are decoded. Bitmaps then
// go through load_bitmap() and other formats through QImageReader; both meet again at a second
// size check and the conversion.
UnderlayImage refused(const QString& path, const QString& reason) {
    return {QImage(),
            QStringLiteral("Cannot open the underlay image %1: %2").arg(quoted_name(path), reason)};
}

// Empty when the size is within both limits, which are inclusive: 16384 by 4096 is exactly 64 x
// 1024 x 1024 pixels and passes, 16384 by 4097 does not. Callers add the full stop.
QString size_problem(QSize size) {
    if (size.width() > kMaxUnderlaySide || size.height() > kMaxUnderlaySide ||
        qint64(size.width()) * size.height() > kMaxUnderlayPixels)
        return QStringLiteral("at %1 by %2 pixels it is too large (at most %3 pixels a side and "
                              "%4 million pixels in all; scan at 100 to 200 dots per inch)")
            .arg(size.width())
            .arg(size.height())
            .arg(kMaxUnderlaySide)
            .arg(kMaxUnderlayPixels / (1024 * 1024));
    return {};
}

} // namespace

UnderlayImage read_underlay_image(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || path.contains(QChar(0)) || !info.exists())
        return refused(path, QStringLiteral("the file does not exist."));
    if (info.isDir())
        return refused(path, QStringLiteral("it is a folder."));
    QImageReader reader(path);
    // Pixels stay in their stored order, whatever orientation the metadata asks for.
    reader.setAutoTransform(false);
    if (!reader.canRead())
        return refused(path, QStringLiteral("it is not a picture this editor reads (%1).")
                                 .arg(reader.errorString()));
    const QSize size = reader.size();
    // A format that cannot tell its size before decoding gets past here and is judged by the check
    // after decoding.
    if (size.isValid())
        if (const QString problem = size_problem(size); !problem.isEmpty())
            return refused(path, problem + u'.');
    // Whatever a header did not tell, the reader allocates no more than the limit.
    QImageReader::setAllocationLimit(int(kMaxUnderlayPixels * 4 / (1024 * 1024)) + 1);

    QImage image;
    if (reader.format() == "bmp") {
        // The message can span two lines; they are joined into one.
        if (const auto error = load_bitmap(path, image))
            return refused(path, QString(*error).replace(u'\n', QStringLiteral(": ")));
    } else if (!reader.read(&image) || image.isNull()) {
        return refused(path, reader.errorString() + u'.');
    }
    if (const QString problem = size_problem(image.size()); !problem.isEmpty())
        return refused(path, problem + u'.');
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);
    // A failed allocation in the conversion gives a null image.
    if (image.isNull())
        return refused(path, QStringLiteral("there is not enough memory to hold it."));
    return {image, {}};
}

} // namespace qor
