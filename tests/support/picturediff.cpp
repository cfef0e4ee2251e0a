// SPDX-License-Identifier: MIT
#include "support/picturediff.h"

#include <QRect>
#include <QStringList>

namespace qor::test {

namespace {

// Turns a comparison of two images into one line of text for a failing test: sizes first, then the
// low 24 bits of each pixel in reading order.
QString colour(QRgb c) {
    return QStringLiteral("#%1").arg(c & 0xffffffu, 6, 16, QLatin1Char('0'));
}

} // namespace

QString pictureDifference(const QImage& expected, const QImage& actual, int listed) {
    if (expected.size() != actual.size())
        return QStringLiteral("sizes differ: expected %1 by %2, got %3 by %4")
            .arg(expected.width())
            .arg(expected.height())
            .arg(actual.width())
            .arg(actual.height());
    // One 32-bit format for both lets a scan line be read as an array of QRgb, whatever format the
    // caller passed.
    const QImage a = expected.convertToFormat(QImage::Format_RGB32);
    const QImage b = actual.convertToFormat(QImage::Format_RGB32);
    qsizetype count = 0;
    QRect box;
    QStringList first;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if ((p[x] & 0xffffffu) == (q[x] & 0xffffffu))
                continue;
            ++count;
            // Uniting a null QRect with a one-pixel rectangle gives that pixel, so the box needs
            // no starting value.
            box = box.united(QRect(x, y, 1, 1));
            if (first.size() < listed)
                first << QStringLiteral("(%1,%2) expected %3, got %4")
                             .arg(x)
                             .arg(y)
                             .arg(colour(p[x]), colour(q[x]));
        }
    }
    if (count == 0)
        return {};
    // With 7 differing pixels and `listed` at 5, five are written out and "; ..." marks the rest.
    return QStringLiteral("%1 pixels differ within x %2..%3, y %4..%5: %6%7")
        .arg(count)
        .arg(box.left())
        .arg(box.right())
        .arg(box.top())
        .arg(box.bottom())
        .arg(first.join(QStringLiteral("; ")),
             count > first.size() ? QStringLiteral("; ...") : QString());
}

} // namespace qor::test
