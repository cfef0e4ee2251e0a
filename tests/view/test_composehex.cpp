// SPDX-License-Identifier: MIT
#include "model/hexgeometry.h"
#include "model/hexlabels.h"
#include "model/hexsides.h"
#include "support/renderfixture.h"
#include "view/hexnumberlines.h"
#include "view/textlayer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <functional>

using namespace qor;
using namespace qor::test;

namespace {

// The hex under test and its map: (3, 3), an odd column, in the middle of 5 by 5.
constexpr int kCol = 3;
constexpr int kRow = 3;

/// A fresh scene: the pattern tileset, a plain 5 by 5 map of ground 0 at level 0.
SceneFixture freshScene() {
    SceneFixture s;
    // The tileset is built anew for each scene because many cases edit it (indices, whole entries,
    // list lengths). A shared one would carry one case's edits into the next.
    s.tiles = renderTileset();
    s.hexmap = plainMap(5, 5);
    return s;
}

// The reference points into the scene's own map, so a write through it changes the hex that is
// later composed.
hexcell& centre(SceneFixture& s) {
    return s.hexmap.at(kCol, kRow);
}

// Sides run clockwise from North = 1 through SouthEast = 3 and South = 4 to NorthWest = 6. From
// (3, 3) each of them leads to a hex inside the 5 by 5 map.
hexcell& beside(SceneFixture& s, int side) {
    return s.hexmap.at(neighbour(kCol, kRow, side));
}

/// One composing case: how to set up the map and tileset, and the layers to expect.
struct LayerCase {
    // Shown when the case fails. The cases share one test function, so this text is what tells
    // them apart.
    const char* name;
    // Runs on a fresh scene and may change the map, the tileset and the look options; what it
    // leaves alone keeps the plain defaults.
    std::function<void(SceneFixture&)> setup;
    // Called after `setup` with the tileset as `setup` left it. The list is in painting order, the
    // bottom layer first, and may be empty.
    std::function<std::vector<LayerRef>(const Tileset&)> layers;
};

// In the expected layers the last number of an edge or hexside piece is its variant, chosen by the
// sides next to it: 1 when the sides before and after it carry the same thing, 2 when just the
// next does, 3 when just the previous does, 4 when neither does. Sides wrap round, so 6 comes
// before 1. Road flags count sets from 1 but road pieces from 0: `road(1, 2)` gives `roadPiece(t,
// 0, 2)`. Hexside sets count from 0 in both places.
const LayerCase kLayerCases[] = {
    {"plain ground", [](SceneFixture& s) { centre(s).ground = 1; },
     [](const Tileset& t) { return std::vector{groundLayer(t, 1)}; }},
    {"zone ground replaces the own, the last zone wins",
     [](SceneFixture& s) {
         // Zone 2 asks for ground 3 and zone 3 for ground 1. The hex is in both, and the higher
         // zone number decides, so ground 1 shows.
         s.tiles.zonesets[2].ground_index = 3;
         s.tiles.zonesets[3].ground_index = 1;
         centre(s).zone[2] = centre(s).zone[3] = true;
     },
     [](const Tileset& t) { return std::vector{groundLayer(t, 1)}; }},
    {"the base zone's own ground counts like any other",
     [](SceneFixture& s) {
         // For grounds zone 0 takes part, whereas for zone edges and hill sets it is passed over,
         // as cases further down check.
         s.tiles.zonesets[0].ground_index = 3;
         centre(s).zone[0] = true;
     },
     [](const Tileset& t) { return std::vector{groundLayer(t, 3)}; }},
    {"zone edges: a zone spills over the sides of a hex outside it",
     [](SceneFixture& s) {
         beside(s, North).zone[2] = true;
         beside(s, NorthEast).zone[2] = true;
     },
     [](const Tileset& t) {
         // Side 1: side 6 does not carry, side 2 does; side 2: side 1 carries, 3 not.
         return std::vector{groundLayer(t, 0), zoneEdge(t, 2, 1, 2), zoneEdge(t, 2, 2, 3)};
     }},
    {"zone edges: all four variants, side by side",
     [](SceneFixture& s) {
         for (int side : {North, NorthEast, South, NorthWest})
             beside(s, side).zone[1] = true;
     },
     [](const Tileset& t) {
         // Sides 1, 2, 4 and 6 carry the zone. Side 1 has 6 and 2 beside it: variant 1. Side 2 has
         // just 1 before it: 3. Side 4 has neither 3 nor 5: 4. Side 6 has just 1 after it: 2.
         return std::vector{groundLayer(t, 0), zoneEdge(t, 1, 1, 1), zoneEdge(t, 1, 2, 3),
                            zoneEdge(t, 1, 4, 4), zoneEdge(t, 1, 6, 2)};
     }},
    {"zone edges: zones in increasing order within each side",
     [](SceneFixture& s) {
         beside(s, North).zone[4] = beside(s, North).zone[1] = true;
         beside(s, SouthEast).zone[1] = true;
     },
     [](const Tileset& t) {
         // The side is the outer loop and the zone the inner one. Going zone by zone instead would
         // put zone 1's side 3 before zone 4's side 1.
         return std::vector{groundLayer(t, 0), zoneEdge(t, 1, 1, 4), zoneEdge(t, 4, 1, 4),
                            zoneEdge(t, 1, 3, 4)};
     }},
    {"zone edges: none of a zone the hex is in",
     [](SceneFixture& s) {
         // An edge is the zone spilling in from outside, so a hex that is itself in zone 1 gets
         // none, even with all six neighbours in it.
         centre(s).zone[1] = true;
         for (int side = 1; side <= 6; ++side)
             beside(s, side).zone[1] = true;
     },
     [](const Tileset& t) { return std::vector{groundLayer(t, 0)}; }},
    {"zone edges: the base zone casts none",
     [](SceneFixture& s) {
         // Zone 0 receives zone 1's complete entry, so the missing edge must come from the rule
         // for zone 0 and not from a lack of pictures.
         s.tiles.zonesets[0] = s.tiles.zonesets[1];
         beside(s, North).zone[0] = true;
     },
     [](const Tileset& t) { return std::vector{groundLayer(t, 0)}; }},
    {"e: a zone ground hides edges of lower zones, not of higher ones",
     [](SceneFixture& s) {
         // Here e is the number of the last zone that gave the hex its ground: 3. The north
         // neighbour is in zones 1, 2 and 4, and just the edge of zone 4 is above e and gets
         // drawn.
         s.tiles.zonesets[3].ground_index = 2;
         centre(s).zone[3] = true;
         beside(s, North).zone[1] = beside(s, North).zone[2] = true;
         beside(s, North).zone[4] = true;
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 2), zoneEdge(t, 4, 1, 4)};
     }},
    {"hills: higher than all six neighbours",
     [](SceneFixture& s) { centre(s).level = kLevelZero + 1; },
     [](const Tileset& t) {
         std::vector layers{groundLayer(t, 0)};
         // With every side lower, each side has a lower one before and after it, hence variant 1
         // all round.
         for (int side = 1; side <= 6; ++side)
             layers.push_back(hillEdge(t, 0, side, 1));
         return layers;
     }},
    {"hills: higher than its north neighbour only",
     [](SceneFixture& s) {
         // Five neighbours at +3 stand above the centre's +1, which leaves the north one at 0 as
         // the single lower side. Nothing beside it is lower, so its variant is 4.
         for (int side = 2; side <= 6; ++side)
             beside(s, side).level = kLevelZero + 3;
         centre(s).level = kLevelZero + 1;
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 0), hillEdge(t, 0, 1, 4)};
     }},
    {"hills: once per lower side whatever the difference",
     [](SceneFixture& s) {
         centre(s).level = kLevelZero + 20;
         // An equal level counts as not lower, just like the higher one to the south; together
         // they break the run of hill edges at sides 3 and 4.
         beside(s, SouthEast).level = kLevelZero + 20;
         beside(s, South).level = kLevelZero + 25;
     },
     [](const Tileset& t) {
         // The lower sides are 5, 6, 1 and 2, a run across the wrap from 6 to 1. It starts at 5
         // (variant 2), ends at 2 (variant 3), and 6 and 1 lie inside it (variant 1). A drop of 20
         // levels still gives one edge per side.
         return std::vector{groundLayer(t, 0), hillEdge(t, 0, 1, 1), hillEdge(t, 0, 2, 3),
                            hillEdge(t, 0, 5, 2), hillEdge(t, 0, 6, 1)};
     }},
    {"hills: hills_index of the last zone from 1, zone 0 plays no part",
     [](SceneFixture& s) {
         s.tiles.zonesets[0].hills_index = 1;
         // Set 1 is reached through zone 2. The next case leaves an index on zone 0 alone and
         // falls back to hill set 0.
         s.tiles.zonesets[2].hills_index = 1;
         centre(s).zone[0] = true;
         centre(s).zone[2] = true;
         centre(s).level = kLevelZero + 1;
         // Raising sides 2 to 6 to the centre's level leaves a single hill edge, on side 1, so the
         // case is about the set and not the variants.
         for (int side = 2; side <= 6; ++side)
             beside(s, side).level = kLevelZero + 1;
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 0), hillEdge(t, 1, 1, 4)};
     }},
    {"hills: the base zone's hills_index alone is not used",
     [](SceneFixture& s) {
         s.tiles.zonesets[0].hills_index = 1;
         centre(s).zone[0] = true;
         centre(s).level = kLevelZero + 1;
         for (int side = 2; side <= 6; ++side)
             beside(s, side).level = kLevelZero + 1;
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 0), hillEdge(t, 0, 1, 4)};
     }},
    {"roads: piece 7 after every side piece, 2, 7, 5, 7",
     [](SceneFixture& s) { centre(s).road(1, 2) = centre(s).road(1, 5) = true; },
     [](const Tileset& t) {
         // The joint, piece 7, is painted again over every side piece and not once at the end.
         // That changes pixels where pieces overlap, so the repetition has to be kept.
         return std::vector{groundLayer(t, 0), roadPiece(t, 0, 2), roadPiece(t, 0, 7),
                            roadPiece(t, 0, 5), roadPiece(t, 0, 7)};
     }},
    {"roads: road sets in increasing order",
     [](SceneFixture& s) { centre(s).road(2, 1) = centre(s).road(1, 4) = true; },
     [](const Tileset& t) {
         // The flags are set with road set 2 first, but drawing goes by set number: all of set 1
         // with its joint, then set 2.
         return std::vector{groundLayer(t, 0), roadPiece(t, 0, 4), roadPiece(t, 0, 7),
                            roadPiece(t, 1, 1), roadPiece(t, 1, 7)};
     }},
    {"every layer in its order",
     [](SceneFixture& s) {
         centre(s).ground = 3;
         centre(s).level = kLevelZero + 1;
         for (int side = 2; side <= 6; ++side)
             beside(s, side).level = kLevelZero + 1;
         beside(s, South).zone[1] = true;
         centre(s).road(1, 3) = true;
         centre(s).feature = 2;
     },
     [](const Tileset& t) {
         // From the bottom up: ground, zone edges, hill edges, roads with their joint, feature.
         // Each of the five kinds appears, so a change of order between any two of them can show
         // up here.
         return std::vector{groundLayer(t, 3),  zoneEdge(t, 1, 4, 4), hillEdge(t, 0, 1, 4),
                            roadPiece(t, 0, 3), roadPiece(t, 0, 7),   featureLayer(t, 2)};
     }},
    {"under water: water ground, edges, no roads, no feature",
     [](SceneFixture& s) {
         // The default water level is 0, so -1 is wet. The north neighbour at -2 is lower still
         // and gives a hill edge: water hides roads and features but not the relief.
         centre(s).level = kLevelZero - 1;
         beside(s, North).level = kLevelZero - 2;
         beside(s, South).zone[1] = true;
         centre(s).road(1, 1) = true;
         centre(s).feature = 0;
     },
     [](const Tileset& t) {
         // Ground 2 is the water picture used when no zone of the hex names another one.
         return std::vector{groundLayer(t, 2), zoneEdge(t, 1, 4, 4), hillEdge(t, 0, 1, 4)};
     }},
    {"under water: roads and features when the options say so",
     [](SceneFixture& s) {
         s.look.underwater_roads = s.look.underwater_features = true;
         centre(s).level = kLevelZero - 1;
         for (int side = 1; side <= 6; ++side)
             beside(s, side).level = kLevelZero - 1;
         centre(s).road(1, 1) = true;
         centre(s).feature = 0;
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 2), roadPiece(t, 0, 1), roadPiece(t, 0, 7),
                            featureLayer(t, 0)};
     }},
    {"under water: roads alone when only Underwater Roads is on",
     [](SceneFixture& s) {
         // The two options work separately: with this one alone the road comes back while feature
         // 0 stays hidden.
         s.look.underwater_roads = true;
         centre(s).level = kLevelZero - 1;
         for (int side = 1; side <= 6; ++side)
             beside(s, side).level = kLevelZero - 1;
         centre(s).road(1, 1) = true;
         centre(s).feature = 0;
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 2), roadPiece(t, 0, 1), roadPiece(t, 0, 7)};
     }},
    {"under water: a zone's water picture does not move e past lower zones",
     [](SceneFixture& s) {
         // The value of e comes from `ground_index` alone. Zone 3 changes the water picture to
         // ground 1 but leaves e unset, so the edge of the lower zone 2 is still drawn.
         s.tiles.zonesets[3].water_index = 1;
         centre(s).zone[3] = true;
         centre(s).level = kLevelZero - 1;
         for (int side = 1; side <= 6; ++side)
             beside(s, side).level = kLevelZero - 1;
         beside(s, North).zone[2] = true;
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 1), zoneEdge(t, 2, 1, 4)};
     }},
    {"under water: a zone's water_index, the last one wins, e kept",
     [](SceneFixture& s) {
         s.tiles.zonesets[1].water_index = 3;
         s.tiles.zonesets[2].water_index = 1;
         // Under water this ground is not shown, since water ground 1 takes its place, yet it
         // still sets e to 2. That hides the north neighbour's zone 1 and lets zone 3 through.
         s.tiles.zonesets[2].ground_index = 3;
         centre(s).zone[1] = centre(s).zone[2] = true;
         centre(s).level = kLevelZero - 1;
         for (int side = 1; side <= 6; ++side)
             beside(s, side).level = kLevelZero - 1;
         beside(s, North).zone[1] = beside(s, North).zone[3] = true;
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 1), zoneEdge(t, 3, 1, 4)};
     }},
    {"water level -50: the lowest level stays dry",
     [](SceneFixture& s) {
         // A hex is wet when its level is strictly below the water level. At the lowest level
         // nothing can be below it, so ground and feature stay visible.
         s.look.water_level = -50;
         centre(s).level = kMinLevel;
         for (int side = 1; side <= 6; ++side)
             beside(s, side).level = kMinLevel;
         centre(s).feature = 1;
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 0), featureLayer(t, 1)};
     }},
    {"water level 0: level 0 is dry", [](SceneFixture& s) { centre(s).feature = 1; },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 0), featureLayer(t, 1)};
     }},
    {"water level 50: level 49 is under water",
     [](SceneFixture& s) {
         s.look.water_level = 50;
         // 49 is below 50, so the hex shows water ground 2 and loses its feature. The next case
         // has 50 against 50 and stays dry.
         centre(s).level = kMaxLevel - 1;
         for (int side = 1; side <= 6; ++side)
             beside(s, side).level = kMaxLevel - 1;
         centre(s).feature = 1;
     },
     [](const Tileset& t) { return std::vector{groundLayer(t, 2)}; }},
    {"water level 50: level 50 is dry",
     [](SceneFixture& s) {
         s.look.water_level = 50;
         centre(s).level = kMaxLevel;
         for (int side = 1; side <= 6; ++side)
             beside(s, side).level = kMaxLevel;
         centre(s).feature = 1;
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 0), featureLayer(t, 1)};
     }},
    {"hexsides after the feature, side by side, variants from the same hex",
     [](SceneFixture& s) {
         centre(s).feature = 1;
         centre(s).road(1, 3) = true;
         // SouthEast is set before NorthEast on purpose of order: the pieces must come out by side
         // number, not in the order they were stored.
         for (const int side : {SouthEast, NorthEast})
             s.hexmap.hexsides().set({kCol, kRow}, side, 0);
         s.hexmap.hexsides().set({kCol, kRow}, SouthWest, 2);
         s.hexmap.hexsides().set({kCol, kRow}, NorthWest, 0); // alone: side 1 is not set
     },
     [](const Tileset& t) {
         // Sides 2 and 3 share set 0 and join: variant 2 for side 2, 3 for side 3. Side 5 has set
         // 2 and side 6 set 0; being different sets they do not join, so both get variant 4.
         return std::vector{groundLayer(t, 0),        roadPiece(t, 0, 3),
                            roadPiece(t, 0, 7),       featureLayer(t, 1),
                            hexsidePiece(t, 0, 2, 2), hexsidePiece(t, 0, 3, 3),
                            hexsidePiece(t, 2, 5, 4), hexsidePiece(t, 0, 6, 4)};
     }},
    {"hexsides: the neighbours' edges are their own, a ring joins all round",
     [](SceneFixture& s) {
         // A hexside belongs to the edge, not to one hex: side 4 of the north neighbour is side 1
         // of the centre. Of each ring the centre sees that one shared edge, and its own sides
         // beside it are bare, hence variant 4.
         for (int side = 1; side <= 6; ++side)
             s.hexmap.hexsides().set(neighbour(kCol, kRow, 1), side, 2);
         for (int side = 1; side <= 6; ++side)
             s.hexmap.hexsides().set(neighbour(kCol, kRow, 4), side, 0);
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 0), hexsidePiece(t, 2, 1, 4), hexsidePiece(t, 0, 4, 4)};
     }},
    {"hexsides: the lower hex of an edge draws the lower-side piece",
     [](SceneFixture& s) {
         // Both neighbours are higher, so the centre is the lower hex of the two edges and has no
         // hill edges itself. Set 1 gives its lower-side piece; set 0 falls back to the ordinary
         // one.
         beside(s, North).level = kLevelZero + 1;
         beside(s, South).level = kLevelZero + 1;
         s.hexmap.hexsides().set({kCol, kRow}, North, 1);
         s.hexmap.hexsides().set({kCol, kRow}, South, 0); // no lower-side pieces
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 0), hexsideLowPiece(t, 1, 1, 4),
                            hexsidePiece(t, 0, 4, 4)};
     }},
    {"hexsides: the higher hex draws the ordinary piece",
     [](SceneFixture& s) {
         centre(s).level = kLevelZero + 1;
         s.hexmap.hexsides().set({kCol, kRow}, North, 1);
     },
     [](const Tileset& t) {
         std::vector layers{groundLayer(t, 0)};
         for (int side = 1; side <= 6; ++side)
             layers.push_back(hillEdge(t, 0, side, 1));
         // Hexsides lie above hill edges, so this piece has to come after all six of them.
         layers.push_back(hexsidePiece(t, 1, 1, 4));
         return layers;
     }},
    {"hexsides under water: hidden where both hexes are wet, unless roads show",
     [](SceneFixture& s) {
         centre(s).level = kLevelZero - 1;
         // Both hexes of the north edge are wet, which hides its hexside. The north-east neighbour
         // stays at level 0 and dry, so that edge is drawn, with variant 4 because the hidden one
         // beside it is of another set.
         beside(s, North).level = kLevelZero - 1;
         s.hexmap.hexsides().set({kCol, kRow}, North, 0);
         s.hexmap.hexsides().set({kCol, kRow}, NorthEast, 2);
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 2), hexsidePiece(t, 2, 2, 4)};
     }},
    {"hexsides under water with Underwater Roads",
     [](SceneFixture& s) {
         // Hexsides follow the option for roads; there is no need to turn on the one for features.
         s.look.underwater_roads = true;
         for (int side = 1; side <= 6; ++side)
             beside(s, side).level = kLevelZero - 1;
         centre(s).level = kLevelZero - 1;
         s.hexmap.hexsides().set({kCol, kRow}, North, 0);
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 2), hexsidePiece(t, 0, 1, 4)};
     }},
    // Indices that name no loaded entry: the layer is left out, the others stay.
    {"unknown ground and feature codes",
     [](SceneFixture& s) {
         // An unknown code drops its own layer without a substitute: neither ground 0 nor another
         // feature steps in, and the road pieces are drawn all the same.
         centre(s).ground = 200;
         centre(s).feature = 3;
         centre(s).road(1, 1) = true;
     },
     [](const Tileset& t) {
         return std::vector{roadPiece(t, 0, 1), roadPiece(t, 0, 7)};
     }},
    {"unknown ground_index: no ground, and e still set",
     [](SceneFixture& s) {
         // Zone 2 names a ground that is not loaded. The hex does not fall back to its own ground
         // 0, and e is still 2, so zone 1's edge is hidden and zone 3's is drawn.
         s.tiles.zonesets[2].ground_index = 77;
         centre(s).zone[2] = true;
         beside(s, North).zone[1] = beside(s, North).zone[3] = true;
     },
     [](const Tileset& t) { return std::vector{zoneEdge(t, 3, 1, 4)}; }},
    {"no water ground in a tileset of two grounds",
     [](SceneFixture& s) {
         // Just grounds 0 and 1 remain, so the water picture at index 2 is out of range. The zone
         // edge must survive without a ground under it.
         s.tiles.groundsets.resize(2);
         centre(s).level = kLevelZero - 1;
         beside(s, South).zone[1] = true;
     },
     [](const Tileset& t) { return std::vector{zoneEdge(t, 1, 4, 4)}; }},
    {"unknown water_index",
     [](SceneFixture& s) {
         // The zone's unknown picture is not replaced by the usual water ground 2, so nothing at
         // all is painted.
         s.tiles.zonesets[1].water_index = 9;
         centre(s).zone[1] = true;
         centre(s).level = kLevelZero - 1;
         for (int side = 1; side <= 6; ++side)
             beside(s, side).level = kLevelZero - 1;
     },
     [](const Tileset&) { return std::vector<LayerRef>{}; }},
    {"unknown hills_index",
     [](SceneFixture& s) {
         // The hex is higher than all six neighbours and would get six edges. With set 5 not
         // loaded it gets none, instead of those of set 0.
         s.tiles.zonesets[1].hills_index = 5;
         centre(s).zone[1] = true;
         centre(s).level = kLevelZero + 1;
     },
     [](const Tileset& t) { return std::vector{groundLayer(t, 0)}; }},
    {"no hill sets at all",
     [](SceneFixture& s) {
         s.tiles.hillsets.clear();
         centre(s).level = kLevelZero + 1;
     },
     [](const Tileset& t) { return std::vector{groundLayer(t, 0)}; }},
    {"road flags of a road set not loaded",
     [](SceneFixture& s) {
         // Road sets 1 and 2 are loaded. Flags for 3 and 10 can stand in a map all the same and
         // must be skipped, without stopping set 2 from being drawn.
         centre(s).road(3, 1) = centre(s).road(10, 2) = true;
         centre(s).road(2, 6) = true;
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 0), roadPiece(t, 1, 6), roadPiece(t, 1, 7)};
     }},
    {"a zone read without sheets draws no edges",
     [](SceneFixture& s) {
         // A default-made entry keeps its place in the list, so the zones after it keep their
         // numbers; zone 2's edge still appears.
         s.tiles.zonesets[1] = zoneset{};
         beside(s, North).zone[1] = beside(s, North).zone[2] = true;
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 0), zoneEdge(t, 2, 1, 4)};
     }},
    {"hexside sets not loaded: no piece, no join",
     [](SceneFixture& s) {
         // Sets 0 to 2 are loaded. Sets 3 and 200 give no piece, and set 200 on side 3 does not
         // make side 4 join either, so side 4 keeps variant 4.
         s.hexmap.hexsides().set({kCol, kRow}, North, 3);
         s.hexmap.hexsides().set({kCol, kRow}, NorthEast, 3);
         s.hexmap.hexsides().set({kCol, kRow}, SouthEast, 200);
         s.hexmap.hexsides().set({kCol, kRow}, South, 1);
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 0), hexsidePiece(t, 1, 4, 4)};
     }},
    {"zone and road lists longer than a hex can carry",
     [](SceneFixture& s) {
         // The lists grow past the flags a hex holds. A loop bounded by the list's length alone
         // would ask the hex for flags it does not have, so composing must stop at the smaller of
         // the two.
         while (s.tiles.zone_count() < 14)
             s.tiles.zonesets.push_back(s.tiles.zonesets[1]);
         while (s.tiles.road_count() < 12)
             s.tiles.roadsets.push_back(s.tiles.roadsets[0]);
         beside(s, North).zone[10] = true;
     },
     [](const Tileset& t) {
         return std::vector{groundLayer(t, 0), zoneEdge(t, 10, 1, 4)};
     }},
};

