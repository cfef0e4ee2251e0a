// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/tilesetrecords.h"

#include <QImage>
#include <QPoint>

#include <array>
#include <cstdint>

namespace qor {

static_assert(kHexPictureWidth <= 64, "a row of a hex picture is kept in one 64-bit word");

/// A set of pixels of a 59 by 51 hex picture: bit x of word y is pixel (x, y).
using PixelBits = std::array<std::uint64_t, kHexPictureHeight>;

/// The bits of a whole row of a hex picture.
inline constexpr std::uint64_t kHexRowBits = (std::uint64_t(1) << kHexPictureWidth) - 1;

inline bool has_bit(const PixelBits& bits, int x, int y) {
    return (bits[std::size_t(y)] >> x) & 1u;
}

/// The pure black pixels (is_pure_black()) of a 59 by 51 mask of 32 bits a pixel.
PixelBits pure_black_bits(const QImage& mask);

/// `bits` moved by `offset` (pixels leaving the picture are lost).
PixelBits shifted(const PixelBits& bits, QPoint offset);

} // namespace qor
