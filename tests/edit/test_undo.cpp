// SPDX-License-Identifier: MIT
// The history of map changes: commands, strokes, fills and picks on the editor state,
// without a window.
#include "edit/filltool.h"
#include "edit/hexeditcommand.h"
#include "edit/hexstroke.h"
#include "edit/mapdocument.h"
#include "edit/picktool.h"
#include "edit/tools.h"
#include "model/hexcell.h"
#include "support/edittileset.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace qor;
using namespace qor::test;

Q_DECLARE_METATYPE(qor::MouseButton)
Q_DECLARE_METATYPE(qor::HexCoord)

namespace {

ToolChoice tool(int mode, int index = 0) {
    return {std::uint8_t(mode), std::uint8_t(index)};
}

/// Puts `map`, drawn from `tiles`, into `doc` with a fresh history.
void open(MapDocument& doc, HexMap map, Tileset tiles) {
    doc.setTiles(std::make_shared<const Tileset>(std::move(tiles)));
    doc.openMap(std::move(map), QString(), QString());
}

/// A 9 by 8 map whose hexes all differ: levels across the whole range (some outside it,
/// as a file may hold), grounds, features, zones, tags and stray road flags, so that a
/// restore that misses any byte shows. Drawn from variedTiles().
HexMap variedMap() {
    HexMap map = blankMap(9, 8);
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return int(seed >> 16);
    };
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 8; ++r) {
            hexcell& h = map.at(c, r);
            h.level = std::uint8_t(40 + next() % 120);
            h.ground = std::uint8_t(next() % 3);
            h.level_tag = next() % 2;
            h.feature = next() % 3 == 0 ? kNoFeature : std::uint8_t(next() % 7);
            for (bool& z : h.zone)
                z = next() % 4 == 0;
            for (auto& set : h.road_side)
                for (bool& flag : set)
                    flag = next() % 9 == 0;
        }
    return map;
}

Tileset variedTiles() {
    return makeEditTileset(3, 7, 3, 4);
}

/// Collects the hexes the document asks the views to redraw, and how.
struct RedrawLog {
    struct Call {
        std::vector<HexCoord> hexes;
        HexRedraw how;
    };
    std::vector<Call> calls;
    explicit RedrawLog(MapDocument& doc) {
        QObject::connect(&doc, &MapDocument::hexesChanged,
                         [this](const std::vector<HexCoord>& hexes, HexRedraw how) {
                             calls.push_back({hexes, how});
                         });
    }
};

bool contains(const std::vector<HexCoord>& hexes, HexCoord h) {
    return std::find(hexes.begin(), hexes.end(), h) != hexes.end();
}

