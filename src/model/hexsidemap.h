// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexcell.h"
#include "model/hexsides.h"

#include <cstdint>
#include <vector>

namespace qor {

/// `set` value of an edge that holds no hexside.
inline constexpr std::uint8_t kNoHexside = 255;
/// Hexside sets a map can name: 0 to 254.
inline constexpr int kMaxHexsideSets = 255;

/// One side of one hex: the edge as that hex sees it.
struct HexEdge {
    HexCoord hex;
    int side = 0; ///< 1 (north) clockwise to 6 (north-west)
    friend bool operator==(const HexEdge&, const HexEdge&) = default;
};

/// An edge and the hexside set it holds.
struct HexsideEntry {
    HexEdge edge; ///< as written to a file: see HexsideMap::written_form()
    std::uint8_t set = kNoHexside;
    friend bool operator==(const HexsideEntry&, const HexsideEntry&) = default;
};

/// The hexsides of a map: at most one hexside set on every edge of every hex, the edges
/// between two hexes and those on the map's border alike.
///
/// Each edge is stored once, so the two hexes beside it can never disagree: side s of a
/// hex and the opposite side of its neighbour are one slot. The slots are sides 1 to 3
/// (north, north-east, south-east) of the hexes of a grid one column wider on the left
/// and one row taller above and below than the map; the south, south-west and
/// north-west sides of a map hex are sides 1 to 3 of the hex across them, which may be
/// one of those border cells. The set numbers are kept as given (0 to 254): a set the
/// tileset lacks is kept and drawn nowhere.
class HexsideMap {
public:
    HexsideMap() : HexsideMap(0, 0) {}
    /// No hexsides on a map of width by height hexes.
    HexsideMap(int width, int height);

    int map_width() const { return width_; }
    int map_height() const { return height_; }

    /// Whether side s (1..6) of `hex` is an edge of this map: the hex is on the map.
    bool has_edge(HexCoord hex, int side) const;
    /// The set on side s of `hex`, kNoHexside when none (also for an edge not on the
    /// map).
    std::uint8_t at(HexCoord hex, int side) const;
    /// Sets side s of `hex` (either hex's view of the edge) to `set`, kNoHexside to clear
    /// it. An edge not on the map is ignored; returns whether the edge changed.
    bool set(HexCoord hex, int side, std::uint8_t set);

    /// Edges that hold a hexside.
    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    /// Clears every edge.
    void clear();

    /// How the edge is written: as side 1, 2 or 3 of its hex where that hex is on the
    /// map, else as side 4, 5 or 6 of the hex across, which is. Only for edges on the
    /// map.
    HexEdge written_form(HexCoord hex, int side) const;
    /// Every edge that holds a hexside, in its written form, ordered by column, row and
    /// side.
    std::vector<HexsideEntry> entries() const;

    friend bool operator==(const HexsideMap&, const HexsideMap&) = default;

private:
    /// The slot of side s of `hex`; -1 when the edge is not on the map.
    int slot(HexCoord hex, int side) const;

    int width_ = 0;
    int height_ = 0;
    int count_ = 0;
    std::vector<std::uint8_t> slots_; ///< (width + 1) * (height + 2) * 3, column by column
};

} // namespace qor
