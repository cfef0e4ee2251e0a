// SPDX-License-Identifier: MIT
// The hexsides of a map: one slot per edge, whichever hex it is named from.
#include "model/hexsidemap.h"

#include <QTest>

#include <set>
#include <tuple>

using namespace qor;

namespace {

/// The other hex's view of side `side` of `hex`.
HexEdge across(HexCoord hex, int side) {
    return {neighbour(hex.col, hex.row, side), opposite_side(side)};
}

bool on(int width, int height, HexCoord c) {
    return c.col >= 1 && c.col <= width && c.row >= 1 && c.row <= height;
}

} // namespace

class TestHexsideMap : public QObject {
    Q_OBJECT

private slots:
    void everyEdgeIsOneSlot_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1 by 1") << 1 << 1;
        QTest::newRow("3 by 2, odd width") << 3 << 2;
        QTest::newRow("4 by 3, even width") << 4 << 3;
        QTest::newRow("2 by 4") << 2 << 4;
    }
    void everyEdgeIsOneSlot() {
        // Setting one edge from one hex shows on exactly that side and, where the hex
        // across is on the map, on its opposite side; nothing else changes.
        QFETCH(int, width);
        QFETCH(int, height);
        std::set<std::tuple<int, int, int>> written;
        for (int col = 1; col <= width; ++col) {
            for (int row = 1; row <= height; ++row) {
                for (int side = 1; side <= 6; ++side) {
                    HexsideMap map(width, height);
                    const HexCoord hex{col, row};
                    QVERIFY(map.set(hex, side, 7));
                    QCOMPARE(map.count(), 1);
                    const HexEdge other = across(hex, side);
                    for (int c = 1; c <= width; ++c)
                        for (int r = 1; r <= height; ++r)
                            for (int s = 1; s <= 6; ++s) {
                                const bool same = (HexEdge{{c, r}, s} == HexEdge{hex, side}) ||
                                                  (HexEdge{{c, r}, s} == other);
                                QCOMPARE(map.at({c, r}, s), same ? 7 : kNoHexside);
                            }
                    // The written form: side 1 to 3 of a hex on the map when there is one.
                    const HexEdge form = map.written_form(hex, side);
                    if (on(width, height, other.hex))
                        QCOMPARE(map.written_form(other.hex, other.side), form);
                    QVERIFY(on(width, height, form.hex));
                    if (form.side > 3)
                        QVERIFY(!on(width, height, across(form.hex, form.side).hex));
                    QCOMPARE(map.entries(), (std::vector<HexsideEntry>{{form, 7}}));
                    written.insert({form.hex.col, form.hex.row, form.side});
                    // Clearing it from the other side, where that hex exists, empties the map.
                    const HexEdge clear = on(width, height, other.hex) ? other : HexEdge{hex, side};
                    QVERIFY(map.set(clear.hex, clear.side, kNoHexside));
                    QCOMPARE(map.count(), 0);
                    QVERIFY(map.entries().empty());
                }
            }
        }
        // Each edge of the map has one written form: 3 per hex plus the border's own.
        int border = 0;
        for (int col = 1; col <= width; ++col)
            for (int row = 1; row <= height; ++row)
                for (int side = 4; side <= 6; ++side)
                    border += !on(width, height, across({col, row}, side).hex);
        QCOMPARE(int(written.size()), 3 * width * height + border);
    }

    void edgesOffTheMapAreRefused() {
        HexsideMap map(3, 3);
        QVERIFY(!map.set({0, 1}, 2, 1));
        QVERIFY(!map.set({4, 1}, 5, 1));
        QVERIFY(!map.set({1, 1}, 0, 1));
        QVERIFY(!map.set({1, 1}, 7, 1));
        QCOMPARE(map.count(), 0);
        QCOMPARE(map.at({0, 1}, 2), kNoHexside);
        QVERIFY(!map.has_edge({2, 4}, 1));
        QVERIFY(map.has_edge({3, 3}, 4));
    }

    void setCountsChangesOnly() {
        HexsideMap map(2, 2);
        QVERIFY(map.set({1, 1}, 3, 4));
        QVERIFY(!map.set({1, 1}, 3, 4));               // the same value: no change
        QVERIFY(map.set(across({1, 1}, 3).hex, 6, 5)); // the same edge, another set
        QCOMPARE(map.count(), 1);
        QCOMPARE(map.at({1, 1}, 3), 5);
        QVERIFY(!map.set({2, 2}, 1, kNoHexside)); // clearing an empty edge
        QCOMPARE(map.count(), 1);
        map.clear();
        QCOMPARE(map.count(), 0);
        QCOMPARE(map, HexsideMap(2, 2));
    }

    void entriesAreInColumnRowSideOrder() {
        HexsideMap map(3, 3);
        map.set({3, 3}, 4, 1); // bottom border: written as side 4 of 3,3
        map.set({1, 2}, 5, 2); // left border: written as side 5 of 1,2
        map.set({2, 1}, 4, 3); // shared with 2,2: written as its side 1
        map.set({1, 1}, 2, 4);
        const std::vector<HexsideEntry> expected = {
            {{{1, 1}, 2}, 4}, {{{1, 2}, 5}, 2}, {{{2, 2}, 1}, 3}, {{{3, 3}, 4}, 1}};
        QCOMPARE(map.entries(), expected);
    }
};

QTEST_APPLESS_MAIN(TestHexsideMap)
#include "test_hexsidemap.moc"