/// The 59 by 51 letters of `text` at `point` as an independent painter draws them.
QImage lettersAt(const QString& text, const QFont& font, QPoint point) {
    QImage image(59, 51, QImage::Format_RGB32);
    image.fill(Qt::black);
    QFont crisp = font;
    // Without smoothing each pixel is either letter or background, so the tests at grey 128 cut
    // cleanly and the comparison can be exact.
    crisp.setStyleStrategy(QFont::NoAntialias);
    QPainter painter(&image);
    painter.setFont(crisp);
    painter.setPen(Qt::white);
    // `drawText` takes the baseline, while `point` is the top left of the text. With an ascent of
    // 9, for instance, a point at y 35 puts the baseline at 44.
    painter.drawText(point.x(), point.y() + QFontMetrics(crisp).ascent(), text);
    return image;
}

/// `base` with the text layer put on as the map shows it: black letters at `shadow`,
/// then letters in `colour` at `at`.
QImage withText(QImage base, const QString& text, const QFont& font, QPoint shadow, QPoint at,
                QRgb colour) {
    // Shadow and letters are drawn on separate black pictures and used as masks, so letters of any
    // colour, black included, can be laid on the base.
    const QImage dark = lettersAt(text, font, shadow);
    const QImage light = lettersAt(text, font, at);
    for (int y = 0; y < 51; ++y)
        for (int x = 0; x < 59; ++x)
            if (qGray(dark.pixel(x, y)) >= 128)
                base.setPixel(x, y, qRgb(0, 0, 0));
    // This pass has to follow the shadow's: where the two overlap, the letters' colour must win.
    for (int y = 0; y < 51; ++y)
        for (int x = 0; x < 59; ++x)
            if (qGray(light.pixel(x, y)) >= 128)
                base.setPixel(x, y, colour);
    return base;
}

