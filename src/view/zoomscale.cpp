// SPDX-License-Identifier: MIT
#include "view/zoomscale.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qor {

namespace {

constexpr QRgb kWhite = 0xffffffff;

/// Adds, for every result column, the `den` samples of one source row that it covers
/// (the row seen `num` times enlarged) to the red, green and blue sums.
void add_row(const QRgb* row, const std::vector<int>& columns, int den,
             std::vector<std::uint32_t>& sums) {
    const int width = int(sums.size()) / 3;
    const int* col = columns.data();
    std::uint32_t* sum = sums.data();
    for (int x = 0; x < width; ++x, sum += 3) {
        std::uint32_t r = 0, g = 0, b = 0;
        for (int i = 0; i < den; ++i) {
            const QRgb p = row[*col++];
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
        }
        sum[0] += r;
        sum[1] += g;
        sum[2] += b;
    }
}

} // namespace

void enlarge_nearest(const QImage& source, QImage& target, const ComposeScale& zoom,
                     const QRect& area) {
    const QRect clipped = area & target.rect();
    if (clipped.isEmpty())
        return;
    std::vector<int> columns(std::size_t(clipped.width()));
    for (int x = clipped.left(); x <= clipped.right(); ++x) {
        const int sx = x * zoom.den / zoom.num;
        columns[std::size_t(x - clipped.left())] = sx < source.width() ? sx : -1;
    }
    int last_source_row = -2;
    const QRgb* previous = nullptr;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y)) + clipped.left();
        const int sy = y * zoom.den / zoom.num;
        if (sy == last_source_row && previous) {
            // The same source row as the line above: copy that line.
            std::copy_n(previous, clipped.width(), out);
            previous = out;
            continue;
        }
        last_source_row = sy;
        previous = out;
        if (sy >= source.height()) {
            std::fill_n(out, clipped.width(), kWhite);
            continue;
        }
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        for (int i = 0; i < clipped.width(); ++i)
            out[i] = columns[std::size_t(i)] >= 0 ? in[columns[std::size_t(i)]] : kWhite;
    }
}

QImage reduce_area(const QImage& source, const ComposeScale& zoom) {
    const int width = source.width() * zoom.num / zoom.den;
    const int height = source.height() * zoom.num / zoom.den;
    QImage result(width, height, QImage::Format_RGB32);
    if (result.isNull())
        return result;
    // Result column x covers the samples x * den .. x * den + den - 1 of the source seen
    // `num` times enlarged, which are source columns (x * den + i) / num.
    std::vector<int> columns(std::size_t(width) * std::size_t(zoom.den));
    for (std::size_t s = 0; s < columns.size(); ++s)
        columns[s] = int(s) / zoom.num;
    const std::uint32_t samples = std::uint32_t(zoom.den * zoom.den);
    std::vector<std::uint32_t> sums(std::size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int j = 0; j < zoom.den; ++j) {
            const int sy = (y * zoom.den + j) / zoom.num;
            add_row(reinterpret_cast<const QRgb*>(source.constScanLine(sy)), columns, zoom.den,
                    sums);
        }
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        const std::uint32_t half = samples / 2;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t* sum = &sums[std::size_t(x) * 3];
            out[x] = qRgb(int((sum[0] + half) / samples), int((sum[1] + half) / samples),
                          int((sum[2] + half) / samples));
        }
    }
    return result;
}

} // namespace qor
