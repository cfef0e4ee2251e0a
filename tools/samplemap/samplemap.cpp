// SPDX-License-Identifier: MIT
#include "samplemap.h"

#include "model/hexsides.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace sample {

namespace {

// Positions in the default tileset (see QORtiles.inf).
enum GroundIx { Clear, Rough, Water, DeepWater, Sand, Swamp, Snow, Pavement, Ice, Fields };
// The values are stored as they are in hexcell::feature, so the order matters: Rubble is 0 and
// Orchard is 8. An entry put in between shifts all that follow.
enum FeatureIx {
    Rubble,
    LightWoods,
    HeavyWoods,
    LightBldg,
    MediumBldg,
    HeavyBldg,
    Reinforced,
    Fortification,
    Orchard
};
// Indexes into hexcell::zone, from BaseZone 0 to Minefield 7; one hex can be in several zones.
enum ZoneIx { BaseZone, Paved, DeepLake, RockyHeights, Winter, BlueArea, RedArea, Minefield };
// Road sets count from 1, unlike the enums above, and are the first argument of hexcell::road().
enum RoadNo { River = 1, RoadSet = 2, Track = 3, Railway = 4, Stream = 5 };

// Holds the map while the functions below fill it in. Ground, feature and level calls overwrite
// what a hex had, while zone and line calls only add, so zones and road sides pile up. Columns and
// rows count from 1.
struct Builder {
    qor::HexMap map;

    // Every hex starts at level zero without a feature and in BaseZone. Nothing here clears a
    // zone, so hexes given another zone stay in BaseZone as well.
    Builder() {
        qor::hexcell blank;
        blank.level = qor::kLevelZero;
        blank.feature = qor::kNoFeature;
        blank.zone[BaseZone] = true;
        map = qor::HexMap(15, 17, blank);
    }

    qor::hexcell& at(int c, int r) { return map.at(c, r); }

    void ground(int g, std::initializer_list<qor::HexCoord> hexes) {
        for (const auto h : hexes)
            at(h.col, h.row).ground = std::uint8_t(g);
    }
    void feature(int f, std::initializer_list<qor::HexCoord> hexes) {
        for (const auto h : hexes)
            at(h.col, h.row).feature = std::uint8_t(f);
    }
    void zone(int z, std::initializer_list<qor::HexCoord> hexes) {
        for (const auto h : hexes)
            at(h.col, h.row).zone[z] = true;
    }
    // Both ends are included: columns 1 to 3 and rows 1 to 4 mark 12 hexes.
    void zone_block(int z, int c0, int c1, int r0, int r1) {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r)
                at(c, r).zone[z] = true;
    }
    // `lv` counts from kLevelZero, with negative values under water, and the sum must fit in a
    // byte. The tag flag is overwritten too, so a later call with false removes a tag.
    void level(int lv, bool tag, std::initializer_list<qor::HexCoord> hexes) {
        for (const auto h : hexes) {
            at(h.col, h.row).level = std::uint8_t(qor::kLevelZero + lv);
            at(h.col, h.row).level_tag = tag;
        }
    }

    // A road or river along a path of neighbouring hexes; `enter` and `leave` name a
    // side of the first and last hex through which the line runs off the map (0: none).
    void line(int set, int enter, std::initializer_list<qor::HexCoord> path, int leave) {
        // Points into the list's own array, which outlives the loop. The loop variable must stay a
        // reference, or prev would point to a copy that is gone on the next turn.
        const qor::HexCoord* prev = nullptr;
        for (const auto& h : path) {
            if (prev) {
                const auto side = qor::side_towards(prev->col, prev->row, h);
                if (!side) {
                    // A gap in a path ends the whole program here, before main() has written the
                    // map file.
                    std::fprintf(stderr, "sample map: %d,%d and %d,%d are not neighbours\n",
                                 prev->col, prev->row, h.col, h.row);
                    std::exit(1);
                }
                // The shared side is set in both hexes, as each hex draws only its own half of the
                // line.
                at(prev->col, prev->row).road(set, *side) = true;
                at(h.col, h.row).road(set, qor::opposite_side(*side)) = true;
            }
            prev = &h;
        }
        // An empty path is allowed only with both sides 0, since the first and last hex are used
        // here without a check.
        if (enter)
            at(path.begin()->col, path.begin()->row).road(set, enter) = true;
        if (leave)
            at(prev->col, prev->row).road(set, leave) = true;
    }
};