/// Letter pixels of `text` at `point` that fall outside the 59 by 51 hex picture.
int lettersOutside(const QString& text, const QFont& font, QPoint point) {
    // The margin catches letters that run over any side of the hex picture. On a picture of 59 by
    // 51 they would be clipped away unnoticed.
    const QPoint margin(100, 100);
    QImage wide(59 + 200, 51 + 200, QImage::Format_RGB32);
    wide.fill(Qt::black);
    QFont crisp = font;
    crisp.setStyleStrategy(QFont::NoAntialias);
    QPainter painter(&wide);
    painter.setFont(crisp);
    painter.setPen(Qt::white);
    const QPoint at = point + margin;
    painter.drawText(at.x(), at.y() + QFontMetrics(crisp).ascent(), text);
    // Painting has to be finished before the pixels are read back.
    painter.end();
    int outside = 0;
    for (int y = 0; y < wide.height(); ++y)
        for (int x = 0; x < wide.width(); ++x)
            outside +=
                qGray(wide.pixel(x, y)) >= 128 && !QRect(margin, QSize(59, 51)).contains(x, y);
    return outside;
}

// The mask leaves alpha out of the comparison, since pictures without an alpha channel and colours
// made elsewhere may differ in that byte.
int pixelsOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return count;
}

} // namespace

