// SPDX-License-Identifier: MIT
#include "view/ownpixels.h"

namespace qor {

void OwnPixels::reset(const PixelBits& ground) {
    ground_ = ground;
    // The kept sets were cut from the old ground, so they are dropped with it.
    own_ = {};
}

const PixelBits& OwnPixels::of(HexCoverage coverage) {
    std::optional<PixelBits>& own = own_[std::size_t(coverage.index())];
    if (own)
        return *own;
    PixelBits bits = ground_;
    for (std::size_t i = 0; i < kLaterOverlapSides.size(); ++i) {
        if (!((coverage.later >> i) & 1))
            continue;
        // A later hex has the same ground shape, moved to where it lies relative to this one; what
        // it covers is taken away.
        const PixelBits cover = shifted(ground_, later_overlap_offset(coverage.even_column, i));
        for (std::size_t y = 0; y < bits.size(); ++y)
            bits[y] &= ~cover[y];
    }
    return own.emplace(bits);
}

} // namespace qor
