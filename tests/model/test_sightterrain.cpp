// SPDX-License-Identifier: MIT
// What a sight line meets: the cells tile the map exactly, half a pixel at most from the
// drawn hexagons; the tops of hexes and hexsides from the tileset's terrain; and the
// terrain kept up to date hex by hex equals the terrain made afresh.
#include "model/hexgeometry.h"
#include "model/hexshape.h"
#include "model/sightcells.h"
#include "model/sightterrain.h"

#include <QTest>

#include <random>

using namespace qor;

namespace {

Tileset terrain_tiles() {
    Tileset tiles;
    tiles.groundsets.resize(2);
    tiles.featuresets.resize(3);
    tiles.hexsidesets.resize(3);
    tiles.terrain.grounds = {{0, false, {}}, {150, false, {}}};
    tiles.terrain.features = {{0, false, {}}, {100, false, {}}, {200, false, {}}};
    // A wall, a crest and a stream (nothing).
    tiles.terrain.hexsides = {{50, false, {}}, {0, true, {}}, {0, false, {}}};
    return tiles;
}

HexMap flat_map(int width, int height) {
    hexcell blank;
    blank.level = kLevelZero;
    blank.feature = kNoFeature;
    return HexMap(std::uint8_t(width), std::uint8_t(height), blank);
}

/// Whether doubled point `v` lies strictly inside the cell of `hex`.
bool strictly_inside(HexCoord hex, CellPoint v) {
    for (int k = 0; k < 6; ++k) {
        const CellPoint a = cell_corner(hex, (k + 5) % 6);
        const CellPoint b = cell_corner(hex, k);
        // Clockwise on screen (y down): inside is where cross(b - a, v - a) > 0.
        if (cross(b - a, v - a) <= 0)
            return false;
    }
    return true;
}

} // namespace

class TestSightTerrain : public QObject {
    Q_OBJECT
private slots:
    void cellsShareTheirCorners();
    void cellsCoverEveryPointOnce();
    void cellsFollowTheDrawnHexagons();
    void tops();
    void updatesEqualANewTerrain();
};

// Side s of a hex and the opposite side of the hex across it are one edge: the same two
// corners, the other way round. So the cells fit together without gap or overlap.
void TestSightTerrain::cellsShareTheirCorners() {
    for (int col = 1; col <= 4; ++col)
        for (int row = 1; row <= 3; ++row)
            for (int side = 1; side <= 6; ++side) {
                const HexCoord hex{col, row};
                const HexCoord other = neighbour(col, row, side);
                const int back = opposite_side(side);
                QCOMPARE(cell_corner(hex, side - 1), cell_corner(other, back % 6));
                QCOMPARE(cell_corner(hex, side % 6), cell_corner(other, back - 1));
            }
}

// Points on a fine grid over a patch of map: each lies inside exactly one cell, or on
// the edge between cells (inside none of them).
void TestSightTerrain::cellsCoverEveryPointOnce() {
    int inside_none = 0;
    for (std::int64_t x = 400; x < 800; x += 3)
        for (std::int64_t y = 400; y < 800; y += 3) {
            int count = 0;
            for (int col = 3; col <= 11; ++col)
                for (int row = 3; row <= 9; ++row)
                    count += strictly_inside({col, row}, {x, y});
            QVERIFY(count <= 1);
            inside_none += count == 0;
        }
    // Only points that fall exactly on an edge are in no cell.
    QVERIFY(inside_none < 500);
}

void TestSightTerrain::cellsFollowTheDrawnHexagons() {
    for (const HexCoord hex : {HexCoord{1, 1}, HexCoord{2, 1}, HexCoord{7, 4}, HexCoord{10, 9}}) {
        const QRect picture = hex_picture_rect(hex.col, hex.row);
        QCOMPARE(map_point(cell_centre(hex)), QRectF(picture).center());
        for (int k = 0; k < 6; ++k) {
            const QPointF cell = map_point(cell_corner(hex, k));
            const QPointF drawn = QPointF(picture.topLeft()) + kHexCorners[std::size_t(k)];
            QVERIFY(std::abs(cell.x() - drawn.x()) <= 0.5);
            QVERIFY(std::abs(cell.y() - drawn.y()) <= 0.5);
        }
    }
}

