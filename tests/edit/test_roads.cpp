// SPDX-License-Identifier: MIT
#include "edit/hexcommand.h"
#include "edit/roads.h"
#include "edit/tools.h"
#include "model/hexcell.h"
#include "model/neighbourcells.h"
#include "support/edittileset.h"

#include <QTest>

#include <algorithm>

using namespace qor;
using namespace qor::test;

using Flags = std::vector<RoadFlag>;
using Clicks = std::vector<HexCoord>;
Q_DECLARE_METATYPE(Flags)
Q_DECLARE_METATYPE(Clicks)
Q_DECLARE_METATYPE(qor::HexCoord)

namespace {

Flags sorted(Flags flags) {
    std::sort(flags.begin(), flags.end());
    return flags;
}

/// What road clicks work on: a map, the road line being drawn and the current tool.
struct RoadDrawing {
    Tileset tiles = makeEditTileset(1, 1, 10, 2);
    HexMap hexmap;
    RoadLine road;
    ToolChoice tool;

    /// Chooses tool box tool n; Roads and Rivers from the tool box start a new line.
    void chooseToolBoxTool(int n) {
        tool = *toolbox_tool(n);
        if (n == Roads || n == Rivers)
            road = RoadLine{};
    }
    void click(HexCoord hex, MouseButton button = MouseButton::Left) {
        Command_Hex(hexmap, road, tool, hex.col, hex.row, button);
    }
    void clickAll(const Clicks& hexes) {
        for (HexCoord hex : hexes)
            click(hex);
    }
};

/// A blank map with Roads (or `tool`) just chosen from the tool box.
RoadDrawing roadsOn(int width, int height, int tool = Roads) {
    RoadDrawing s;
    s.hexmap = blankMap(width, height);
    s.chooseToolBoxTool(tool);
    return s;
}

} // namespace

