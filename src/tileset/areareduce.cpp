// SPDX-License-Identifier: MIT
#include "tileset/areareduce.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qor {

namespace {

/// The source pixels each reduced pixel of one line covers, and by how much. Seen `num`
/// times enlarged, source pixel j is the samples j * num to j * num + num - 1, and
/// reduced pixel i holds the samples i * den to i * den + den - 1 (fewer in a last
/// pixel the edge cuts short). Each source pixel a reduced pixel meets is one tap,
/// weighted by the samples it gives:
///
///     num 2, den 3:  samples  | 0  0 | 1  1 | 2  2 | 3  3 |   (the source pixel of each)
///                    reduced  | 0  0  1 | 1  2  2 | ...
///                    reduced pixel 0 = 2 x source 0 + 1 x source 1, 3 samples
struct LineTaps {
    std::vector<int> source;  ///< per tap
    std::vector<int> weight;  ///< per tap: its samples
    std::vector<int> first;   ///< reduced pixel i has the taps first[i] to first[i + 1] - 1
    std::vector<int> samples; ///< per reduced pixel: den, or fewer at a cut edge
    int pixels = 0;
};

LineTaps line_taps(int length, int num, int den, EdgeCells edges) {
    const int total = length * num;
    LineTaps line;
    line.pixels = total / den + (edges == EdgeCells::Averaged && total % den > 0 ? 1 : 0);
    line.first.reserve(std::size_t(line.pixels) + 1);
    for (int i = 0; i < line.pixels; ++i) {
        line.first.push_back(int(line.source.size()));
        const int lo = i * den;
        const int hi = std::min(lo + den, total);
        for (int j = lo / num; j * num < hi; ++j) {
            line.source.push_back(j);
            line.weight.push_back(std::min(hi, (j + 1) * num) - std::max(lo, j * num));
        }
        line.samples.push_back(hi - lo);
    }
    line.first.push_back(int(line.source.size()));
    return line;
}

/// Adds one source row, `row_weight` samples high, to the red, green and blue sums of
/// every reduced pixel of the line. With `kUnit` every weight is 1 (a scale of 1 / den)
/// and no multiplying is done.
template <typename Sum, bool kUnit>
void add_row(const QRgb* row, const LineTaps& columns, Sum row_weight, Sum* sums) {
    const int* source = columns.source.data();
    const int* weight = columns.weight.data();
    const int* first = columns.first.data();
    for (int x = 0; x < columns.pixels; ++x, sums += 3) {
        Sum r = 0, g = 0, b = 0;
        for (int t = first[x]; t < first[x + 1]; ++t) {
            const QRgb p = row[source[t]];
            if constexpr (kUnit) {
                r += Sum(qRed(p));
                g += Sum(qGreen(p));
                b += Sum(qBlue(p));
            } else {
                const Sum w = Sum(weight[t]);
                r += Sum(qRed(p)) * w;
                g += Sum(qGreen(p)) * w;
                b += Sum(qBlue(p)) * w;
            }
        }
        if constexpr (kUnit) {
            sums[0] += r;
            sums[1] += g;
            sums[2] += b;
        } else {
            sums[0] += r * row_weight;
            sums[1] += g * row_weight;
            sums[2] += b * row_weight;
        }
    }
}

/// reduce_area() of an RGB32 source with sums of type Sum, which must hold 255 times the
/// samples of a reduced pixel.
template <typename Sum, bool kUnit>
QImage reduce_with(const QImage& source, int num, int den, EdgeCells edges) {
    const LineTaps columns = line_taps(source.width(), num, den, edges);
    const LineTaps rows = line_taps(source.height(), num, den, edges);
    QImage result(columns.pixels, rows.pixels, QImage::Format_RGB32);
    if (result.isNull())
        return result;
    std::vector<Sum> sums(std::size_t(columns.pixels) * 3);
    for (int y = 0; y < rows.pixels; ++y) {
        std::fill(sums.begin(), sums.end(), Sum(0));
        for (int t = rows.first[std::size_t(y)]; t < rows.first[std::size_t(y) + 1]; ++t)
            add_row<Sum, kUnit>(
                reinterpret_cast<const QRgb*>(source.constScanLine(rows.source[std::size_t(t)])),
                columns, Sum(rows.weight[std::size_t(t)]), sums.data());
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        const Sum row_samples = Sum(rows.samples[std::size_t(y)]);
        for (int x = 0; x < columns.pixels; ++x) {
            const Sum samples = row_samples * Sum(columns.samples[std::size_t(x)]);
            const Sum half = samples / 2;
            const Sum* sum = &sums[std::size_t(x) * 3];
            out[x] = qRgb(int((sum[0] + half) / samples), int((sum[1] + half) / samples),
                          int((sum[2] + half) / samples));
        }
    }
    return result;
}

} // namespace

QImage reduce_area(const QImage& source, int num, int den, EdgeCells edges) {
    const QImage rgb = source.format() == QImage::Format_RGB32
                           ? source
                           : source.convertToFormat(QImage::Format_RGB32);
    // 32-bit sums hold any pixel of the reduced view; an overview block may need more.
    const bool narrow = 255 * std::uint64_t(den) * std::uint64_t(den) <= 0xffffffffu;
    if (num == 1)
        return narrow ? reduce_with<std::uint32_t, true>(rgb, num, den, edges)
                      : reduce_with<std::uint64_t, true>(rgb, num, den, edges);
    return narrow ? reduce_with<std::uint32_t, false>(rgb, num, den, edges)
                  : reduce_with<std::uint64_t, false>(rgb, num, den, edges);
}

} // namespace qor