void terrain(Builder& b) {
    // Winter in the north-west with a frozen pond.
    b.zone_block(Winter, 1, 3, 1, 4);
    // This hex lies inside the Winter block, so it keeps that zone below level zero.
    b.level(-1, false, {{2, 2}});
    // A lake in the north, deep in the middle.
    b.level(-1, false, {{8, 2}, {9, 2}, {10, 2}, {8, 3}, {10, 3}, {9, 4}});
    b.level(-2, true, {{9, 3}});
    b.zone(DeepLake, {{9, 3}, {8, 3}});
    // A wooded hill in the north-east.
    b.level(1, false, {{11, 3}, {11, 4}, {12, 2}, {12, 5}, {13, 3}, {13, 5}, {14, 3}, {14, 4}});
    b.level(2, false, {{12, 3}, {13, 4}});
    b.level(3, true, {{12, 4}});
    // Tagged hexes show their level as a number; this one stands for the level 1 slope, whose
    // other hexes are untagged.
    b.level(1, true, {{11, 5}});
    b.feature(Fortification, {{12, 4}});
    b.feature(LightWoods, {{12, 5}, {13, 5}, {11, 3}});
    b.feature(Orchard, {{14, 6}, {14, 7}});
    // Rocky heights in the east.
    b.zone_block(RockyHeights, 11, 14, 10, 13);
    b.ground(Rough, {{11, 10}, {12, 10}, {11, 13}, {14, 13}, {14, 10}});
    b.level(1, false, {{12, 11}, {13, 11}, {12, 12}, {14, 12}, {13, 13}, {11, 12}});
    b.level(2, true, {{13, 12}});
    // Fields and farms in the west.
    b.ground(Fields, {{1, 6}, {2, 6}, {1, 7}, {2, 7}, {3, 7}});
    b.feature(LightBldg, {{2, 8}});
    // Swamp and a stream to the river.
    b.ground(Swamp, {{9, 8}, {10, 8}, {10, 7}, {9, 7}});
    // Sand on the river bend.
    b.ground(Sand, {{8, 11}, {5, 16}, {6, 16}});
    // Ponds of plain water and deep water, an ice rink, a paved yard without the zone.
    b.ground(Water, {{3, 15}});
    // Only the ground changes. The level stays at zero, so a road or feature placed here would
    // still be drawn by the preview, unlike in the lake.
    b.ground(DeepWater, {{4, 15}});
    b.ground(Ice, {{1, 1}});
    b.ground(Pavement, {{10, 15}});
    b.ground(Snow, {{15, 1}});
    // Woods.
    b.feature(HeavyWoods, {{13, 15}, {14, 15}, {13, 16}, {14, 16}, {15, 16}, {12, 16}});
    b.feature(LightWoods, {{9, 13}, {10, 13}, {10, 12}});
    b.feature(HeavyWoods, {{3, 2}, {3, 3}});
}

void town(Builder& b) {
    b.zone_block(Paved, 3, 5, 9, 12);
    b.zone(Paved, {{6, 10}});
    b.feature(LightBldg, {{3, 9}, {5, 12}});
    b.feature(MediumBldg, {{4, 9}, {3, 11}});
    b.feature(HeavyBldg, {{5, 10}, {4, 12}});
    b.feature(Reinforced, {{3, 12}});
    b.feature(Rubble, {{5, 11}, {6, 10}});
    // Stands on the Pavement ground set in terrain(), outside the Paved zone.
    b.feature(Reinforced, {{10, 15}});
}

void zones(Builder& b) {
    b.zone_block(BlueArea, 1, 2, 14, 17);
    b.zone_block(RedArea, 14, 15, 14, 17);
    b.zone(Minefield, {{10, 10}, {9, 11}, {10, 11}});
}

void lines(Builder& b) {
    // Runs in through side 1 of the top row and out through side 4 of the bottom row. Hex 7,9 also
    // carries the road, which is kept as a separate set.
    b.line(River, 1, {{5, 1},  {5, 2},  {6, 2},  {6, 3},  {6, 4},  {5, 5},  {5, 6},
                      {6, 6},  {6, 7},  {7, 8},  {7, 9},  {7, 10}, {7, 11}, {8, 11},
                      {8, 12}, {8, 13}, {8, 14}, {7, 15}, {7, 16}, {7, 17}},
           4);
    b.line(RoadSet, 5,
           {{1, 10},
            {2, 10},
            {3, 10},
            {4, 10},
            {5, 10},
            {6, 9},
            {7, 9},
            {8, 8},
            {9, 9},
            {10, 9},
            {11, 9},
            {12, 8},
            {13, 9},
            {14, 8},
            {15, 9}},
           3);
    // Starts on the main road's hex 4,10. Its sides add to those already set there, which makes
    // the junction.
    b.line(RoadSet, 0, {{4, 10}, {4, 11}, {4, 12}, {4, 13}, {4, 14}}, 0);
    b.line(Track, 0, {{5, 9}, {5, 8}, {6, 7}, {7, 7}, {8, 6}, {9, 7}, {10, 6}, {11, 6}, {12, 5}},
           0);
    b.line(Railway, 5,
           {{1, 15},
            {2, 14},
            {3, 14},
            {4, 13},
            {5, 14},
            {6, 13},
            {7, 14},
            {8, 13},
            {9, 14},
            {10, 14},
            {11, 15},
            {12, 14},
            {13, 14},
            {14, 13},
            {15, 14}},
           3);
    b.line(Stream, 0, {{10, 8}, {9, 9}, {8, 9}, {7, 10}}, 0);
    // Hex 9,4 is under water, so the preview draws the stream only from 9,5 on, down to the river
    // hex 6,6.
    b.line(Stream, 0, {{9, 4}, {9, 5}, {8, 5}, {7, 6}, {6, 6}}, 0);
}

} // namespace

// The stages touch different fields or different hexes, or only add zones and sides, so their
// order does not change the result now. A feature given to one hex in two stages would come from
// the later one.
qor::HexMap make_sample_map() {
    Builder b;
    terrain(b);
    town(b);
    zones(b);
    lines(b);
    return b.map;
}

} // namespace sample
