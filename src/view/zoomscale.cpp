// SPDX-License-Identifier: MIT
#include "view/zoomscale.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qor {

namespace {

constexpr QRgb kWhite = 0xffffffff;

} // namespace

void enlarge_nearest(const QImage& source, QImage& target, const ComposeScale& zoom,
                     const QRect& area) {
    const QRect clipped = area & target.rect();
    if (clipped.isEmpty())
        return;
    // The source column of each target column is worked out once and reused for every row; -1
    // marks columns past the source's right edge, which become white.
    std::vector<int> columns(std::size_t(clipped.width()));
    for (int x = clipped.left(); x <= clipped.right(); ++x) {
        // At 3/2, target columns 0 to 5 read source columns 0, 0, 1, 2, 2, 3.
        const int sx = x * zoom.den / zoom.num;
        columns[std::size_t(x - clipped.left())] = sx < source.width() ? sx : -1;
    }
    // No computed source row is negative, so the first line can't be mistaken for a repeat.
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
        // Set before the row is filled, so that a white row below the source can be copied by the
        // next line as well.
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

} // namespace qor