void TestSightTerrain::tops() {
    const Tileset tiles = terrain_tiles();
    HexMap map = flat_map(4, 4);
    map.at(1, 1).level = kLevelZero + 2;
    map.at(1, 1).feature = 1; // woods 1 on level 2
    map.at(1, 2).ground = 1;  // a ground of 1.5 under a feature of 1: the ground is higher
    map.at(1, 2).feature = 1;
    map.at(2, 2).feature = 9; // a feature the tileset lacks has no height
    map.at(3, 3).level = kLevelZero - 3;
    map.hexsides().set({1, 1}, South, 0);       // a wall between level 2 and 0
    map.hexsides().set({1, 1}, North, 1);       // a crest on the map's top edge
    map.hexsides().set({3, 3}, North, 2);       // a stream: nothing
    map.hexsides().set({2, 2}, SouthEast, 200); // a set the tileset lacks: nothing
    const SightTerrain t(map, tiles);
    QCOMPARE(t.level({1, 1}), 200);
    QCOMPARE(t.top({1, 1}), 300);
    QCOMPARE(t.top({1, 2}), 150);
    QCOMPARE(t.top({2, 2}), 0);
    QCOMPARE(t.top({3, 3}), -300);
    QCOMPARE(t.top({0, 1}), int(SightTerrain::kNone));
    QCOMPARE(t.top({5, 5}), int(SightTerrain::kNone));
    // The wall stands on the higher hex; either hex names the same edge.
    QCOMPARE(t.edge_top({1, 1}, South), 250);
    QCOMPARE(t.edge_top({1, 2}, North), 250);
    // The crest on the border takes the hex on the map.
    QCOMPARE(t.edge_top({1, 1}, North), 200);
    QCOMPARE(t.edge_top({1, 0}, South), 200);
    QCOMPARE(t.edge_top({3, 3}, North), int(SightTerrain::kNone));
    QCOMPARE(t.edge_top({2, 2}, SouthEast), int(SightTerrain::kNone));
    QCOMPARE(t.edge_top({2, 2}, North), int(SightTerrain::kNone));
    // Between two cells off the map nothing stands.
    QCOMPARE(t.edge_top({0, 0}, South), int(SightTerrain::kNone));
    QVERIFY(t.has_edge_top(t.cell_index({1, 2}), North));
    QVERIFY(!t.has_edge_top(t.cell_index({1, 2}), South));
}

// Random edits of levels, grounds, features and hexsides, each followed by update() of
// the hexes the edit names (both hexes of an edge, as the editor announces them): the
// terrain is always the one made afresh from the map, its blocks included.
void TestSightTerrain::updatesEqualANewTerrain() {
    const Tileset tiles = terrain_tiles();
    std::mt19937 random(9);
    HexMap map = flat_map(37, 29);
    SightTerrain kept(map, tiles);
    // A level raised under a wall changes the edge's top, which counts in the blocks of
    // the hex across it too: 0308's centre reaches the second row of blocks, 0307's does
    // not.
    map.hexsides().set({3, 7}, South, 0);
    kept.update(map, tiles, {3, 7});
    kept.update(map, tiles, {3, 8});
    map.at(3, 7).level = kLevelZero + 5;
    kept.update(map, tiles, {3, 7});
    QVERIFY(kept == SightTerrain(map, tiles));
    std::uniform_int_distribution<int> col(1, map.map_width());
    std::uniform_int_distribution<int> row(1, map.map_height());
    std::uniform_int_distribution<int> die(0, 5);
    for (int i = 0; i < 400; ++i) {
        const HexCoord hex{col(random), row(random)};
        hexcell& cell = map.at(hex);
        std::vector<HexCoord> changed{hex};
        switch (die(random)) {
        case 0:
        case 1:
            cell.level = std::uint8_t(int(kLevelZero) + die(random) - 2);
            break;
        case 2:
            cell.feature = die(random) < 3 ? std::uint8_t(die(random) % 3) : kNoFeature;
            break;
        case 3:
            cell.ground = std::uint8_t(die(random) % 2);
            break;
        default: {
            const int side = 1 + die(random);
            map.hexsides().set(hex, side,
                               die(random) < 3 ? std::uint8_t(die(random) % 3) : kNoHexside);
            const HexCoord other = neighbour(hex.col, hex.row, side);
            if (map.contains(other))
                changed.push_back(other);
        }
        }
        // One hex at a time, or all the hexes of an edit at once.
        if (i % 2 == 0) {
            for (const HexCoord& h : changed)
                kept.update(map, tiles, h);
        } else {
            kept.update(map, tiles, changed);
        }
        if (i % 40 == 39)
            QVERIFY(kept == SightTerrain(map, tiles));
    }
    QVERIFY(kept == SightTerrain(map, tiles));
}

QTEST_GUILESS_MAIN(TestSightTerrain)
#include "test_sightterrain.moc"
