// SPDX-License-Identifier: MIT
#include "view/pixelbits.h"

#include "model/hexshape.h"

namespace qor {

PixelBits pure_black_bits(const QImage& mask) {
    // Starts with no bits set; the mask must hold at least the full picture's rows and columns,
    // since both loops run over the fixed size.
    PixelBits bits{};
    for (int y = 0; y < kHexPictureHeight; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < kHexPictureWidth; ++x)
            if (is_pure_black(row[x]))
                bits[std::size_t(y)] |= std::uint64_t(1) << x;
    }
    return bits;
}

PixelBits shifted(const PixelBits& bits, QPoint offset) {
    PixelBits out{};
    for (int y = 0; y < kHexPictureHeight; ++y) {
        // Each row is fetched from where it came from: with an offset of -2 down, row 0 takes row
        // 2, and rows without a source stay empty.
        const int from = y - offset.y();
        if (from < 0 || from >= kHexPictureHeight)
            continue;
        const std::uint64_t row = bits[std::size_t(from)];
        // The sign picks the direction because a shift by a negative count is undefined; the mask
        // drops bits pushed past the last column but still inside the word.
        out[std::size_t(y)] =
            (offset.x() >= 0 ? row << offset.x() : row >> -offset.x()) & kHexRowBits;
    }
    return out;
}

} // namespace qor
