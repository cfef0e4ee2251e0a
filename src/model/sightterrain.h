// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexmap.h"
#include "model/hexsides.h"
#include "tileset/tileset.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace qor {

/// What a sight line meets on one map, in hundredths of a level: for every hex its
/// ground level and the top of what fills it, for every edge the top of its hexside's
/// obstacle. Made from the map and its tileset's terrain data (tilesetterrain.h) and
/// kept up to date hex by hex; the line-of-sight rule reads nothing else.
///
/// - A hex's top is its level plus the higher of its ground's and its feature's
///   heights: a bare hex's top is its level. Sets the tileset lacks have no height.
/// - An edge's top is that of the hexside set on it: the higher hex's level plus the
///   set's height, or the higher hex's level for a crest; none for an edge without a
///   hexside or with a set of height 0. On the map's border the higher hex is the one
///   on the map.
/// - Cells off the map (one ring of them around it) have no top: nothing beyond the
///   map's edge blocks.
class SightTerrain {
public:
    /// No obstacle here (an edge without one, a cell off the map).
    static constexpr std::int16_t kNone = std::numeric_limits<std::int16_t>::min();

    SightTerrain() = default;
    SightTerrain(const HexMap& map, const Tileset& tiles);

    int map_width() const { return width_; }
    int map_height() const { return height_; }
    bool contains(HexCoord hex) const {
        return hex.col >= 1 && hex.col <= width_ && hex.row >= 1 && hex.row <= height_;
    }

    /// The hex `hex` changed (its level, ground, feature or a hexside on one of its
    /// edges): its top and those of its six edges are made again from `map`.
    void update(const HexMap& map, const Tileset& tiles, HexCoord hex);
    /// The same for many hexes at once (a stroke, a fill, an undo).
    void update(const HexMap& map, const Tileset& tiles, const std::vector<HexCoord>& hexes);

    /// The ground level of a hex on the map, in hundredths (level 2 is 200).
    int level(HexCoord hex) const { return levels_[index(hex)]; }
    /// The top of a hex, kNone off the map.
    int top(HexCoord hex) const { return tops_[index(hex)]; }
    /// The top on side s (1..6) of `hex`, kNone when nothing stands there. `hex` may be
    /// a cell of the ring off the map; sides between two such cells have kNone.
    int edge_top(HexCoord hex, int side) const;
    /// Whether anything stands on side s of `hex`, quickly: bit s - 1 of its marks.
    bool has_edge_top(int cell_index, int side) const {
        return (edge_marks_[std::size_t(cell_index)] >> (side - 1)) & 1;
    }

    /// Blocks of the map for a quick first look at a line: rectangles of kBlockWidth by
    /// kBlockHeight doubled map pixels (8 columns by 8 rows), the first from the map's
    /// top-left corner. Each knows the highest top among the hexes with their centres
    /// within kBlockMargin of the rectangle (a hex's own top and those on its edges): a
    /// line higher than that all through the rectangle meets nothing there.
    static constexpr int kBlockWidth = 8 * 88;
    static constexpr int kBlockHeight = 8 * 102;
    static constexpr int kBlockMargin = 64;
    struct Block {
        std::int16_t highest = kNone;
        std::int16_t second = kNone; ///< the highest of the other hexes
        int hex = -1; ///< cell_index() of the one hex that has `highest`; -1 for several
        friend bool operator==(const Block&, const Block&) = default;
    };
    int blocks_across() const { return blocks_across_; }
    int blocks_down() const { return blocks_down_; }
    const Block& block(int bx, int by) const {
        return blocks_[std::size_t(bx) * std::size_t(blocks_down_) + std::size_t(by)];
    }
    /// The highest top on the edges of a hex, kNone when none.
    int highest_edge(HexCoord hex) const;

    /// The cells (the map and the ring around it) as one array, column by column.
    int cell_index(HexCoord hex) const { return index(hex); }
    const std::int16_t* tops() const { return tops_.data(); }
    /// Cells per column of the array: the map's height plus two.
    int column_stride() const { return height_ + 2; }

    friend bool operator==(const SightTerrain&, const SightTerrain&) = default;

private:
    int index(HexCoord hex) const { return (hex.col) * (height_ + 2) + hex.row; }
    bool in_ring(HexCoord hex) const {
        return hex.col >= 0 && hex.col <= width_ + 1 && hex.row >= 0 && hex.row <= height_ + 1;
    }
    /// Where side s of `hex` is kept: sides 1 to 3 of a cell in the ring, or -1.
    int edge_slot(HexCoord hex, int side) const;
    void make_hex(const HexMap& map, const Tileset& tiles, HexCoord hex);
    void make_edge(const HexMap& map, const Tileset& tiles, HexCoord hex, int side);
    void mark_edge(HexCoord hex, int side, bool marked);
    /// The highest top in a hex and on its edges, kNone when none.
    int highest_at(HexCoord hex) const;
    /// The blocks whose area holds the centre of `hex`, as ranges of block indices.
    void blocks_of(HexCoord hex, int& bx0, int& bx1, int& by0, int& by1) const;
    void make_blocks();
    void make_block(int bx, int by);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::int16_t> levels_; ///< 0 off the map
    std::vector<std::int16_t> tops_;
    std::vector<std::int16_t> edges_;      ///< three a cell: its sides 1 to 3
    std::vector<std::uint8_t> edge_marks_; ///< a cell's sides 1 to 6 that hold a top
    int blocks_across_ = 0;
    int blocks_down_ = 0;
    std::vector<Block> blocks_; ///< column of blocks by column
};

} // namespace qor
