// SPDX-License-Identifier: MIT
// Map > Mark Cliffs: which edges it marks (between two hexes whose levels differ enough,
// holding no hexside yet), as one step that undoes exactly, the set it offers first and
// what the status bar says.
#include "edit/mapdocument.h"
#include "edit/markcliffs.h"
#include "model/hexgeometry.h"
#include "support/edittileset.h"

#include <QTest>

#include <cmath>
#include <memory>
#include <random>

using namespace qor;
using namespace qor::test;

namespace {

/// A 7 by 6 map of random levels from -4 to +4, with hexsides on some edges (one of a
/// set the tileset lacks).
HexMap hillyMap(unsigned seed) {
    std::mt19937 rng(seed);
    HexMap map = blankMap(7, 6);
    for (int c = 1; c <= 7; ++c)
        for (int r = 1; r <= 6; ++r)
            map.at(c, r).level = std::uint8_t(kLevelZero - 4 + int(rng() % 9));
    map.hexsides().set({3, 3}, 1, 0);
    map.hexsides().set({3, 3}, 2, 200);
    map.hexsides().set({4, 4}, 4, 1);
    map.hexsides().set({1, 1}, 6, 2); // on the border
    return map;
}

/// The edges Mark Cliffs must mark, found from the picture: every pair of hexes whose
/// centres lie a hex apart, with levels `least` or more apart and no hexside between.
int expectedCliffs(const HexMap& map, int least) {
    int n = 0;
    for (int c = 1; c <= map.map_width(); ++c)
        for (int r = 1; r <= map.map_height(); ++r)
            for (int c2 = 1; c2 <= map.map_width(); ++c2)
                for (int r2 = 1; r2 <= map.map_height(); ++r2) {
                    if (std::pair(c2, r2) <= std::pair(c, r))
                        continue;
                    const QPointF d = QRectF(hex_picture_rect(c, r)).center() -
                                      QRectF(hex_picture_rect(c2, r2)).center();
                    if (std::hypot(d.x(), d.y()) > 60)
                        continue;
                    const std::optional<int> side = side_towards(c, r, {c2, r2});
                    if (map.hexsides().at({c, r}, *side) != kNoHexside)
                        continue;
                    n += std::abs(map.at(c, r).level - map.at(c2, r2).level) >= least;
                }
    return n;
}

struct Fixture {
    MapDocument doc;
    explicit Fixture(const HexMap& map, int hexside_sets = 5) {
        auto tiles = std::make_shared<Tileset>(makeEditTileset(3, 7, 2, 2, hexside_sets));
        if (hexside_sets > 3)
            tiles->hexsidesets[3].name = u"Cliff"_qs;
        doc.setTiles(std::move(tiles));
        doc.openMap(map, QString(), QString());
    }
};

} // namespace

