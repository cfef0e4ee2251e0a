// SPDX-License-Identifier: MIT
#include "model/sightterrain.h"

#include <algorithm>

namespace qor {

SightTerrain::SightTerrain(const HexMap& map, const Tileset& tiles)
    : width_(map.map_width()), height_(map.map_height()) {
    const std::size_t cells = std::size_t(width_ + 2) * std::size_t(height_ + 2);
    levels_.assign(cells, 0);
    tops_.assign(cells, kNone);
    edges_.assign(cells * 3, kNone);
    for (int col = 1; col <= width_; ++col)
        for (int row = 1; row <= height_; ++row)
            make_hex(map, tiles, {col, row});
    // Every edge of the map is side 1, 2 or 3 of a cell of the ring.
    for (int col = 0; col <= width_ + 1; ++col)
        for (int row = 0; row <= height_ + 1; ++row)
            for (int side = 1; side <= 3; ++side)
                make_edge(map, tiles, {col, row}, side);
}

void SightTerrain::update(const HexMap& map, const Tileset& tiles, HexCoord hex) {
    if (!contains(hex) || map.map_width() != width_ || map.map_height() != height_)
        return;
    make_hex(map, tiles, hex);
    for (int side = 1; side <= kSides; ++side)
        make_edge(map, tiles, hex, side);
}

int SightTerrain::edge_slot(HexCoord hex, int side) const {
    if (side > 3) {
        hex = neighbour(hex.col, hex.row, side);
        side = opposite_side(side);
    }
    if (!in_ring(hex))
        return -1;
    return index(hex) * 3 + side - 1;
}

int SightTerrain::edge_top(HexCoord hex, int side) const {
    const int slot = edge_slot(hex, side);
    return slot < 0 ? kNone : edges_[std::size_t(slot)];
}

void SightTerrain::make_hex(const HexMap& map, const Tileset& tiles, HexCoord hex) {
    const hexcell& cell = map.at(hex);
    const int level = (int(cell.level) - int(kLevelZero)) * kHeightUnit;
    const int ground = tiles.terrain.ground(cell.ground).height;
    const int feature = cell.feature == kNoFeature ? 0 : tiles.terrain.feature(cell.feature).height;
    levels_[std::size_t(index(hex))] = std::int16_t(level);
    tops_[std::size_t(index(hex))] = std::int16_t(level + std::max(ground, feature));
}

void SightTerrain::make_edge(const HexMap& map, const Tileset& tiles, HexCoord hex, int side) {
    const int slot = edge_slot(hex, side);
    if (slot < 0)
        return;
    std::int16_t& top = edges_[std::size_t(slot)];
    top = kNone;
    const HexCoord other = neighbour(hex.col, hex.row, side);
    const bool here = contains(hex);
    const bool there = contains(other);
    if (!here && !there)
        return;
    const std::uint8_t set =
        map.hexsides().at(here ? hex : other, here ? side : opposite_side(side));
    if (set == kNoHexside)
        return;
    const SetTerrain& terrain = tiles.terrain.hexside(set);
    if (!terrain.crest && terrain.height <= 0)
        return;
    int higher = std::numeric_limits<int>::min();
    if (here)
        higher = std::max(higher, level(hex));
    if (there)
        higher = std::max(higher, level(other));
    top = std::int16_t(higher + (terrain.crest ? 0 : terrain.height));
}

} // namespace qor
