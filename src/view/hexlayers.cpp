// SPDX-License-Identifier: MIT
#include "view/hexlayers.h"

#include "model/hexlabels.h"
#include "model/neighbourcells.h"
#include "view/hexnumberlines.h"
#include "view/labelplaces.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace qor {

namespace {

/// Ground set 2 is the tileset's water picture.
constexpr int kWaterGround = 2;

/// One hex being stacked: what it reads and where its layers go. Every list access goes
/// through the checked helpers below, so no map or tileset content can make the
/// drawing read outside the loaded lists: a layer that names no loaded entry is left out.
struct HexStack {
    const MapScene& s;
    const hexcell& hex;
    const Tileset& pictures; ///< the sets as s.tiles, their pictures perhaps at another size
    HexLayerSink& sink;

    const Tileset& tiles() const { return pictures; }
    /// Zone sets whose flags a hex can carry.
    int zone_limit() const { return std::min(tiles().zone_count(), kZoneFlags); }

    void paint(const QImage& picture, const QImage& mask) const { sink.layer(picture, mask); }

    /// The sprite of ground set `index`, or nullptr when none is loaded under it.
    const QImage* ground_sprite(int index) const {
        if (index < 0 || index >= tiles().ground_count())
            return nullptr;
        return &tiles().groundsets[std::size_t(index)].sprite;
    }
};

bool under_water(const MapScene& s, const hexcell& hex) {
    return int(hex.level) < s.look.water_level + int(kLevelZero);
}

/// The edge variant from whether the sides before and after carry the edge too.
int edge_variant(bool before, bool after) {
    if (before)
        return after ? 1 : 3;
    return after ? 2 : 4;
}

/// Step 1: the ground, or the water, through the ground mask. Returns e, the first zone
/// set whose edges are drawn on this hex.
int stack_ground(const HexStack& hs, bool wet) {
    const hexcell& h = hs.hex;
    const QImage* picture = hs.ground_sprite(h.ground);
    int e = 1;
    // A zone set with its own ground replaces the hex's ground; the last one wins.
    for (int k = 0; k < hs.zone_limit(); ++k) {
        const zoneset& zone = hs.tiles().zonesets[std::size_t(k)];
        if (zone.ground_index != 0 && h.zone[k]) {
            picture = hs.ground_sprite(zone.ground_index);
            e = k;
        }
    }
    if (wet) {
        picture = hs.ground_sprite(kWaterGround);
        for (int k = 0; k < hs.zone_limit(); ++k) {
            const zoneset& zone = hs.tiles().zonesets[std::size_t(k)];
            if (zone.water_index != 0 && h.zone[k])
                picture = hs.ground_sprite(zone.water_index);
        }
    }
    if (picture)
        hs.sink.ground(*picture, hs.tiles().ground_mask);
    return e;
}

/// Step 3: the edges that zones of the neighbours throw onto a hex outside them.
void stack_zone_edges(const HexStack& hs, const NeighbourCells& nb, int e) {
    for (int side = 1; side <= kSides; ++side) {
        for (int j = std::max(e, 0); j < hs.zone_limit(); ++j) {
            if (!nb[std::size_t(side)].zone[j] || hs.hex.zone[j])
                continue;
            const zoneset& zone = hs.tiles().zonesets[std::size_t(j)];
            if (!zone.has_pieces())
                continue;
            const int v =
                edge_variant(nb[std::size_t(side - 1)].zone[j], nb[std::size_t(side + 1)].zone[j]);
            hs.paint(zone.sprite(side, v), zone.mask(side, v));
        }
    }
}

/// Step 4: the hill set of the hex: that of its last zone set (from 1) naming one.
int hill_set_of(const HexStack& hs) {
    int h = 0;
    for (int k = 1; k < hs.zone_limit(); ++k) {
        const zoneset& zone = hs.tiles().zonesets[std::size_t(k)];
        if (zone.hills_index != 0 && hs.hex.zone[k])
            h = zone.hills_index;
    }
    return h;
}

/// Step 5: hill edges on every side whose neighbour lies lower.
void stack_hill_edges(const HexStack& hs, const NeighbourCells& nb) {
    const int h = hill_set_of(hs);
    if (h >= hs.tiles().hill_count())
        return;
    const zoneset& hills = hs.tiles().hillsets[std::size_t(h)];
    const int level = hs.hex.level;
    for (int side = 1; side <= kSides; ++side) {
        if (level <= nb[std::size_t(side)].level)
            continue;
        const int v = edge_variant(level > nb[std::size_t(side - 1)].level,
                                   level > nb[std::size_t(side + 1)].level);
        hs.paint(hills.sprite(side, v), hills.mask(side, v));
    }
}

/// Step 6: roads and rivers; the joint (piece 7) goes over every side piece.
void stack_roads(const HexStack& hs) {
    const int road_sets = std::min(hs.tiles().road_count(), kRoadSets);
    for (int r = 1; r <= road_sets; ++r) {
        const roadset& road = hs.tiles().roadsets[std::size_t(r - 1)];
        for (int side = 1; side <= kSides; ++side) {
            if (!hs.hex.road(r, side))
                continue;
            hs.paint(road.sprite(side), road.mask(side));
            hs.paint(road.sprite(kRoadPieces), road.mask(kRoadPieces));
        }
    }
}

/// Step 7: the feature.
void stack_feature(const HexStack& hs) {
    const int f = hs.hex.feature;
    if (f == kNoFeature || f >= hs.tiles().feature_count())
        return;
    const featureset& feature = hs.tiles().featuresets[std::size_t(f)];
    hs.paint(feature.sprite, feature.mask);
}

/// Step 8: the hexsides. Each side whose edge holds a loaded hexside set gets that
/// set's piece for the side: the half of the edge's picture inside this hex, its ends
/// chosen by whether the sides before and after on this hex hold the same set, so that
/// lines join at the hex's corners. The lower hex of an edge between two levels draws
/// the set's lower-side pieces where it has them. An edge is hidden only where every hex
/// of it lies under water and the look shows no underwater roads.
void stack_hexsides(const HexStack& hs, const NeighbourCells& nb, HexCoord at, bool wet) {
    const HexsideMap& edges = hs.s.map.hexsides();
    if (edges.empty())
        return;
    std::array<std::uint8_t, kSides + 2> sets{}; // [0] is side 6, [7] side 1, as in nb
    for (int side = 1; side <= kSides; ++side)
        sets[std::size_t(side)] = edges.at(at, side);
    sets[0] = sets[kSides];
    sets[kSides + 1] = sets[1];
    for (int side = 1; side <= kSides; ++side) {
        const int e = sets[std::size_t(side)];
        if (e == kNoHexside || e >= hs.tiles().hexside_count())
            continue;
        const hexcell& across = nb[std::size_t(side)];
        if (wet && !hs.s.look.underwater_roads &&
            (!hs.s.map.contains(neighbour(at.col, at.row, side)) || under_water(hs.s, across)))
            continue;
        const hexsideset& set = hs.tiles().hexsidesets[std::size_t(e)];
        const int v =
            edge_variant(sets[std::size_t(side - 1)] == e, sets[std::size_t(side + 1)] == e);
        if (set.has_low() && hs.hex.level < across.level)
            hs.paint(set.low_sprite(side, v), set.low_mask(side, v));
        else
            hs.paint(set.sprite(side, v), set.mask(side, v));
    }
}

} // namespace