class TestMarkCliffs : public QObject {
    Q_OBJECT

private slots:
    // Every edge between hexes that differ by the difference or more is marked, and no
    // other: existing hexsides (of any set) stay, border edges are never cliffs. One
    // step, undone and redone exactly.
    void marksEveryCliffOnce_data() {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("difference");
        for (unsigned seed = 1; seed <= 4; ++seed)
            for (int d : {1, 2, 3, 5})
                QTest::addRow("map %u, difference %d", seed, d) << seed << d;
    }
    void marksEveryCliffOnce() {
        QFETCH(unsigned, seed);
        QFETCH(int, difference);
        const HexMap map = hillyMap(seed);
        Fixture f(map);
        const int want = expectedCliffs(map, difference);
        QCOMPARE(int(cliff_edges(map, difference).size()), want);
        int marked = -1;
        const bool pushed = push_edit(f.doc, mark_cliffs_command(f.doc, {difference, 3}, &marked));
        QCOMPARE(marked, want);
        QCOMPARE(pushed, want > 0);
        QCOMPARE(f.doc.undoStack().count(), want > 0 ? 1 : 0);
        const HexMap after = f.doc.map();
        QCOMPARE(after.hexsides().count(), map.hexsides().count() + want);
        for (const HexsideEntry& e : map.hexsides().entries())
            QCOMPARE(after.hexsides().at(e.edge.hex, e.edge.side), e.set);
        for (const HexsideEntry& e : after.hexsides().entries()) {
            if (map.hexsides().at(e.edge.hex, e.edge.side) != kNoHexside)
                continue;
            QCOMPARE(e.set, std::uint8_t(3));
            const HexCoord across = neighbour(e.edge.hex.col, e.edge.hex.row, e.edge.side);
            QVERIFY(map.contains(across));
            QVERIFY(std::abs(map.at(e.edge.hex).level - map.at(across).level) >= difference);
        }
        // The hexes are untouched; the step takes back exactly the marks.
        for (int c = 1; c <= 7; ++c)
            for (int r = 1; r <= 6; ++r)
                QCOMPARE(after.at(c, r), map.at(c, r));
        if (want > 0) {
            QCOMPARE(f.doc.undoStack().undoText(), QString::fromLatin1(kMarkCliffsStep));
            f.doc.undo();
            QCOMPARE(f.doc.map(), map);
            f.doc.redo();
            QCOMPARE(f.doc.map(), after);
        }
        // A second run finds nothing left to mark.
        QVERIFY(!mark_cliffs_command(f.doc, {difference, 3}, &marked));
        QCOMPARE(marked, 0);
    }

    // A flat map has no cliffs; a set the tileset does not have marks nothing.
    void nothingToMark() {
        Fixture f(blankMap(5, 5));
        int marked = -1;
        QVERIFY(!mark_cliffs_command(f.doc, {1, 0}, &marked));
        QCOMPARE(marked, 0);
        Fixture g(hillyMap(1));
        QVERIFY(!mark_cliffs_command(g.doc, {1, 5}, &marked));
        QVERIFY(!mark_cliffs_command(g.doc, {1, -1}, &marked));
        QCOMPARE(g.doc.map(), hillyMap(1));
    }

    // The set offered first: the one named Cliff, in any case, else the first.
    void defaultSet() {
        Tileset tiles = makeEditTileset(1, 1, 1, 1, 5);
        QCOMPARE(default_cliff_set(tiles), 0);
        tiles.hexsidesets[4].name = u"cLIFF"_qs;
        QCOMPARE(default_cliff_set(tiles), 4);
        QCOMPARE(default_cliff_set(makeEditTileset(1, 1, 1, 1, 0)), -1);
    }

    void statusText_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("difference");
        QTest::addColumn<int>("marked");
        QTest::addColumn<QString>("text");
        QTest::newRow("cliffs") << 3 << 2 << 14 << u"Marked 14 cliffs"_qs;
        QTest::newRow("one cliff") << 3 << 2 << 1 << u"Marked 1 cliff"_qs;
        QTest::newRow("another set") << 1 << 2 << 3 << u"Marked 3 edges with Hexside 1"_qs;
        QTest::newRow("one edge") << 1 << 2 << 1 << u"Marked 1 edge with Hexside 1"_qs;
        QTest::newRow("none") << 3 << 2 << 0
                              << u"No edges to mark: no two neighbours without a hexside "
                                 u"differ by 2 levels or more"_qs;
        QTest::newRow("none, one level")
            << 3 << 1 << 0
            << u"No edges to mark: no two neighbours without a hexside differ by 1 level or "
               u"more"_qs;
    }
    void statusText() {
        QFETCH(int, set);
        QFETCH(int, difference);
        QFETCH(int, marked);
        QFETCH(QString, text);
        Fixture f(blankMap(2, 2));
        QCOMPARE(mark_cliffs_text(f.doc.tiles(), {difference, set}, marked), text);
    }
};

QTEST_GUILESS_MAIN(TestMarkCliffs)
#include "test_markcliffs.moc"