// Each test composes one hex through `composeHexAlone` and compares it pixel by pixel with a
// picture put together independently, from `paintLayers` and, for labels, `withText`. A function
// ending in `_data` supplies the rows for the test of the same name.
class TestComposeHex : public QObject {
    Q_OBJECT

private slots:
    void layersInOrder() {
        for (const LayerCase& c : kLayerCases) {
            // The scene is local to the loop, so no case depends on those before it. A failing
            // check leaves the function, and the cases after it are then not run.
            SceneFixture s = freshScene();
            c.setup(s);
            const QImage got = composeHexAlone(s, kCol, kRow);
            const QImage expected = paintLayers(c.layers(s.tiles));
            QVERIFY2(differingPixels(got, expected) == 0, c.name);
        }
    }

    // The layer patterns are distinct enough that leaving out or swapping a layer shows.
    void patternsTellLayersApart() {
        SceneFixture s = freshScene();
        const Tileset& t = s.tiles;
        const QImage right = paintLayers({groundLayer(t, 0), roadPiece(t, 0, 2), roadPiece(t, 0, 7),
                                          roadPiece(t, 0, 5), roadPiece(t, 0, 7)});
        const QImage swapped =
            paintLayers({groundLayer(t, 0), roadPiece(t, 0, 5), roadPiece(t, 0, 7),
                         roadPiece(t, 0, 2), roadPiece(t, 0, 7)});
        const QImage jointFirst = paintLayers(
            {groundLayer(t, 0), roadPiece(t, 0, 7), roadPiece(t, 0, 2), roadPiece(t, 0, 5)});
        // This guards `layersInOrder`: were the patterns too alike, a wrong order could give the
        // same picture and pass. 100 of the 3009 pixels in a 59 by 51 picture is the least
        // difference accepted.
        QVERIFY(differingPixels(right, swapped) > 100);
        QVERIFY(differingPixels(right, jointFirst) > 100);
    }

