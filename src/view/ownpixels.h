// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexshape.h"
#include "view/pixelbits.h"

#include <array>
#include <optional>

namespace qor {

/// The pixels of a hex picture that show the hex's own ground once the map is drawn:
/// its ground shape less the shapes of the later hexes that overlap it, for every
/// coverage (see HexCoverage). Every map pixel is owned by exactly one hex this way, so
/// the hexes' shares of a reduced pixel add up.
class OwnPixels {
public:
    /// Starts over for a ground shape; nothing is worked out yet.
    void reset(const PixelBits& ground);
    const PixelBits& ground() const { return ground_; }
    /// The pixels a hex of this coverage owns, worked out when first asked for.
    const PixelBits& of(HexCoverage coverage);

private:
    PixelBits ground_{};
    std::array<std::optional<PixelBits>, HexCoverage::kCount> own_;
};

} // namespace qor
