// SPDX-License-Identifier: MIT
#include "tileset/resample.h"

#include "tileset/areareduce.h"
#include "tileset/maskpixels.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qor {

namespace {

// Every QRgb scan line cast in this code needs 32-bit pixels; an image already in Format_RGB32 is
// returned as a shared copy.
QImage rgb32(const QImage& image) {
    return image.format() == QImage::Format_RGB32 ? image
                                                  : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage enlarge_picture(const QImage& picture, int scale) {
    if (picture.isNull() || scale == 1)
        return picture;
    // Smooth scaling may hand back another pixel format, hence the second rgb32() on the result.
    const QImage smooth = rgb32(picture).scaled(picture.size() * scale, Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation);
    return rgb32(smooth);
}

QImage enlarge_mask(const QImage& mask, int scale) {
    if (mask.isNull() || scale == 1)
        return mask;
    const QImage source = rgb32(mask);
    QImage out(source.size() * scale, QImage::Format_RGB32);
    // Integer division makes the blocks: at scale 3, output rows 0 to 2 read source row 0 and rows
    // 3 to 5 read row 1.
    for (int y = 0; y < out.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y / scale));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            to[x] = from[x / scale] | 0xff000000u;
    }
    return out;
}

QImage reduce_picture(const QImage& hires, int scale) {
    if (hires.isNull() || scale == kHiresFactor)
        return hires;
    return reduce_area(hires, scale, kHiresFactor);
}

QImage reduce_mask(const QImage& hires, int scale) {
    if (hires.isNull() || scale == kHiresFactor)
        return hires;
    const QImage source = rgb32(hires);
    const int width = source.width() * scale / kHiresFactor;
    const int height = source.height() * scale / kHiresFactor;
    QImage out(width, height, QImage::Format_RGB32);
    // The centre of output pixel i lies at (i + 1/2) * 4 / scale high-resolution pixels.
    auto centre = [scale](int i) { return (2 * i + 1) * kHiresFactor / (2 * scale); };
    // At scale 3, output pixels 0, 1, 2 read high-resolution pixels 0, 2, 3; at scale 2, pixels 0
    // and 1 read 1 and 3. Since the output size is rounded down, the last centre stays inside the
    // source.
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(centre(y)));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = from[centre(x)] | 0xff000000u;
    }
    return out;
}

// Works in place and, unlike bled(), converts nothing, so both images must already hold 32-bit
// pixels.
void clear_outside(QImage& picture, const QImage& mask) {
    if (picture.isNull() || mask.isNull())
        return;
    // Sizes may differ: picture pixels beyond the mask keep their colour.
    const int width = std::min(picture.width(), mask.width());
    const int height = std::min(picture.height(), mask.height());
    for (int y = 0; y < height; ++y) {
        auto* p = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (is_pure_white(m[x]))
                p[x] = 0xff000000u;
    }
}

QImage bled(const QImage& picture, const QImage& mask) {
    if (mask.isNull())
        return picture;
    QImage out = rgb32(picture);
    const int width = std::min(out.width(), mask.width());
    const int height = std::min(out.height(), mask.height());
    // One byte per pixel, row by row: 1 where the pixel has a colour to lend. At first that is the
    // shape itself, grey mask pixels included.
    std::vector<std::uint8_t> filled(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < width; ++x)
            filled[std::size_t(y) * std::size_t(width) + std::size_t(x)] = !is_pure_white(m[x]);
    }
    // Each pass grows the filled area by one pixel, diagonals included. New pixels are noted in
    // `next` only, so they lend no colour until the following pass and the result doesn't depend
    // on scan order. With a shape ending at x = 5, pass one fills x = 6, pass two x = 7, and x = 8
    // keeps its colour.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::uint8_t> next = filled;
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < width; ++x) {
                if (filled[std::size_t(y) * std::size_t(width) + std::size_t(x)])
                    continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height ||
                            !filled[std::size_t(ny) * std::size_t(width) + std::size_t(nx)])
                            continue;
                        // Reading `out` while it is being written is fine here: pixels coloured in
                        // this pass are still 0 in `filled` and were skipped above.
                        const QRgb p = reinterpret_cast<const QRgb*>(out.constScanLine(ny))[nx];
                        r += qRed(p);
                        g += qGreen(p);
                        b += qBlue(p);
                        ++n;
                    }
                // No coloured neighbour yet: the pixel waits for the next pass, and the division
                // below never sees zero.
                if (n == 0)
                    continue;
                // Averages round down: reds 200, 100 and 101 give 133.
                row[x] = qRgb(r / n, g / n, b / n);
                next[std::size_t(y) * std::size_t(width) + std::size_t(x)] = 1;
            }
        }
        filled = std::move(next);
    }
    return out;
}

} // namespace qor
