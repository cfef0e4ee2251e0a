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

void click(QORvars& s, HexCoord hex, MouseButton button = MouseButton::Left) {
    Command_Hex(s, hex.col, hex.row, button, {});
}

void clickAll(QORvars& s, const Clicks& hexes) {
    for (HexCoord hex : hexes)
        click(s, hex);
}

Flags sorted(Flags flags) {
    std::sort(flags.begin(), flags.end());
    return flags;
}

/// Editor state with a blank map and Roads just chosen from the tool box.
QORvars roadsOn(int width, int height, int tool = Roads) {
    QORvars s;
    s.tiles = makeEditTileset(1, 1, 10, 2);
    s.hexmap = blankMap(width, height);
    choose_toolbox_tool(s, tool);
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
        QORvars s = roadsOn(width, height, tool);
        clickAll(s, clicks);
        QCOMPARE(roadFlags(s.hexmap), sorted(expected));
        QCOMPARE(int(s.road_step), int(clicks.size()));
        QCOMPARE(int(s.last_road_column), clicks.back().col);
        QCOMPARE(int(s.last_road_row), clicks.back().row);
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
        QORvars s = roadsOn(6, 6);
        for (const RoadFlag& f : preset)
            s.hexmap.at(f.col, f.row).road(f.set, f.side) = true;
        clickAll(s, clicks);
        QCOMPARE(roadFlags(s.hexmap), sorted(expected));
    }

    // A road and a river along the same border live in their own road sets.
    void roadAndRiverAreIndependent() {
        QORvars s = roadsOn(6, 6, Rivers);
        clickAll(s, {{2, 2}, {2, 3}});
        choose_toolbox_tool(s, Roads);
        clickAll(s, {{2, 2}, {2, 3}});
        QCOMPARE(roadFlags(s.hexmap),
                 sorted({{2, 2, 1, 4}, {2, 3, 1, 1}, {2, 2, 2, 4}, {2, 3, 2, 1}}));
        click(s, {2, 2}); // removes the road only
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
        QORvars s = roadsOn(6, 6);
        click(s, {3, 3});
        switch (between) {
        case 0:
            choose_toolbox_tool(s, Roads);
            break;
        case 1:
            choose_toolbox_tool(s, Rivers);
            break;
        case 2:
            QVERIFY(choose_menu_tool(s, TileMenu::Road, 3));
            break;
        case 3:
            choose_toolbar_tool(s, RaiseGround);
            click(s, {5, 5}); // a raise is no road click
            QVERIFY(choose_menu_tool(s, TileMenu::Road, 1));
            break;
        }
        click(s, {3, 4});
        QCOMPARE(roadFlags(s.hexmap), sorted(expected));
        QCOMPARE(int(s.last_road_column), 3);
        QCOMPARE(int(s.last_road_row), 4);
    }

    // 300 clicks snaking through a 30 by 10 map, down one column and up the next: every
    // pair of successive hexes is linked and nothing else.
    void longStroke() {
        QORvars s = roadsOn(30, 10);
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
        clickAll(s, path);
        QCOMPARE(int(s.road_step), 255); // holds at 255
        QCOMPARE(roadFlags(s.hexmap).size(), std::size_t(2 * 299));
        QCOMPARE(roadFlags(s.hexmap), sorted(expected));
    }

    void roadStepHoldsAt255() {
        QORvars s = roadsOn(4, 4);
        s.road_step = 254;
        s.last_road_column = 2;
        s.last_road_row = 2;
        click(s, {2, 3});
        QCOMPARE(int(s.road_step), 255);
        click(s, {2, 2});
        QCOMPARE(int(s.road_step), 255);
        // Still linking: the second click removed the link of the first.
        QCOMPARE(roadFlags(s.hexmap), Flags{});
    }

    // At the map's edge the missing neighbours stay blank copies that are never written
    // back; the neighbours on the map get only the one linked flag.
    void mapEdgeWritesNothingOffTheMap() {
        QORvars s = roadsOn(3, 3);
        const HexMap before = s.hexmap;
        clickAll(s, {{1, 2}, {1, 1}});
        QCOMPARE(roadFlags(s.hexmap), sorted({{1, 1, 2, 4}, {1, 2, 2, 1}}));
        // (1, 1): sides 1, 5 and 6 and the upper right (2, 0) are off the map.
        const hexcell blank = off_map_cell();
        for (int side : {1, 2, 5, 6}) {
            hexcell copy = s.neighbour_cells[std::size_t(side)];
            copy.zone[0] = blank.zone[0];
            QCOMPARE(copy, blank);
        }
        QCOMPARE(s.neighbour_cells[0], s.neighbour_cells[6]);
        QCOMPARE(s.neighbour_cells[7], s.neighbour_cells[1]);
        QVERIFY(s.neighbour_cells[4].road(2, 1)); // the copy of (1, 2), as written back
        QCOMPARE(s.neighbour_cells[3], s.hexmap.at(2, 1));
        QCOMPARE(s.hexmap.at(2, 1), before.at(2, 1));
    }

    // The road-drawing state outlives the map: the first click in a new map links with
    // the column and row last clicked in the old one when they are neighbours.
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
        QORvars s = roadsOn(10, 10);
        clickAll(s, {{oldLast.col, oldLast.row - 1}, oldLast});
        QCOMPARE(roadFlags(s.hexmap).size(), std::size_t(2));

        s.hexmap = blankMap(newSize, newSize); // a new or opened map
        click(s, clicked);
        QCOMPARE(roadFlags(s.hexmap), sorted(expected));
        QCOMPARE(int(s.last_road_column), clicked.col);
        QCOMPARE(int(s.last_road_row), clicked.row);
    }

    // The lower-level operations keep their contracts on their own.
    void calculateRoadsUsesTheGivenCopies() {
        QORvars s;
        s.hexmap = blankMap(5, 5);
        s.last_road_column = 2;
        s.last_road_row = 2;
        s.neighbour_cells = check_Sides(s.hexmap, 3, 3); // (2, 2) across side 6 of (3, 3)
        calculate_roads(s, 3, 3, 7);
        QVERIFY(s.hexmap.at(3, 3).road(7, 6));
        QVERIFY(s.neighbour_cells[6].road(7, 3));
        QVERIFY(!s.hexmap.at(2, 2).road(7, 3)); // a copy until written back
        update_sides(s.hexmap, 3, 3, s.neighbour_cells);
        QCOMPARE(roadFlags(s.hexmap), sorted({{2, 2, 7, 3}, {3, 3, 7, 6}}));

        // A road set outside 1..10 writes nothing.
        const HexMap before = s.hexmap;
        calculate_roads(s, 3, 3, 0);
        calculate_roads(s, 3, 3, 11);
        road_step(s, 3, 3, 11);
        QVERIFY(s.hexmap == before);
    }
};

QTEST_GUILESS_MAIN(TestRoads)
#include "test_roads.moc"