void visit_hex_layers(const MapScene& s, int col, int row, const Tileset& pictures,
                      HexLayerSink& sink) {
    if (!s.map.contains(col, row))
        return;
    const hexcell& hex = s.map.at(col, row);
    const HexStack hs{s, hex, pictures, sink};
    const bool wet = under_water(s, hex);

    const int e = stack_ground(hs, wet);
    const NeighbourCells nb = check_Sides(s.map, col, row);
    stack_zone_edges(hs, nb, e);
    stack_hill_edges(hs, nb);
    if (!wet || s.look.underwater_roads)
        stack_roads(hs);
    if (!wet || s.look.underwater_features)
        stack_feature(hs);
    stack_hexsides(hs, nb, {col, row}, wet);
    if (!s.look.labels)
        return;
    // Steps 9 and 10: the labels, each a black shadow and then the text.
    if (hex.level_tag)
        sink.label(level_tag_text(hex.level), kLevelTagShadow, kLevelTagText);
    if (!s.look.hex_numbering)
        return;
    const HexNumberLines number = hex_number_lines(col, row, s.look.font.font);
    for (int i = 0; i < number.count; ++i) {
        const LabelLine& line = number.lines[std::size_t(i)];
        sink.label(line.text, line.shadow, line.at);
    }
}

} // namespace qor
