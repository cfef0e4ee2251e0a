// SPDX-License-Identifier: MIT
#include "edit/hexcommand.h"
#include "edit/hexstroke.h"
#include "edit/mapdocument.h"
#include "edit/tools.h"
#include "model/hexcell.h"
#include "support/edittileset.h"

#include <QTest>

#include <algorithm>

using namespace qor;
using namespace qor::test;

Q_DECLARE_METATYPE(qor::MouseButton)
Q_DECLARE_METATYPE(std::vector<qor::HexCoord>)

namespace {

/// A document holding `map`, saved, with no road line and no tileset.
void open(MapDocument& doc, HexMap map) {
    doc.openMap(std::move(map), QString(), QString());
}

/// One click with `tool` as the editor makes it: the press that begins a stroke runs the
/// hex command on the document's map and road line. Returns the hexes the document
/// asked to redraw as a click draws them, in order.
std::vector<HexCoord> click(MapDocument& doc, ToolChoice tool, int col, int row,
                            MouseButton button) {
    std::vector<HexCoord> drawn;
    int calls = 0;
    const auto watch = QObject::connect(&doc, &MapDocument::hexesChanged,
                                        [&](const std::vector<HexCoord>& hexes, HexRedraw how) {
                                            if (how == HexRedraw::AsClicked) {
                                                drawn = hexes;
                                                ++calls;
                                            }
                                        });
    HexStroke(doc, tool, button).press({col, row});
    QObject::disconnect(watch);
    if (calls != 1)
        qWarning("redraw called %d times", calls);
    return drawn;
}

ToolChoice tool(int mode, int index = 0) {
    return {std::uint8_t(mode), std::uint8_t(index)};
}

/// Zone flags as a bit mask, bit k for zone[k].
int zoneMask(const hexcell& h) {
    int mask = 0;
    for (int k = 0; k < kZoneFlags; ++k)
        if (h.zone[k])
            mask |= 1 << k;
    return mask;
}

} // namespace

class TestHexCommand : public QObject {
    Q_OBJECT

private slots:
    // What each tool does with each button to a hex at level 101 (+1) without a tag,
    // with heavy buildings (feature 5), ground 1 and no zones, with tool_index 3. For
    // road tools the previous road click was on the hex above, so a click links the two.
    void effectOfButtonByTool_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<MouseButton>("button");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("tag");
        QTest::addColumn<int>("feature");
        QTest::addColumn<int>("ground");
        QTest::addColumn<int>("zones");   // bit k: zone[k] set
        QTest::addColumn<int>("roadSet"); // road set linked to the hex above; 0 none