    // A hex on the map's border counts the missing neighbours as level 0.
    void borderHexes_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("expectEdges");
        QTest::newRow("level +1 gets edges facing off the map") << int(kLevelZero) + 1 << true;
        QTest::newRow("level -1 gets none there") << int(kLevelZero) - 1 << false;
    }
    void borderHexes() {
        QFETCH(int, level);
        QFETCH(bool, expectEdges);
        SceneFixture s;
        s.tiles = renderTileset();
        // Lowered so that the map at level -1 is dry too; at the default of 0 it would show water
        // instead of ground 0.
        s.look.water_level = -50;
        s.hexmap = plainMap(3, 3);
        for (int col = 1; col <= 3; ++col)
            for (int row = 1; row <= 3; ++row)
                s.hexmap.at(col, row).level = std::uint8_t(level);
        const Tileset& t = s.tiles;
        // Hex 1,1: sides 1, 2, 5 and 6 face off the map, 3 and 4 face hexes of its level.
        std::vector layers{groundLayer(t, 0)};
        // At +1 the missing neighbours, taken as 0, are lower: sides 5, 6, 1, 2 form one run with
        // variants 2, 1, 1, 3. At -1 they are higher, so no edge is due.
        if (expectEdges) {
            layers.push_back(hillEdge(t, 0, 1, 1));
            layers.push_back(hillEdge(t, 0, 2, 3));
            layers.push_back(hillEdge(t, 0, 5, 2));
            layers.push_back(hillEdge(t, 0, 6, 1));
        }
        QCOMPARE(differingPixels(composeHexAlone(s, 1, 1), paintLayers(layers)), 0);
    }

    void texts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Levels are stored with 100 added, so 97 reads as 97 - 100 = -3.
        QTest::newRow("level 97") << level_tag_text(97) << u"-3"_qs;
        QTest::newRow("level 100") << level_tag_text(100) << u"0"_qs;
        QTest::newRow("level 103") << level_tag_text(103) << u"3"_qs;
        QTest::newRow("hex 3,7") << hex_number_text(3, 7) << u"0307"_qs;
        QTest::newRow("hex 12,3") << hex_number_text(12, 3) << u"1203"_qs;
        QTest::newRow("hex 9,10") << hex_number_text(9, 10) << u"0910"_qs;
        // Column and row are padded to two digits each but not cut: 100 keeps its three, giving
        // five characters.
        QTest::newRow("hex 100,12") << hex_number_text(100, 12) << u"10012"_qs;
    }
    void texts() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // Level tag and hex number: a black shadow 2 pixels right and down, then the text in
    // the font's colour, both crisp, over every other layer.
    void textLayers_data() {
        QTest::addColumn<bool>("tag");
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("level tag") << true << false << QColor(Qt::white);
        QTest::newRow("hex number") << false << true << QColor(Qt::white);
        QTest::newRow("both, in yellow") << true << true << QColor(Qt::yellow);
        QTest::newRow("black font: text and shadow alike") << true << true << QColor(Qt::black);
    }
    void textLayers() {
        QFETCH(bool, tag);
        QFETCH(bool, numbers);
        QFETCH(QColor, colour);
        SceneFixture s;
        s.tiles = renderTileset();
        s.hexmap = plainMap(12, 12);
        s.look.hex_numbering = numbers;
        s.look.water_level = -50; // level -3 stays dry
        s.look.font.color = colour;
        hexcell& h = s.hexmap.at(9, 10);
        h.level = 97;
        h.level_tag = tag;
        h.feature = 1;
        // Neighbours at the same level keep hill edges out of the expected picture.
        for (int side = 1; side <= 6; ++side)
            s.hexmap.at(neighbour(9, 10, side)).level = 97;
        QImage expected = paintLayers({groundLayer(s.tiles, 0), featureLayer(s.tiles, 1)});
        const QFont& font = s.look.font.font;
        // The tag goes on before the number, and both after the feature. Each shadow point is the
        // text's point plus (2, 2).
        if (tag)
            expected = withText(expected, u"-3"_qs, font, {28, 37}, {26, 35}, colour.rgb());
        if (numbers)
            expected = withText(expected, u"0910"_qs, font, {21, 3}, {19, 1}, colour.rgb());
        const QImage got = composeHexAlone(s, 9, 10);
        QCOMPARE(differingPixels(got, expected), 0);
        // Equal pictures alone would also pass if the font drew nothing in either of them.
        QVERIFY(pixelsOf(got, colour.rgb()) > 5); // the text did show
    }

    // Labels keep every letter: the default font fits the longest hex numbers (six digits
    // as two lines) and level tags as they are; a font too large for the place shrinks,
    // text and shadow alike.
    void labelsFitTheirPlace_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("level");  // 0: no tag, hex numbers on instead
        QTest::addColumn<int>("pixels"); // 0: the default font
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("number 10012") << 100 << 12 << 0 << 0 << false;
        QTest::newRow("number 25525") << 255 << 25 << 0 << 0 << false;
        QTest::newRow("six digits: 255 over 255") << 255 << 255 << 0 << 0 << false;
        QTest::newRow("tag -50") << 3 << 3 << -50 << 0 << false;
        QTest::newRow("tag 50") << 3 << 3 << 50 << 0 << false;
        QTest::newRow("large font, number 25525") << 255 << 25 << 0 << 30 << true;
        QTest::newRow("large font, tag -50") << 3 << 3 << -50 << 26 << true;
    }
    void labelsFitTheirPlace() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, level);
        QFETCH(int, pixels);
        QFETCH(bool, shrinks);
        SceneFixture s;
        s.tiles = renderTileset();
        // The map reaches two hexes past the tested one where it can, but stops at 255: column 100
        // gives a width of 102, column 255 stays at the border.
        s.hexmap = plainMap(std::min(col + 2, 255), std::min(row + 2, 255));
        // Below the lowest level used here, -50, so ground 0 is expected in every row.
        s.look.water_level = -60;
        if (pixels)
            s.look.font.font.setPixelSize(pixels);
        for (int c = 1; c <= s.map_width(); ++c) // one plateau: no hill edges
            for (int r = 1; r <= s.map_height(); ++r)
                s.hexmap.at(c, r).level = std::uint8_t(100 + level);
        hexcell& h = s.hexmap.at(col, row);
        // A row shows either a tag or a number. Level 0 stands for "no tag" in the data, so a tag
        // reading 0 cannot be tested through this table.
        h.level_tag = level != 0;
        s.look.hex_numbering = level == 0;
        // A tag is one line; a hex number one, or two past five characters.
        std::vector<LabelLine> lines;
        if (level) {
            lines.push_back({level_tag_text(h.level), QPoint(28, 37), QPoint(26, 35)});
        } else {
            const HexNumberLines number = hex_number_lines(col, row, s.look.font.font);
            // The lines come in a fixed place with a count; entries past `count` are not part of
            // the label.
            lines.assign(number.lines.begin(), number.lines.begin() + number.count);
            // 25525 has five characters and stays on one line; 255255 has six and is split in two.
            QCOMPARE(lines.size(), hex_number_text(col, row).size() > 5 ? 2u : 1u);
        }
        QImage expected = paintLayers({groundLayer(s.tiles, 0)});
        for (const LabelLine& line : lines) {
            // The room is measured from the shadow, which reaches 2 pixels further right and down
            // than the text. For a tag that leaves 59 - 28 = 31 by 51 - 37 = 14 pixels. Text and
            // shadow then share the one font.
            const QFont drawn = fit_label_font(s.look.font.font, line.text,
                                               {59 - line.shadow.x(), 51 - line.shadow.y()});
            if (shrinks)
                QVERIFY(drawn.pixelSize() < s.look.font.font.pixelSize());
            else
                QCOMPARE(drawn, s.look.font.font);
            // Checked apart from the picture comparison, because letters clipped alike in both
            // pictures would still compare equal.
            QCOMPARE(lettersOutside(line.text, drawn, line.shadow), 0);
            QCOMPARE(lettersOutside(line.text, drawn, line.at), 0);
            expected =
                withText(expected, line.text, drawn, line.shadow, line.at, qRgb(255, 255, 255));
        }
        QCOMPARE(differingPixels(composeHexAlone(s, col, row), expected), 0);
    }
};

// This macro sets up the application object that fonts and text painting in Qt need.
QTEST_MAIN(TestComposeHex)
#include "test_composehex.moc"
