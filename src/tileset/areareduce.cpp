// SPDX-License-Identifier: MIT
#include "tileset/areareduce.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qor {

namespace {

/// num / den.
struct AreaScale {
    int num = 1;
    int den = 1;
};

/// Where the pixels of a reduced line take their samples from. Seen `num` times
/// enlarged, a source line of `length` pixels is length * num samples; reduced pixel i
/// holds the samples i * den to i * den + den - 1, fewer in a last pixel the edge cuts
/// short, and sample k is source pixel k / num.
struct SampleLine {
    std::vector<int> sources; ///< the source pixel of every sample, pixel by pixel
    int pixels = 0;           ///< reduced pixels
    int whole = 0;            ///< of them, those with den samples
    int last = 0;             ///< samples of the last pixel
};

SampleLine sample_line(int length, const AreaScale& scale, EdgeCells edges) {
    const int samples = length * scale.num;
    SampleLine line;
    line.whole = samples / scale.den;
    const int cut = samples % scale.den;
    line.pixels = line.whole + (edges == EdgeCells::Averaged && cut > 0 ? 1 : 0);
    line.last = line.pixels > line.whole ? cut : scale.den;
    line.sources.resize(std::size_t(line.whole) * std::size_t(scale.den) +
                        std::size_t(line.pixels > line.whole ? cut : 0));
    for (std::size_t k = 0; k < line.sources.size(); ++k)
        line.sources[k] = int(k) / scale.num;
    return line;
}

/// Adds the samples of one source row that each reduced pixel covers to its red, green
/// and blue sums.
template <typename Sum>
void add_row(const QRgb* row, const SampleLine& columns, int den, std::vector<Sum>& sums) {
    const int* source = columns.sources.data();
    Sum* sum = sums.data();
    for (int x = 0; x < columns.pixels; ++x, sum += 3) {
        const int count = x < columns.whole ? den : columns.last;
        Sum r = 0, g = 0, b = 0;
        for (int i = 0; i < count; ++i) {
            const QRgb p = row[*source++];
            r += Sum(qRed(p));
            g += Sum(qGreen(p));
            b += Sum(qBlue(p));
        }
        sum[0] += r;
        sum[1] += g;
        sum[2] += b;
    }
}

/// reduce_area() with sums of type Sum, which must hold 255 times the samples of a
/// reduced pixel.
template <typename Sum>
QImage reduce_area_with(const QImage& source, const AreaScale& scale, EdgeCells edges) {
    const SampleLine columns = sample_line(source.width(), scale, edges);
    const SampleLine rows = sample_line(source.height(), scale, edges);
    QImage result(columns.pixels, rows.pixels, QImage::Format_RGB32);
    if (result.isNull())
        return result;
    std::vector<Sum> sums(std::size_t(columns.pixels) * 3);
    const int* source_row = rows.sources.data();
    for (int y = 0; y < rows.pixels; ++y) {
        std::fill(sums.begin(), sums.end(), Sum(0));
        const int row_samples = y < rows.whole ? scale.den : rows.last;
        for (int j = 0; j < row_samples; ++j)
            add_row(reinterpret_cast<const QRgb*>(source.constScanLine(*source_row++)), columns,
                    scale.den, sums);
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < columns.pixels; ++x) {
            const Sum samples =
                Sum(row_samples) * Sum(x < columns.whole ? scale.den : columns.last);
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
    const AreaScale scale{num, den};
    const QImage rgb = source.format() == QImage::Format_RGB32
                           ? source
                           : source.convertToFormat(QImage::Format_RGB32);
    // 32-bit sums hold any pixel of the reduced view; an overview block may need more.
    if (255 * std::uint64_t(scale.den) * std::uint64_t(scale.den) <= 0xffffffffu)
        return reduce_area_with<std::uint32_t>(rgb, scale, edges);
    return reduce_area_with<std::uint64_t>(rgb, scale, edges);
}

} // namespace qor