        const auto L = MouseButton::Left;
        const auto R = MouseButton::Right;
        const auto M = MouseButton::Middle;
        struct Row {
            int tool;
            MouseButton button;
            int level;
            bool tag;
            int feature;
            int ground;
            int zones;
            int roadSet;
        };
        const Row rows[] = {
            // Raise / lower: the tag follows the new level; the middle button does nothing.
            {1, L, 102, true, 5, 1, 0, 0},
            {1, R, 100, false, 5, 1, 0, 0},
            {1, M, 101, false, 5, 1, 0, 0},
            {2, L, 100, false, 5, 1, 0, 0},
            {2, R, 102, true, 5, 1, 0, 0},
            {2, M, 101, false, 5, 1, 0, 0},
            // Fixed features: any button but the right one places the code, right removes.
            {3, L, 101, false, 1, 1, 0, 0},
            {3, R, 101, false, 255, 1, 0, 0},
            {3, M, 101, false, 1, 1, 0, 0},
            {4, L, 101, false, 2, 1, 0, 0},
            {4, R, 101, false, 255, 1, 0, 0},
            {4, M, 101, false, 2, 1, 0, 0},
            {5, L, 101, false, 0, 1, 0, 0},
            {5, R, 101, false, 255, 1, 0, 0},
            {5, M, 101, false, 0, 1, 0, 0},
            {9, L, 101, false, 3, 1, 0, 0},
            {9, R, 101, false, 255, 1, 0, 0},
            {9, M, 101, false, 3, 1, 0, 0},
            {10, L, 101, false, 4, 1, 0, 0},
            {10, R, 101, false, 255, 1, 0, 0},
            {10, M, 101, false, 4, 1, 0, 0},
            {11, L, 101, false, 5, 1, 0, 0},
            {11, R, 101, false, 255, 1, 0, 0},
            {11, M, 101, false, 5, 1, 0, 0},
            {12, L, 101, false, 6, 1, 0, 0},
            {12, R, 101, false, 255, 1, 0, 0},
            {12, M, 101, false, 6, 1, 0, 0},
            // Concrete toggles zone 1 with any button.
            {6, L, 101, false, 5, 1, 1 << 1, 0},
            {6, R, 101, false, 5, 1, 1 << 1, 0},
            {6, M, 101, false, 5, 1, 1 << 1, 0},
            // Roads draw in road set 2, rivers in road set 1, with any button.
            {7, L, 101, false, 5, 1, 0, 2},
            {7, R, 101, false, 5, 1, 0, 2},
            {7, M, 101, false, 5, 1, 0, 2},
            {8, L, 101, false, 5, 1, 0, 1},
            {8, R, 101, false, 5, 1, 0, 1},
            {8, M, 101, false, 5, 1, 0, 1},
            // Clear removes the feature with any button.
            {13, L, 101, false, 255, 1, 0, 0},
            {13, R, 101, false, 255, 1, 0, 0},
            {13, M, 101, false, 255, 1, 0, 0},
            // The tag toggle ignores the level.
            {14, L, 101, true, 5, 1, 0, 0},
            {14, R, 101, true, 5, 1, 0, 0},
            {14, M, 101, true, 5, 1, 0, 0},
            // Zone from the menu: zone[tool_index + 1].
            {15, L, 101, false, 5, 1, 1 << 4, 0},
            {15, R, 101, false, 5, 1, 1 << 4, 0},
            {15, M, 101, false, 5, 1, 1 << 4, 0},
            // Road set from the menu: road set tool_index + 1.
            {16, L, 101, false, 5, 1, 0, 4},
            {16, R, 101, false, 5, 1, 0, 4},
            {16, M, 101, false, 5, 1, 0, 4},
            // Feature from the menu: feature tool_index, the right button removes.
            {17, L, 101, false, 3, 1, 0, 0},
            {17, R, 101, false, 255, 1, 0, 0},
            {17, M, 101, false, 3, 1, 0, 0},
            // Ground from the menu with any button.
            {18, L, 101, false, 5, 3, 0, 0},
            {18, R, 101, false, 5, 3, 0, 0},
            {18, M, 101, false, 5, 3, 0, 0},
        };
        const char* names[] = {"left", "right", "middle"};
        for (const Row& r : rows)
            QTest::addRow("tool %d %s", r.tool, names[int(r.button)])
                << r.tool << r.button << r.level << r.tag << r.feature << r.ground << r.zones
                << r.roadSet;
    }
    void effectOfButtonByTool() {
        QFETCH(int, tool);
        QFETCH(MouseButton, button);
        QFETCH(int, level);
        QFETCH(bool, tag);
        QFETCH(int, feature);
        QFETCH(int, ground);
        QFETCH(int, zones);
        QFETCH(int, roadSet);

        // No tileset is loaded: the fixed codes do not depend on one.
        MapDocument doc;
        open(doc, blankMap(5, 5));
        hexcell& h = doc.mutableMap().at(3, 3);
        h.level = 101;
        h.feature = 5;
        h.ground = 1;
        const ToolChoice chosen = ::tool(tool, 3);
        doc.setRoadLine({1, 3, 2});
        const HexMap before = doc.map();

        const std::vector<HexCoord> drawn = click(doc, chosen, 3, 3, button);

        const HexMap& map = doc.map();
        const hexcell& after = map.at(3, 3);
        QCOMPARE(int(after.level), level);
        QCOMPARE(after.level_tag, tag);
        QCOMPARE(int(after.feature), feature);
        QCOMPARE(int(after.ground), ground);
        QCOMPARE(zoneMask(after), zones);
        // Saved is the history's clean state: a click that changed the map left a step.
        QCOMPARE(doc.isModified(), map != before);
        QCOMPARE(drawn.size(), std::size_t(7));
        QCOMPARE(drawn.front(), (HexCoord{3, 3}));

        std::vector<RoadFlag> expectedFlags;
        const RoadLine& road = doc.roadLine();
        if (roadSet != 0) {
            // (3, 2) is across side 1 of (3, 3).
            expectedFlags = {{3, 2, roadSet, 4}, {3, 3, roadSet, 1}};
            QCOMPARE(int(road.road_step), 2);
            QCOMPARE(int(road.last_road_column), 3);
            QCOMPARE(int(road.last_road_row), 3);
        } else {
            QCOMPARE(int(road.road_step), 1);
            QCOMPARE(int(road.last_road_column), 3);
            QCOMPARE(int(road.last_road_row), 2);
        }
        QCOMPARE(roadFlags(map), expectedFlags);

        // No hex but the clicked one changes, apart from the linked road flag.
        for (int c = 1; c <= 5; ++c)
            for (int r = 1; r <= 5; ++r) {
                if (c == 3 && (r == 3 || r == 2))
                    continue;
                QCOMPARE(map.at(c, r), before.at(c, r));
            }
    }

    // The hex command itself, on a map and a road line without a document: the same
    // change as the click above, for the rows that draw roads and the plain ones.
    void commandOnMapAndRoadLine() {
        for (const auto& [mode, flags] :
             {std::pair{int(Roads), std::vector<RoadFlag>{{3, 2, 2, 4}, {3, 3, 2, 1}}},
              std::pair{int(LightWoods), std::vector<RoadFlag>{}}}) {
            HexMap map = blankMap(5, 5);
            RoadLine road{1, 3, 2};
            Command_Hex(map, road, tool(mode), 3, 3, MouseButton::Left);
            QCOMPARE(roadFlags(map), flags);
            QCOMPARE(road, flags.empty() ? (RoadLine{1, 3, 2}) : (RoadLine{2, 3, 3}));
            QCOMPARE(int(map.at(3, 3).feature), flags.empty() ? 1 : int(kNoFeature));
        }
    }

    void levelAndTag_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<MouseButton>("button");
        QTest::addColumn<int>("startLevel");
        QTest::addColumn<bool>("startTag");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("tag");
        const auto L = MouseButton::Left;
        const auto R = MouseButton::Right;
        const auto M = MouseButton::Middle;
        QTest::newRow("raise at 150 stays 150, tag on") << 1 << L << 150 << false << 150 << true;
        QTest::newRow("lower at 50 stays 50, tag on") << 1 << R << 50 << false << 50 << true;
        QTest::newRow("tool 2 right at 150") << 2 << R << 150 << false << 150 << true;
        QTest::newRow("tool 2 left at 50") << 2 << L << 50 << false << 50 << true;
        QTest::newRow("99 to 100 turns the tag off") << 1 << L << 99 << true << 100 << false;
        QTest::newRow("100 to 101 turns the tag on") << 1 << L << 100 << false << 101 << true;
        QTest::newRow("101 to 100 turns the tag off") << 1 << R << 101 << true << 100 << false;
        QTest::newRow("100 to 99 turns the tag on") << 2 << L << 100 << false << 99 << true;
        QTest::newRow("middle keeps level and tag") << 1 << M << 120 << false << 120 << false;
        QTest::newRow("middle tool 2 keeps the tag") << 2 << M << 80 << true << 80 << true;
        // Stored levels outside the range (read from a file) are pulled in by any click;
        // the clamp leaves the tag as it was.
        QTest::newRow("200 with woods, tag off") << 3 << L << 200 << false << 150 << false;
        QTest::newRow("200 with woods, tag on") << 3 << L << 200 << true << 150 << true;
        QTest::newRow("20 with clear") << 13 << R << 20 << true << 50 << true;
        QTest::newRow("20 with ground, middle") << 18 << M << 20 << false << 50 << false;
        QTest::newRow("0 with concrete") << 6 << L << 0 << false << 50 << false;
        QTest::newRow("200 with roads") << 7 << L << 200 << false << 150 << false;
        QTest::newRow("200 with tool 1 middle") << 1 << M << 200 << false << 150 << false;
        // A raise or lower first steps in byte arithmetic and sets the tag from the new
        // level, then the clamp pulls it into range.
        QTest::newRow("raise 40") << 1 << L << 40 << false << 50 << true;
        QTest::newRow("lower 160") << 1 << R << 160 << false << 150 << true;
        QTest::newRow("raise 255 wraps to 0") << 1 << L << 255 << false << 50 << true;
        QTest::newRow("lower 0 wraps to 255") << 2 << L << 0 << false << 150 << true;
        // The tag toggle ignores the level, and comes after the clamp.
        QTest::newRow("toggle at 100 turns on") << 14 << L << 100 << false << 100 << true;
        QTest::newRow("toggle at 130 turns off") << 14 << M << 130 << true << 130 << false;
        QTest::newRow("toggle at 200") << 14 << R << 200 << false << 150 << true;
    }
    void levelAndTag() {
        QFETCH(int, tool);
        QFETCH(MouseButton, button);
        QFETCH(int, startLevel);
        QFETCH(bool, startTag);
        QFETCH(int, level);
        QFETCH(bool, tag);
        MapDocument doc;
        open(doc, blankMap(3, 3));
        doc.mutableMap().at(2, 2).level = std::uint8_t(startLevel);
        doc.mutableMap().at(2, 2).level_tag = startTag;
        click(doc, ::tool(tool), 2, 2, button);
        QCOMPARE(int(doc.map().at(2, 2).level), level);
        QCOMPARE(doc.map().at(2, 2).level_tag, tag);
    }

    // A toggle tag followed by a raise: the raise sets the tag from the level again.
    void raiseAfterTagToggleFollowsLevel() {
        MapDocument doc;
        open(doc, blankMap(3, 3));
        click(doc, tool(ToggleLevelTag), 2, 2, MouseButton::Left);
        QVERIFY(doc.map().at(2, 2).level_tag);
        click(doc, tool(RaiseGround), 2, 2, MouseButton::Left);
        click(doc, tool(RaiseGround), 2, 2, MouseButton::Right);
        QCOMPARE(int(doc.map().at(2, 2).level), 100);
        QVERIFY(!doc.map().at(2, 2).level_tag);
    }

    // Toggling tools restore the hex after two clicks, whatever the buttons.
    void twoTogglesRestore_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("toolIndex");
        QTest::newRow("concrete") << int(Concrete) << 0;
        QTest::newRow("tag") << int(ToggleLevelTag) << 0;
        QTest::newRow("zone 1") << int(ZoneFromMenu) << 0;
        QTest::newRow("zone 10") << int(ZoneFromMenu) << 9;
    }
    void twoTogglesRestore() {
        QFETCH(int, tool);
        QFETCH(int, toolIndex);
        MapDocument doc;
        open(doc, blankMap(3, 3));
        doc.mutableMap().at(2, 2).zone[0] = true;
        const HexMap before = doc.map();
        const ToolChoice chosen = ::tool(tool, toolIndex);
        click(doc, chosen, 2, 2, MouseButton::Left);
        QVERIFY(doc.map() != before);
        click(doc, chosen, 2, 2, MouseButton::Right);
        QVERIFY(doc.map() == before);
    }

    // A bad tool_index never writes a flag outside the record: nothing at all changes
    // on the map, and a road tool leaves the road-drawing state alone.
    void noFlagOutsideTheRecord_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("toolIndex");
        QTest::newRow("zone 11") << int(ZoneFromMenu) << 10;
        QTest::newRow("zone 256") << int(ZoneFromMenu) << 255;
        QTest::newRow("road set 11") << int(RoadFromMenu) << 10;
        QTest::newRow("road set 256") << int(RoadFromMenu) << 255;
    }
    void noFlagOutsideTheRecord() {
        QFETCH(int, tool);
        QFETCH(int, toolIndex);
        MapDocument doc;
        open(doc, blankMap(4, 4));
        doc.setRoadLine({1, 2, 1});
        const HexMap before = doc.map();
        const auto drawn = click(doc, ::tool(tool, toolIndex), 2, 2, MouseButton::Left);
        QVERIFY(doc.map() == before);
        QCOMPARE(int(doc.roadLine().road_step), 1);
        QCOMPARE(int(doc.roadLine().last_road_column), 2);
        QCOMPARE(int(doc.roadLine().last_road_row), 1);
        // A click that changed nothing leaves no step, so the map stays saved.
        QVERIFY(!doc.isModified());
        QCOMPARE(doc.undoStack().count(), 0);
        QCOMPARE(drawn.size(), std::size_t(7));
    }

    // The clicked hex, above, below, the left column's two, the right column's two,
    // each only where it lies on the map.
    void redrawOrder_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<std::vector<HexCoord>>("expected");
        using V = std::vector<HexCoord>;
        QTest::newRow("inner odd")
            << 6 << 6 << 3 << 3 << V{{3, 3}, {3, 2}, {3, 4}, {2, 3}, {2, 2}, {4, 3}, {4, 2}};
        QTest::newRow("inner even")
            << 6 << 6 << 4 << 3 << V{{4, 3}, {4, 2}, {4, 4}, {3, 3}, {3, 4}, {5, 3}, {5, 4}};
        QTest::newRow("corner top-left odd") << 6 << 6 << 1 << 1 << V{{1, 1}, {1, 2}, {2, 1}};
        QTest::newRow("corner bottom-left odd")
            << 6 << 6 << 1 << 6 << V{{1, 6}, {1, 5}, {2, 6}, {2, 5}};
        QTest::newRow("corner top-right even")
            << 6 << 6 << 6 << 1 << V{{6, 1}, {6, 2}, {5, 1}, {5, 2}};
        QTest::newRow("corner bottom-right even") << 6 << 6 << 6 << 6 << V{{6, 6}, {6, 5}, {5, 6}};
        QTest::newRow("corner top-right odd") << 5 << 5 << 5 << 1 << V{{5, 1}, {5, 2}, {4, 1}};
        QTest::newRow("corner bottom-right odd")
            << 5 << 5 << 5 << 5 << V{{5, 5}, {5, 4}, {4, 5}, {4, 4}};
        QTest::newRow("top edge odd") << 6 << 6 << 3 << 1 << V{{3, 1}, {3, 2}, {2, 1}, {4, 1}};
        QTest::newRow("top edge even")
            << 6 << 6 << 2 << 1 << V{{2, 1}, {2, 2}, {1, 1}, {1, 2}, {3, 1}, {3, 2}};
        QTest::newRow("bottom edge odd")
            << 6 << 6 << 3 << 6 << V{{3, 6}, {3, 5}, {2, 6}, {2, 5}, {4, 6}, {4, 5}};
        QTest::newRow("bottom edge even") << 6 << 6 << 4 << 6 << V{{4, 6}, {4, 5}, {3, 6}, {5, 6}};
        QTest::newRow("left edge odd")
            << 6 << 6 << 1 << 3 << V{{1, 3}, {1, 2}, {1, 4}, {2, 3}, {2, 2}};
        QTest::newRow("right edge even")
            << 6 << 6 << 6 << 3 << V{{6, 3}, {6, 2}, {6, 4}, {5, 3}, {5, 4}};
        QTest::newRow("right edge odd")
            << 5 << 5 << 5 << 3 << V{{5, 3}, {5, 2}, {5, 4}, {4, 3}, {4, 2}};
        QTest::newRow("one hex map") << 1 << 1 << 1 << 1 << V{{1, 1}};
        QTest::newRow("one row, even") << 3 << 1 << 2 << 1 << V{{2, 1}, {1, 1}, {3, 1}};
        QTest::newRow("one column") << 1 << 3 << 1 << 2 << V{{1, 2}, {1, 1}, {1, 3}};
    }
    void redrawOrder() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(std::vector<HexCoord>, expected);
        QCOMPARE(command_redraw_order(col, row, width, height), expected);

        // The hex command redraws exactly these, once, whatever the tool.
        MapDocument doc;
        open(doc, blankMap(width, height));
        QCOMPARE(click(doc, tool(LightWoods), col, row, MouseButton::Middle), expected);

        // The set is the hex and its neighbours on the map, by the side table.
        std::vector<HexCoord> bySides{{col, row}};
        for (int side = 1; side <= kSides; ++side)
            if (doc.map().contains(neighbour(col, row, side)))
                bySides.push_back(neighbour(col, row, side));
        const auto less = [](HexCoord a, HexCoord b) {
            return std::pair(a.col, a.row) < std::pair(b.col, b.row);
        };
        std::sort(bySides.begin(), bySides.end(), less);
        std::sort(expected.begin(), expected.end(), less);
        QCOMPARE(bySides, expected);
    }

    // A command outside the map does nothing and draws nothing.
    void outsideTheMapIsIgnored() {
        MapDocument doc;
        open(doc, blankMap(3, 3));
        doc.mutableMap().at(3, 1).feature = 2;
        doc.setRoadLine({1, 3, 1});
        const HexMap before = doc.map();
        bool drawn = false;
        QObject::connect(&doc, &MapDocument::hexesChanged, [&] { drawn = true; });
        for (const HexCoord off : {HexCoord{4, 1}, HexCoord{0, 0}}) {
            HexStroke(doc, tool(ClearTerrain), MouseButton::Left).press(off);
            HexStroke(doc, tool(Roads), MouseButton::Left).press(off);
            HexMap map = doc.map();
            RoadLine road = doc.roadLine();
            Command_Hex(map, road, tool(ClearTerrain), off.col, off.row, MouseButton::Left);
            Command_Hex(map, road, tool(Roads), off.col, off.row, MouseButton::Left);
            QVERIFY(map == before);
            QCOMPARE(road, (RoadLine{1, 3, 1}));
        }
        QVERIFY(!drawn);
        QVERIFY(doc.map() == before);
        QVERIFY(!doc.isModified());
    }
};

QTEST_GUILESS_MAIN(TestHexCommand)
#include "test_hexcommand.moc"
