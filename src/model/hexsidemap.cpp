// SPDX-License-Identifier: MIT
#include "model/hexsidemap.h"

#include <algorithm>

namespace qor {

// slots_ is sized from the clamped width_ and height_, so those must stay declared before it. A 2
// by 2 map gets 3 * 4 * 3 = 36 slots.
HexsideMap::HexsideMap(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      slots_(std::size_t(width_ + 1) * std::size_t(height_ + 2) * 3, kNoHexside) {}

// Tests only the hex named: a border edge seen from its off-map hex is refused, so pass the view
// from the map's side.
bool HexsideMap::has_edge(HexCoord hex, int side) const {
    return side >= 1 && side <= kSides && hex.col >= 1 && hex.col <= width_ && hex.row >= 1 &&
           hex.row <= height_;
}

int HexsideMap::slot(HexCoord hex, int side) const {
    if (!has_edge(hex, side))
        return -1;
    if (side > 3) {
        // The south, south-west and north-west sides are sides 1 to 3 of the hex across:
        // at most one column to the left and one row down, within the border cells.
        hex = neighbour(hex.col, hex.row, side);
        side = opposite_side(side);
    }
    // Side 5 of (2, 2) on a 2 by 2 map became side 2 of (1, 3): (1 * 4 + 3) * 3 + 1 = 22.
    return ((hex.col * (height_ + 2)) + hex.row) * 3 + (side - 1);
}

std::uint8_t HexsideMap::at(HexCoord hex, int side) const {
    const int i = slot(hex, side);
    return i < 0 ? kNoHexside : slots_[std::size_t(i)];
}

bool HexsideMap::set(HexCoord hex, int side, std::uint8_t value) {
    const int i = slot(hex, side);
    if (i < 0)
        return false;
    std::uint8_t& held = slots_[std::size_t(i)];
    if (held == value)
        return false;
    // Adds 1 for a new hexside, takes 1 for a cleared one, and 0 when one set replaces another; it
    // must run before held is overwritten.
    count_ += int(value != kNoHexside) - int(held != kNoHexside);
    held = value;
    return true;
}

void HexsideMap::clear() {
    std::fill(slots_.begin(), slots_.end(), kNoHexside);
    count_ = 0;
}

HexEdge HexsideMap::written_form(HexCoord hex, int side) const {
    if (side > 3) {
        const HexCoord across = neighbour(hex.col, hex.row, side);
        // Side 1 is just a valid side here, making this a test that the hex across is on the map.
        if (has_edge(across, 1))
            return {across, opposite_side(side)};
    }
    return {hex, side};
}

std::vector<HexsideEntry> HexsideMap::entries() const {
    std::vector<HexsideEntry> out;
    if (count_ == 0)
        return out;
    out.reserve(std::size_t(count_));
    for (int col = 1; col <= width_; ++col) {
        for (int row = 1; row <= height_; ++row) {
            for (int side = 1; side <= kSides; ++side) {
                const HexCoord hex{col, row};
                const std::uint8_t value = at(hex, side);
                // An edge between two map hexes is met twice; only the view equal to its written
                // form is kept, so the result has count_ entries.
                if (value != kNoHexside && written_form(hex, side) == HexEdge{hex, side})
                    out.push_back({{hex, side}, value});
            }
        }
    }
    return out;
}

} // namespace qor