/// Levels of a column of hexes, top to bottom.
QList<int> levels(const MapDocument& doc, std::initializer_list<HexCoord> hexes) {
    QList<int> list;
    for (HexCoord h : hexes)
        list << doc.map().at(h).level;
    return list;
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT

private slots:
    // One press with every kind of tool, on a hex of the varied map: undo gives back
    // every byte of the map and the road-drawing state, redo every byte of the change.
    void undoRedoEachTool_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("index");
        QTest::addColumn<MouseButton>("button");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("hexesChanged");
        const auto L = MouseButton::Left;
        const auto R = MouseButton::Right;
        const auto M = MouseButton::Middle;
        QTest::newRow("raise") << 1 << 0 << L << "Raise Ground" << 1;
        QTest::newRow("raise tool, right") << 1 << 0 << R << "Lower Ground" << 1;
        QTest::newRow("lower") << 2 << 0 << L << "Lower Ground" << 1;
        QTest::newRow("light woods") << 3 << 0 << M << "Place Light Woods" << 1;
        QTest::newRow("rubble, right") << 5 << 0 << R << "Remove Feature" << 1;
        QTest::newRow("concrete") << 6 << 0 << L << "Toggle Concrete" << 1;
        QTest::newRow("reinforced") << 12 << 0 << L << "Place Reinforced Buildings" << 1;
        QTest::newRow("clear") << 13 << 0 << R << "Clear Terrain" << 1;
        QTest::newRow("level tag") << 14 << 0 << L << "Toggle Level Tags" << 1;
        QTest::newRow("zone menu") << 15 << 2 << L << "Toggle Zone 3" << 1;
        QTest::newRow("feature menu") << 17 << 6 << L << "Place Feature 6" << 1;
        QTest::newRow("ground menu") << 18 << 2 << M << "Paint Ground 2" << 1;
        // Road tools link the hex with the one clicked before (above it): two hexes.
        QTest::newRow("roads") << 7 << 0 << L << "Draw Road" << 2;
        QTest::newRow("rivers") << 8 << 0 << R << "Draw River" << 2;
        QTest::newRow("road menu") << 16 << 2 << L << "Draw Road 2" << 2;
    }

    void undoRedoEachTool() {
        QFETCH(int, tool);
        QFETCH(int, index);
        QFETCH(MouseButton, button);
        QFETCH(QString, step);
        QFETCH(int, hexesChanged);
        MapDocument doc;
        open(doc, variedMap(), variedTiles());
        HexMap& map = doc.mutableMap();
        const HexCoord hex{4, 5};
        // Medium buildings, ground 0, level +3 and no roads around the link to the hex
        // above: every row's tool then changes something.
        map.at(hex).feature = 4;
        map.at(hex).ground = 0;
        map.at(hex).level = 103;
        for (HexCoord h : {hex, HexCoord{4, 4}})
            for (auto& set : map.at(h).road_side)
                std::fill(std::begin(set), std::end(set), false);
        doc.setRoadLine({3, 4, 4});
        const HexMap before = doc.map();
        const RoadLine road_before = doc.roadLine();

        RedrawLog log(doc);
        HexStroke stroke(doc, ::tool(tool, index), button);
        stroke.press(hex);
        const HexMap after = doc.map();
        const RoadLine road_after = doc.roadLine();
        QVERIFY(!(after == before));
        QCOMPARE(doc.undoStack().count(), 1);
        QCOMPARE(doc.undoStack().undoText(), step);
        // Pushing draws nothing: the press drew already, as a click draws.
        QCOMPARE(log.calls.size(), std::size_t(1));
        QVERIFY(log.calls[0].how == HexRedraw::AsClicked);
        log.calls.clear();

        doc.undo();
        QVERIFY(doc.map() == before);
        QVERIFY(doc.roadLine() == road_before);
        QCOMPARE(log.calls.size(), std::size_t(1));
        QCOMPARE(int(log.calls[0].hexes.size()), hexesChanged);
        QVERIFY(contains(log.calls[0].hexes, hex));
        if (hexesChanged == 2)
            QVERIFY(contains(log.calls[0].hexes, HexCoord{4, 4}));

        doc.redo();
        QVERIFY(doc.map() == after);
        QVERIFY(doc.roadLine() == road_after);
        QCOMPARE(log.calls.size(), std::size_t(2));
        QCOMPARE(log.calls[1].hexes, log.calls[0].hexes);
    }

    // A press that changes nothing (a middle press with the raise tool, a raise at the
    // top level with the tag on) leaves no step behind.
    void pressThatChangesNothing() {
        MapDocument doc;
        open(doc, variedMap(), variedTiles());
        doc.mutableMap().at(2, 2).level = kMaxLevel;
        doc.mutableMap().at(2, 2).level_tag = true;
        doc.mutableMap().at(3, 3).level = kLevelZero;
        HexStroke(doc, tool(RaiseGround), MouseButton::Middle).press({3, 3});
        HexStroke(doc, tool(RaiseGround), MouseButton::Left).press({2, 2});
        QCOMPARE(doc.undoStack().count(), 0);
        QVERIFY(!doc.isModified());
    }

    // A drag is one step; each hex it crosses is acted on once however often the
    // pointer enters it, and a jump fills in the hexes on the line between.
    void dragIsOneStepActingOncePerHex() {
        MapDocument doc;
        open(doc, blankMap(10, 6), makeEditTileset(1, 1, 1, 1));
        const HexMap before = doc.map();
        const QUndoStack& stack = doc.undoStack();
        HexStroke stroke(doc, tool(RaiseGround), MouseButton::Left);
        stroke.press({1, 1});
        stroke.moveTo({1, 2});
        stroke.moveTo({1, 1}); // back into the first hex
        stroke.moveTo({1, 2});
        stroke.moveTo({1, 2}); // more events inside the same hex
        stroke.moveTo({5, 4}); // a jump over (2,2), (3,3), (4,3)
        QCOMPARE(stack.count(), 1);
        QCOMPARE(levels(doc, {{1, 1}, {1, 2}, {2, 2}, {3, 3}, {4, 3}, {5, 4}}),
                 (QList<int>{101, 101, 101, 101, 101, 101}));
        int raised = 0;
        for (int c = 1; c <= 10; ++c)
            for (int r = 1; r <= 6; ++r)
                raised += doc.map().at(c, r).level != 100;
        QCOMPARE(raised, 6);
        const HexMap after = doc.map();
        doc.undo();
        QVERIFY(doc.map() == before);
        doc.redo();
        QVERIFY(doc.map() == after);

        // The next press starts a new step.
        HexStroke(doc, tool(RaiseGround), MouseButton::Left).press({1, 1});
        QCOMPARE(stack.count(), 2);
        QCOMPARE(int(doc.map().at(1, 1).level), 102);
    }

    // A road drag links each hex of its path to the next; going back over the last link
    // removes it, as clicking back does. Undo restores both ends of every link and the
    // road-drawing state.
    void roadDrag() {
        MapDocument doc;
        open(doc, blankMap(8, 8), makeEditTileset(1, 1, 2, 1));
        const HexMap before = doc.map();
        const QUndoStack& stack = doc.undoStack();
        HexStroke stroke(doc, tool(Rivers), MouseButton::Left);
        stroke.press({2, 2});
        stroke.moveTo({2, 3});
        stroke.moveTo({3, 4}); // even column 2, row 3: south-east is 3,4
        stroke.moveTo({5, 5}); // a jump: 4,4 is filled in
        stroke.moveTo({4, 4}); // back over the last link
        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.undoText(), QStringLiteral("Draw River"));
        const std::vector<RoadFlag> expected{{2, 2, 1, 4}, {2, 3, 1, 1}, {2, 3, 1, 3},
                                             {3, 4, 1, 3}, {3, 4, 1, 6}, {4, 4, 1, 6}};
        QCOMPARE(roadFlags(doc.map()), expected);
        QVERIFY(doc.roadLine() == (RoadLine{6, 4, 4}));
        doc.undo();
        QVERIFY(doc.map() == before);
        QVERIFY(doc.roadLine() == (RoadLine{0, 0, 0}));
        doc.redo();
        QCOMPARE(roadFlags(doc.map()), expected);
        QVERIFY(doc.roadLine() == (RoadLine{6, 4, 4}));
    }

    // An undo in the middle of a drag: the rest of the drag becomes a step of its own
    // instead of growing a command it did not make.
    void undoInTheMiddleOfADrag() {
        MapDocument doc;
        open(doc, blankMap(6, 6), makeEditTileset(1, 1, 1, 1));
        HexStroke(doc, tool(RaiseGround), MouseButton::Left).press({6, 6});
        HexStroke stroke(doc, tool(RaiseGround), MouseButton::Left);
        stroke.press({1, 1});
        doc.undo();
        stroke.moveTo({1, 2});
        QCOMPARE(doc.undoStack().count(), 2);
        QCOMPARE(levels(doc, {{6, 6}, {1, 1}, {1, 2}}), (QList<int>{101, 100, 101}));
        doc.undo();
        QCOMPARE(levels(doc, {{6, 6}, {1, 1}, {1, 2}}), (QList<int>{101, 100, 100}));
    }

    // The clean index: undoing and redoing back to the saved state makes it clean again.
    void cleanState() {
        MapDocument doc;
        open(doc, blankMap(5, 5), makeEditTileset(1, 1, 1, 1));
        const ToolChoice raise = tool(RaiseGround);
        QVERIFY(!doc.isModified());
        HexStroke(doc, raise, MouseButton::Left).press({1, 1});
        QVERIFY(doc.isModified());
        doc.markSaved(); // saved here
        HexStroke(doc, raise, MouseButton::Left).press({2, 2});
        QVERIFY(doc.isModified());
        doc.undo();
        QVERIFY(!doc.isModified());
        doc.undo();
        QVERIFY(doc.isModified());
        doc.redo();
        QVERIFY(!doc.isModified());
        // A drag begun at the saved state is not merged into the saved step.
        HexStroke stroke(doc, raise, MouseButton::Left);
        stroke.press({3, 3});
        stroke.moveTo({3, 4});
        QCOMPARE(doc.undoStack().count(), 2);
        QVERIFY(doc.isModified());
        doc.undo();
        QVERIFY(!doc.isModified());
        QCOMPARE(levels(doc, {{1, 1}, {2, 2}, {3, 3}, {3, 4}}), (QList<int>{101, 100, 100, 100}));
    }

    // Fill regions: hexes reached through the six sides over the same ground and level.
    // '.' ground 0 level 0, '#' ground 1, '^' ground 0 one level up; the expected region
    // is drawn with '*'. Rows are strings, columns their characters.
    void fillRegion_data() {
        QTest::addColumn<QStringList>("map");
        QTest::addColumn<HexCoord>("start");
        QTest::addColumn<QStringList>("region");
        QTest::newRow("whole map")
            << QStringList{u"....."_qs, u"....."_qs, u"....."_qs} << HexCoord{3, 2}
            << QStringList{u"*****"_qs, u"*****"_qs, u"*****"_qs};
        QTest::newRow("wall, start at the corner")
            << QStringList{u"..#.."_qs, u"..#.."_qs, u"..#.."_qs} << HexCoord{5, 3}
            << QStringList{u"---**"_qs, u"---**"_qs, u"---**"_qs};
        // From odd column 1 south-east is the same row of column 2; from even column 2
        // south-east is the next row of column 3.
        QTest::newRow("chain through odd and even columns")
            << QStringList{u"..###"_qs, u"##..#"_qs, u"####."_qs} << HexCoord{1, 1}
            << QStringList{u"**---"_qs, u"--**-"_qs, u"----*"_qs};
        // Even column 2 row 2 touches column 3 only in rows 2 and 3, not row 1.
        QTest::newRow("no corner link from even column")
            << QStringList{u"##.##"_qs, u"#.###"_qs, u"#####"_qs} << HexCoord{2, 2}
            << QStringList{u"-----"_qs, u"-*---"_qs, u"-----"_qs};
        // Odd column 3 row 2 touches column 4 in rows 1 and 2.
        QTest::newRow("corner link from odd column")
            << QStringList{u"###.#"_qs, u"##.##"_qs, u"#####"_qs} << HexCoord{3, 2}
            << QStringList{u"---*-"_qs, u"--*--"_qs, u"-----"_qs};
        QTest::newRow("level splits a ground")
            << QStringList{u"..^^."_qs, u"..^.."_qs, u"..^.."_qs} << HexCoord{4, 1}
            << QStringList{u"--**-"_qs, u"--*--"_qs, u"--*--"_qs};
        QTest::newRow("bottom edge")
            << QStringList{u"#####"_qs, u"#####"_qs, u"..#.."_qs} << HexCoord{2, 3}
            << QStringList{u"-----"_qs, u"-----"_qs, u"**---"_qs};
    }

    void fillRegion() {
        QFETCH(QStringList, map);
        QFETCH(HexCoord, start);
        QFETCH(QStringList, region);
        const int w = int(map[0].size()), h = int(map.size());
        HexMap m = blankMap(w, h);
        for (int r = 1; r <= h; ++r)
            for (int c = 1; c <= w; ++c) {
                const QChar ch = map[r - 1][c - 1];
                m.at(c, r).ground = ch == u'#' ? 1 : 0;
                m.at(c, r).level = ch == u'^' ? 101 : 100;
            }
        const std::vector<HexCoord> found = fill_region(m, start);
        QStringList drawn(h, QString(w, u'-'));
        for (const HexCoord& hex : found)
            drawn[hex.row - 1][hex.col - 1] = u'*';
        QCOMPARE(drawn, region);
        // Each hex once, in column and row order: column 1 top to bottom, then column 2...
        QList<QPoint> expected, got;
        for (int c = 1; c <= w; ++c)
            for (int r = 1; r <= h; ++r)
                if (region[r - 1][c - 1] == u'*')
                    expected << QPoint(c, r);
        for (const HexCoord& hex : found)
            got << QPoint(hex.col, hex.row);
        QCOMPARE(got, expected);
        QVERIFY(fill_region(m, {w + 1, 1}).empty());
    }

    // A fill is one step applying the tool to the region: a plateau is raised by one, a
    // zone is toggled, a ground painted; undo and redo restore the exact bytes.
    void fillIsOneStep_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("index");
        QTest::addColumn<MouseButton>("button");
        QTest::addColumn<QString>("step");
        QTest::newRow("raise plateau") << 1 << 0 << MouseButton::Left << "Raise Ground (Fill)";
        QTest::newRow("lower plateau") << 1 << 0 << MouseButton::Right << "Lower Ground (Fill)";
        QTest::newRow("zone") << 15 << 1 << MouseButton::Left << "Toggle Zone 2 (Fill)";
        QTest::newRow("ground") << 18 << 2 << MouseButton::Left << "Paint Ground 2 (Fill)";
    }

    void fillIsOneStep() {
        QFETCH(int, tool);
        QFETCH(int, index);
        QFETCH(MouseButton, button);
        QFETCH(QString, step);
        MapDocument doc;
        open(doc, variedMap(), variedTiles());
        HexMap& map = doc.mutableMap();
        // A plateau of ground 1 at level +3 in the top-left corner: columns 1-3, rows 1-2.
        for (int c = 1; c <= 3; ++c)
            for (int r = 1; r <= 2; ++r) {
                map.at(c, r).ground = 1;
                map.at(c, r).level = 103;
            }
        for (int r = 1; r <= 3; ++r)
            map.at(4, r).ground = 2; // keep the plateau apart from the varied rest
        for (int c = 1; c <= 3; ++c)
            map.at(c, 3).ground = 2;
        const ToolChoice chosen = ::tool(tool, index);
        const HexMap before = doc.map();
        const std::vector<HexCoord> region = fill_region(doc.map(), {2, 2});
        QCOMPARE(region.size(), std::size_t(6));

        RedrawLog log(doc);
        QVERIFY(fill_hexes(doc, chosen, {2, 2}, button));
        QCOMPARE(doc.undoStack().count(), 1);
        QCOMPARE(doc.undoStack().undoText(), step);
        QCOMPARE(log.calls.size(), std::size_t(1)); // drawn once, not hex by hex
        // Each hex of the region changed as one press would change it; nothing else did.
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 8; ++r) {
                HexMap single = before;
                RoadLine road = doc.roadLine();
                if (contains(region, {c, r}))
                    Command_Hex(single, road, chosen, c, r, button);
                QVERIFY2(doc.map().at(c, r) == single.at(c, r),
                         qPrintable(QStringLiteral("hex %1,%2").arg(c).arg(r)));
            }
        const HexMap after = doc.map();
        doc.undo();
        QVERIFY(doc.map() == before);
        doc.redo();
        QVERIFY(doc.map() == after);
    }

    // Road tools do not fill; a fill off the map does nothing.
    void noFill() {
        MapDocument doc;
        open(doc, variedMap(), variedTiles());
        const HexMap before = doc.map();
        for (int mode : {7, 8, 16})
            QVERIFY(!fill_hexes(doc, tool(mode), {2, 2}, MouseButton::Left));
        QVERIFY(!fill_hexes(doc, tool(RaiseGround), {0, 2}, MouseButton::Left));
        QCOMPARE(doc.undoStack().count(), 0);
        QVERIFY(doc.map() == before);
    }

    // A fill of a whole 255 by 255 map and its undo and redo.
    void fillWholeLargestMap() {
        MapDocument doc;
        open(doc, blankMap(255, 255), makeEditTileset(3, 1, 1, 1));
        doc.mutableMap().at(255, 255).feature = 0; // features play no part in the region
        const HexMap before = doc.map();
        QVERIFY(fill_hexes(doc, tool(GroundFromMenu, 2), {128, 1}, MouseButton::Left));
        QCOMPARE(int(doc.map().at(1, 1).ground), 2);
        QCOMPARE(int(doc.map().at(255, 255).ground), 2);
        const HexMap after = doc.map();
        doc.undo();
        QVERIFY(doc.map() == before);
        doc.redo();
        QVERIFY(doc.map() == after);
    }

    // Pick: the left button takes the hex's ground, the right its feature, or Clear.
    void pick_data() {
        QTest::addColumn<MouseButton>("button");
        QTest::addColumn<int>("ground");
        QTest::addColumn<int>("feature");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("index");
        const auto L = MouseButton::Left;
        const auto R = MouseButton::Right;
        QTest::newRow("ground") << L << 2 << 1 << true << 18 << 2;
        QTest::newRow("first ground") << L << 0 << 1 << true << 18 << 0;
        QTest::newRow("feature") << R << 2 << 3 << true << 17 << 3;
        QTest::newRow("no feature: clear") << R << 2 << 255 << true << 13 << 0;
        QTest::newRow("ground not loaded") << L << 5 << 1 << false << 0 << 0;
        QTest::newRow("feature not loaded") << R << 0 << 7 << false << 0 << 0;
        QTest::newRow("middle button") << MouseButton::Middle << 0 << 1 << false << 0 << 0;
    }

    void pick() {
        QFETCH(MouseButton, button);
        QFETCH(int, ground);
        QFETCH(int, feature);
        QFETCH(bool, picked);
        QFETCH(int, tool);
        QFETCH(int, index);
        const Tileset tiles = makeEditTileset(3, 7, 1, 1);
        HexMap map = blankMap(4, 4);
        map.at(3, 2).ground = std::uint8_t(ground);
        map.at(3, 2).feature = std::uint8_t(feature);
        const std::optional<ToolChoice> got = pick_tool(map, tiles, {3, 2}, button);
        QCOMPARE(got.has_value(), picked);
        if (picked)
            QVERIFY(*got == ::tool(tool, index));
        QVERIFY(!pick_tool(map, tiles, {5, 2}, button));
    }
};

QTEST_GUILESS_MAIN(TestUndo)
#include "test_undo.moc"
