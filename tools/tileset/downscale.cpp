// SPDX-License-Identifier: MIT
#include "downscale.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace art {

namespace {

// How much of each source pixel along one axis falls into each target pixel. Measured
// in units of 1 / (from * to) of a source length: source pixel i spans [i to, (i + 1) to)
// and target pixel j spans [j from, (j + 1) from), so every overlap is an integer and
// the weights of one target pixel add up to `from`.
struct Share {
    int source;
    int weight;
};

std::vector<std::vector<Share>> shares(int from, int to) {
    std::vector<std::vector<Share>> out(static_cast<std::size_t>(to));
    for (int j = 0; j < to; ++j) {
        const int begin = j * from;
        const int end = begin + from;
        for (int i = begin / to; i < from && i * to < end; ++i) {
            const int overlap = std::min(end, (i + 1) * to) - std::max(begin, i * to);
            if (overlap > 0)
                out[std::size_t(j)].push_back({i, overlap});
        }
    }
    return out;
}

} // namespace

QImage area_average(const QImage& picture, QSize size) {
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    const auto across = shares(source.width(), size.width());
    const auto down = shares(source.height(), size.height());
    const std::int64_t total = std::int64_t(source.width()) * source.height();
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            std::int64_t red = 0, green = 0, blue = 0;
            for (const Share& dy : down[std::size_t(y)]) {
                const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(dy.source));
                for (const Share& dx : across[std::size_t(x)]) {
                    const std::int64_t w = std::int64_t(dx.weight) * dy.weight;
                    red += qRed(row[dx.source]) * w;
                    green += qGreen(row[dx.source]) * w;
                    blue += qBlue(row[dx.source]) * w;
                }
            }
            line[x] = qRgb(int((red + total / 2) / total), int((green + total / 2) / total),
                           int((blue + total / 2) / total));
        }
    }
    return out;
}

} // namespace art
