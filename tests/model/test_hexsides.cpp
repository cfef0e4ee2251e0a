// SPDX-License-Identifier: MIT
#include "model/hexmap.h"
#include "model/hexsides.h"
#include "model/neighbourcells.h"

#include <QTest>

using namespace qor;

class TestHexSides : public QObject {
    Q_OBJECT

private slots:
    void neighbourTable_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("dcol");
        QTest::addColumn<int>("drow");
        // Odd column (5, 5): the columns beside it sit half a hex lower.
        QTest::newRow("odd N") << 5 << 1 << 0 << -1;
        QTest::newRow("odd NE") << 5 << 2 << 1 << -1;
        QTest::newRow("odd SE") << 5 << 3 << 1 << 0;
        QTest::newRow("odd S") << 5 << 4 << 0 << 1;
        QTest::newRow("odd SW") << 5 << 5 << -1 << 0;
        QTest::newRow("odd NW") << 5 << 6 << -1 << -1;
        // Even column (4, 5): the columns beside it sit half a hex higher.
        QTest::newRow("even N") << 4 << 1 << 0 << -1;
        QTest::newRow("even NE") << 4 << 2 << 1 << 0;
        QTest::newRow("even SE") << 4 << 3 << 1 << 1;
        QTest::newRow("even S") << 4 << 4 << 0 << 1;
        QTest::newRow("even SW") << 4 << 5 << -1 << 1;
        QTest::newRow("even NW") << 4 << 6 << -1 << 0;
    }
    void neighbourTable() {
        QFETCH(int, col);
        QFETCH(int, side);
        QFETCH(int, dcol);
        QFETCH(int, drow);
        const int row = 5;
        const HexCoord n = neighbour(col, row, side);
        QCOMPARE(n, (HexCoord{col + dcol, row + drow}));
        // Walking back across the opposite side returns to the start.
        QCOMPARE(neighbour(n.col, n.row, opposite_side(side)), (HexCoord{col, row}));
        QCOMPARE(side_towards(col, row, n), std::optional<int>(side));
    }

    void oppositeSides() {
        const int expected[] = {0, 4, 5, 6, 1, 2, 3};
        for (int s = 1; s <= 6; ++s)
            QCOMPARE(opposite_side(s), expected[s]);
    }

    void sideTowardsNonNeighbours() {
        QCOMPARE(side_towards(4, 5, {4, 5}), std::nullopt);
        QCOMPARE(side_towards(4, 5, {6, 5}), std::nullopt);
        QCOMPARE(side_towards(5, 5, {4, 6}), std::nullopt); // a neighbour of an even column only
    }

    void checkSidesCopiesNeighboursAndBlanksOffMap() {
        HexMap map(3, 3);
        for (int c = 1; c <= 3; ++c)
            for (int r = 1; r <= 3; ++r)
                map.at(c, r).ground = std::uint8_t(10 * c + r);
        // Corner (1, 1): only south (1, 2) and south-east (2, 1) lie on the map.
        const NeighbourCells cells = check_Sides(map, 1, 1);
        QCOMPARE(cells[4].ground, 12);
        QCOMPARE(cells[3].ground, 21);
        for (int s : {1, 2, 5, 6})
            QCOMPARE(cells[std::size_t(s)], off_map_cell());
        QCOMPARE(cells[0], cells[6]);
        QCOMPARE(cells[7], cells[1]);
        QCOMPARE(off_map_cell().level, 100);
        QCOMPARE(off_map_cell().feature, 255);
        QVERIFY(!off_map_cell().zone[0]);
    }

    void updateSidesWritesOnlyNeighboursOnTheMap() {
        HexMap map(2, 2);
        NeighbourCells cells = check_Sides(map, 2, 2);
        for (auto& c : cells)
            c.ground = 7;
        const HexMap before = map;
        update_sides(map, 2, 2, cells);
        // (2, 2) is even: its on-map neighbours are N (2, 1), NW (1, 2) and SW... (1, 3) is off.
        QCOMPARE(map.at(2, 1).ground, 7);
        QCOMPARE(map.at(1, 2).ground, 7);
        QCOMPARE(map.at(2, 2).ground, before.at(2, 2).ground); // the hex itself is not written
        QCOMPARE(map.at(1, 1).ground, before.at(1, 1).ground); // not a neighbour of (2, 2)
    }
};

QTEST_GUILESS_MAIN(TestHexSides)
#include "test_hexsides.moc"