class TestRoads : public QObject {
    Q_OBJECT

private slots:
    // Strokes of clicks from a freshly chosen road tool, on a blank map.
    void strokes_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("tool");
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<Flags>("expected");
        const int R = Roads;
        const int V = Rivers;
        QTest::newRow("first click records only") << 6 << 6 << R << Clicks{{3, 3}} << Flags{};
        QTest::newRow("A-B links both ways")
            << 6 << 6 << R << Clicks{{3, 3}, {3, 4}} << Flags{{3, 3, 2, 4}, {3, 4, 2, 1}};
        QTest::newRow("rivers use road set 1")
            << 6 << 6 << V << Clicks{{3, 3}, {3, 4}} << Flags{{3, 3, 1, 4}, {3, 4, 1, 1}};
        QTest::newRow("A-B-A removes the link")
            << 6 << 6 << R << Clicks{{3, 3}, {3, 4}, {3, 3}} << Flags{};
        QTest::newRow("A-B-A-B links again")
            << 6 << 6 << R << Clicks{{3, 3}, {3, 4}, {3, 3}, {3, 4}}
            << Flags{{3, 3, 2, 4}, {3, 4, 2, 1}};
        QTest::newRow("same hex twice") << 6 << 6 << R << Clicks{{3, 3}, {3, 3}} << Flags{};
        QTest::newRow("same hex after a link")
            << 6 << 6 << R << Clicks{{3, 3}, {3, 4}, {3, 4}} << Flags{{3, 3, 2, 4}, {3, 4, 2, 1}};
        QTest::newRow("non-neighbour, then link from the new hex")
            << 6 << 6 << R << Clicks{{1, 1}, {3, 3}, {4, 3}} << Flags{{3, 3, 2, 3}, {4, 3, 2, 6}};
        QTest::newRow("two columns apart") << 6 << 6 << R << Clicks{{2, 3}, {4, 3}} << Flags{};
        QTest::newRow("three in a line")
            << 6 << 6 << R << Clicks{{3, 2}, {3, 3}, {3, 4}}
            << Flags{{3, 2, 2, 4}, {3, 3, 2, 1}, {3, 3, 2, 4}, {3, 4, 2, 1}};
        QTest::newRow("three in a slanted line")
            << 6 << 6 << R << Clicks{{1, 2}, {2, 2}, {3, 3}}
            << Flags{{1, 2, 2, 3}, {2, 2, 2, 6}, {2, 2, 2, 3}, {3, 3, 2, 6}};
        // (4, 5) is an even column: (5, 5) lies across its side 2.
        QTest::newRow("parity: (4,5) after (5,5)")
            << 6 << 6 << R << Clicks{{5, 5}, {4, 5}} << Flags{{4, 5, 2, 2}, {5, 5, 2, 5}};
        // (3, 5) is an odd column: (4, 5) lies across its side 3.
        QTest::newRow("parity: (3,5) after (4,5)")
            << 6 << 6 << R << Clicks{{4, 5}, {3, 5}} << Flags{{3, 5, 2, 3}, {4, 5, 2, 6}};
        QTest::newRow("parity: odd to the upper right")
            << 6 << 6 << R << Clicks{{4, 4}, {3, 5}} << Flags{{3, 5, 2, 2}, {4, 4, 2, 5}};
        QTest::newRow("parity: even to the lower left")
            << 6 << 6 << R << Clicks{{3, 5}, {4, 4}} << Flags{{3, 5, 2, 2}, {4, 4, 2, 5}};
        QTest::newRow("parity: odd, row above on the left")
            << 6 << 6 << R << Clicks{{2, 2}, {3, 3}} << Flags{{2, 2, 2, 3}, {3, 3, 2, 6}};
        QTest::newRow("parity: (3,4) is no neighbour of (4,5)")
            << 6 << 6 << R << Clicks{{4, 5}, {3, 4}} << Flags{};
        QTest::newRow("map corner") << 6 << 6 << R << Clicks{{1, 1}, {2, 1}, {1, 1}, {1, 2}}
                                    << Flags{{1, 1, 2, 4}, {1, 2, 2, 1}};
        QTest::newRow("far corner, even column")
            << 6 << 6 << R << Clicks{{6, 6}, {5, 6}} << Flags{{5, 6, 2, 3}, {6, 6, 2, 6}};
        QTest::newRow("column 255")
            << 255 << 2 << R << Clicks{{254, 1}, {255, 1}} << Flags{{254, 1, 2, 2}, {255, 1, 2, 5}};
    }
    void strokes() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, tool);
        QFETCH(Clicks, clicks);
        QFETCH(Flags, expected);
        RoadDrawing s = roadsOn(width, height, tool);
        s.clickAll(clicks);
        QCOMPARE(roadFlags(s.hexmap), sorted(expected));
        QCOMPARE(int(s.road.road_step), int(clicks.size()));
        QCOMPARE(int(s.road.last_road_column), clicks.back().col);
        QCOMPARE(int(s.road.last_road_row), clicks.back().row);
        // Roads never touch anything but road flags.
        for (int c = 1; c <= width; ++c)
            for (int r = 1; r <= height; ++r) {
                hexcell h = s.hexmap.at(c, r);
                std::fill(&h.road_side[0][0], &h.road_side[0][0] + kRoadSets * kSides, false);
                QCOMPARE(h, blankMap(1, 1).at(1, 1));
            }
    }

    // A link with only one of its two flags set (from an edited file): clicking from the
    // flagged hex to the other makes it whole, clicking the other way removes it.
    void oneSidedLinks_data() {
        QTest::addColumn<Flags>("preset");
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<Flags>("expected");
        // (3, 3) and (3, 4): side 4 of the upper, side 1 of the lower.
        QTest::newRow("upper flagged, upper then lower")
            << Flags{{3, 3, 2, 4}} << Clicks{{3, 3}, {3, 4}} << Flags{{3, 3, 2, 4}, {3, 4, 2, 1}};
        QTest::newRow("upper flagged, lower then upper")
            << Flags{{3, 3, 2, 4}} << Clicks{{3, 4}, {3, 3}} << Flags{};
        QTest::newRow("lower flagged, lower then upper")
            << Flags{{3, 4, 2, 1}} << Clicks{{3, 4}, {3, 3}} << Flags{{3, 3, 2, 4}, {3, 4, 2, 1}};
        QTest::newRow("lower flagged, upper then lower")
            << Flags{{3, 4, 2, 1}} << Clicks{{3, 3}, {3, 4}} << Flags{};
        QTest::newRow("other road set untouched")
            << Flags{{3, 3, 1, 4}} << Clicks{{3, 3}, {3, 4}}
            << Flags{{3, 3, 1, 4}, {3, 3, 2, 4}, {3, 4, 2, 1}};
        QTest::newRow("other sides untouched")
            << Flags{{3, 3, 2, 1}, {3, 4, 2, 3}} << Clicks{{3, 3}, {3, 4}}
            << Flags{{3, 3, 2, 1}, {3, 3, 2, 4}, {3, 4, 2, 1}, {3, 4, 2, 3}};
    }
    void oneSidedLinks() {
        QFETCH(Flags, preset);
        QFETCH(Clicks, clicks);
        QFETCH(Flags, expected);
        RoadDrawing s = roadsOn(6, 6);
        for (const RoadFlag& f : preset)
            s.hexmap.at(f.col, f.row).road(f.set, f.side) = true;
        s.clickAll(clicks);
        QCOMPARE(roadFlags(s.hexmap), sorted(expected));
    }

    // A road and a river along the same border live in their own road sets.
    void roadAndRiverAreIndependent() {
        RoadDrawing s = roadsOn(6, 6, Rivers);
        s.clickAll({{2, 2}, {2, 3}});
        s.chooseToolBoxTool(Roads);
        s.clickAll({{2, 2}, {2, 3}});
        QCOMPARE(roadFlags(s.hexmap),
                 sorted({{2, 2, 1, 4}, {2, 3, 1, 1}, {2, 2, 2, 4}, {2, 3, 2, 1}}));
        s.click({2, 2}); // removes the road only
        QCOMPARE(roadFlags(s.hexmap), sorted({{2, 2, 1, 4}, {2, 3, 1, 1}}));
    }

    // Choosing Roads or Rivers starts a new stroke; choosing a road set from the Road
    // menu, or any other tool, does not.
    void strokeStartsOnlyWithRoadsOrRivers_data() {
        // 0 Roads, 1 Rivers, 2 Road menu set 4, 3 a raise click, then Road menu set 2
        QTest::addColumn<int>("between");
        QTest::addColumn<Flags>("expected");
        QTest::newRow("Roads again") << 0 << Flags{};
        QTest::newRow("Rivers") << 1 << Flags{};
        QTest::newRow("road menu") << 2 << Flags{{3, 3, 4, 4}, {3, 4, 4, 1}};
        QTest::newRow("raise, then road menu") << 3 << Flags{{3, 3, 2, 4}, {3, 4, 2, 1}};
    }
    void strokeStartsOnlyWithRoadsOrRivers() {
        QFETCH(int, between);
        QFETCH(Flags, expected);
        RoadDrawing s = roadsOn(6, 6);
        s.click({3, 3});
        switch (between) {
        case 0:
            s.chooseToolBoxTool(Roads);
            break;
        case 1:
            s.chooseToolBoxTool(Rivers);
            break;
        case 2:
            QVERIFY(menu_tool(s.tiles, TileMenu::Road, 3));
            s.tool = *menu_tool(s.tiles, TileMenu::Road, 3);
            break;
        case 3:
            s.tool = *toolbar_tool(RaiseGround);
            s.click({5, 5}); // a raise is no road click
            QVERIFY(menu_tool(s.tiles, TileMenu::Road, 1));
            s.tool = *menu_tool(s.tiles, TileMenu::Road, 1);
            break;
        }
        s.click({3, 4});
        QCOMPARE(roadFlags(s.hexmap), sorted(expected));
        QCOMPARE(int(s.road.last_road_column), 3);
        QCOMPARE(int(s.road.last_road_row), 4);
    }

    // 300 clicks snaking through a 30 by 10 map, down one column and up the next: every
    // pair of successive hexes is linked and nothing else.
    void longStroke() {
        RoadDrawing s = roadsOn(30, 10);
        Clicks path;
        Flags expected;
        for (int c = 1; c <= 30; ++c) {
            const bool down = c % 2 == 1;
            for (int i = 0; i < 10; ++i) {
                const HexCoord hex{c, down ? 1 + i : 10 - i};
                if (!path.empty()) {
                    const HexCoord prev = path.back();
                    if (prev.col == c) {
                        // Within a column: side 4 is the lower border, side 1 the upper.
                        const bool wentDown = hex.row > prev.row;
                        expected.push_back({hex.col, hex.row, 2, wentDown ? 1 : 4});
                        expected.push_back({prev.col, prev.row, 2, wentDown ? 4 : 1});
                    } else if (down) {
                        // From the top of an even column to the top of the odd one on its
                        // right: the odd column sits higher, so the even hex's upper right.
                        expected.push_back({hex.col, hex.row, 2, 5});
                        expected.push_back({prev.col, prev.row, 2, 2});
                    } else {
                        // From the bottom of an odd column to the bottom of the even one
                        // on its right, which sits lower: the odd hex's lower right.
                        expected.push_back({hex.col, hex.row, 2, 6});
                        expected.push_back({prev.col, prev.row, 2, 3});
                    }
                }
                path.push_back(hex);
            }
        }
        QCOMPARE(path.size(), std::size_t(300));
        s.clickAll(path);
        QCOMPARE(int(s.road.road_step), 255); // holds at 255
        QCOMPARE(roadFlags(s.hexmap).size(), std::size_t(2 * 299));
        QCOMPARE(roadFlags(s.hexmap), sorted(expected));
    }

    void roadStepHoldsAt255() {
        RoadDrawing s = roadsOn(4, 4);
        s.road.road_step = 254;
        s.road.last_road_column = 2;
        s.road.last_road_row = 2;
        s.click({2, 3});
        QCOMPARE(int(s.road.road_step), 255);
        s.click({2, 2});
        QCOMPARE(int(s.road.road_step), 255);
        // Still linking: the second click removed the link of the first.
        QCOMPARE(roadFlags(s.hexmap), Flags{});
    }

    // At the map's edge the missing neighbours stay blank copies that are never written
    // back; the neighbours on the map get only the one linked flag.
    void mapEdgeWritesNothingOffTheMap() {
        RoadDrawing s = roadsOn(3, 3);
        const HexMap before = s.hexmap;
        s.clickAll({{1, 2}, {1, 1}});
        QCOMPARE(roadFlags(s.hexmap), sorted({{1, 1, 2, 4}, {1, 2, 2, 1}}));
        // The working copies a click on (1, 1) gathers, as they stand after the link:
        // sides 1, 5 and 6 and the upper right (2, 0) are off the map.
        const NeighbourCells copies = check_Sides(s.hexmap, 1, 1);
        const hexcell blank = off_map_cell();
        for (int side : {1, 2, 5, 6}) {
            hexcell copy = copies[std::size_t(side)];
            copy.zone[0] = blank.zone[0];
            QCOMPARE(copy, blank);
        }
        QCOMPARE(copies[0], copies[6]);
        QCOMPARE(copies[7], copies[1]);
        QVERIFY(copies[4].road(2, 1)); // the copy of (1, 2), as written back
        QCOMPARE(copies[3], s.hexmap.at(2, 1));
        QCOMPARE(s.hexmap.at(2, 1), before.at(2, 1));
    }

    // The road-drawing state outlives the map: the first click in a new map links with
    // the column and row last clicked in the old one when they are neighbours. (The
    // road line is the hex command's to keep; here it is carried over to the new map.)
    void stateSurvivesNewMap_data() {
        QTest::addColumn<HexCoord>("oldLast");
        QTest::addColumn<int>("newSize");
        QTest::addColumn<HexCoord>("clicked");
        QTest::addColumn<Flags>("expected");
        QTest::newRow("neighbour on the new map")
            << HexCoord{3, 3} << 5 << HexCoord{3, 4} << Flags{{3, 3, 2, 4}, {3, 4, 2, 1}};
        QTest::newRow("not a neighbour") << HexCoord{3, 3} << 5 << HexCoord{5, 5} << Flags{};
        // (6, 5) lies across side 3 of (5, 5) but outside a 5 by 5 map.
        QTest::newRow("old last hex off the new map")
            << HexCoord{6, 5} << 5 << HexCoord{5, 5} << Flags{{5, 5, 2, 3}};
        QTest::newRow("old last hex below the new map")
            << HexCoord{2, 4} << 3 << HexCoord{2, 3} << Flags{{2, 3, 2, 4}};
    }
    void stateSurvivesNewMap() {
        QFETCH(HexCoord, oldLast);
        QFETCH(int, newSize);
        QFETCH(HexCoord, clicked);
        QFETCH(Flags, expected);
        RoadDrawing s = roadsOn(10, 10);
        s.clickAll({{oldLast.col, oldLast.row - 1}, oldLast});
        QCOMPARE(roadFlags(s.hexmap).size(), std::size_t(2));

        s.hexmap = blankMap(newSize, newSize); // a new or opened map
        s.click(clicked);
        QCOMPARE(roadFlags(s.hexmap), sorted(expected));
        QCOMPARE(int(s.road.last_road_column), clicked.col);
        QCOMPARE(int(s.road.last_road_row), clicked.row);
    }

    // The lower-level operations keep their contracts on their own.
    void calculateRoadsUsesTheGivenCopies() {
        HexMap map = blankMap(5, 5);
        RoadLine road;
        road.last_road_column = 2;
        road.last_road_row = 2;
        NeighbourCells copies = check_Sides(map, 3, 3); // (2, 2) across side 6 of (3, 3)
        calculate_roads(map, road, copies, 3, 3, 7);
        QVERIFY(map.at(3, 3).road(7, 6));
        QVERIFY(copies[6].road(7, 3));
        QVERIFY(!map.at(2, 2).road(7, 3)); // a copy until written back
        update_sides(map, 3, 3, copies);
        QCOMPARE(roadFlags(map), sorted({{2, 2, 7, 3}, {3, 3, 7, 6}}));

        // A road set outside 1..10 writes nothing.
        const HexMap before = map;
        const NeighbourCells copies_before = copies;
        calculate_roads(map, road, copies, 3, 3, 0);
        calculate_roads(map, road, copies, 3, 3, 11);
        road_step(map, road, 3, 3, 11);
        QVERIFY(map == before);
        QVERIFY(copies == copies_before);
        QCOMPARE(road, (RoadLine{0, 2, 2}));
    }
};

QTEST_GUILESS_MAIN(TestRoads)
#include "test_roads.moc"
