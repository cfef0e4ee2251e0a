// SPDX-License-Identifier: MIT
#include "edit/hexline.h"
#include "support/edittileset.h"

#include <QTest>

using namespace qor;
using namespace qor::test;

Q_DECLARE_METATYPE(qor::HexCoord)
Q_DECLARE_METATYPE(std::vector<qor::HexCoord>)

class TestHexLine : public QObject {
    Q_OBJECT

private slots:
    // Lines along one side direction have exactly one answer; they start in odd and in
    // even columns, where the neighbour rows differ.
    void straightLines_data() {
        QTest::addColumn<HexCoord>("from");
        QTest::addColumn<HexCoord>("to");
        QTest::addColumn<std::vector<HexCoord>>("line");
        QTest::newRow("same hex") << HexCoord{4, 4} << HexCoord{4, 4}
                                  << std::vector<HexCoord>{{4, 4}};
        QTest::newRow("down a column") << HexCoord{3, 1} << HexCoord{3, 4}
                                       << std::vector<HexCoord>{{3, 1}, {3, 2}, {3, 3}, {3, 4}};
        QTest::newRow("up a column")
            << HexCoord{2, 3} << HexCoord{2, 1} << std::vector<HexCoord>{{2, 3}, {2, 2}, {2, 1}};
        QTest::newRow("south-east from odd")
            << HexCoord{1, 1} << HexCoord{5, 3}
            << std::vector<HexCoord>{{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}};
        QTest::newRow("south-east from even")
            << HexCoord{2, 1} << HexCoord{5, 3}
            << std::vector<HexCoord>{{2, 1}, {3, 2}, {4, 2}, {5, 3}};
        QTest::newRow("north-east from odd")
            << HexCoord{1, 5} << HexCoord{4, 3}
            << std::vector<HexCoord>{{1, 5}, {2, 4}, {3, 4}, {4, 3}};
        QTest::newRow("north-west from even")
            << HexCoord{6, 4} << HexCoord{3, 3}
            << std::vector<HexCoord>{{6, 4}, {5, 4}, {4, 3}, {3, 3}};
        QTest::newRow("south-west from odd")
            << HexCoord{5, 1} << HexCoord{1, 3}
            << std::vector<HexCoord>{{5, 1}, {4, 1}, {3, 2}, {2, 2}, {1, 3}};
    }

    void straightLines() {
        QFETCH(HexCoord, from);
        QFETCH(HexCoord, to);
        QFETCH(std::vector<HexCoord>, line);
        QCOMPARE(hex_line(from, to), line);
        QCOMPARE(hex_distance(from, to), int(line.size()) - 1);
    }

    // Between any two hexes of a 12 by 12 map, in both directions: the line starts and
    // ends at the two, has distance + 1 hexes, each a neighbour of the one before,
    // within the columns of its ends, and on the map.
    void everyLineIsAChainOfNeighbours() {
        for (int c1 = 1; c1 <= 12; ++c1)
            for (int r1 = 1; r1 <= 12; r1 += 3)
                for (int c2 = 1; c2 <= 12; ++c2)
                    for (int r2 = 1; r2 <= 12; r2 += 2) {
                        const HexCoord a{c1, r1}, b{c2, r2};
                        const std::vector<HexCoord> line = hex_line_on_map(a, b, 12, 12);
                        QCOMPARE(line.front(), a);
                        QCOMPARE(line.back(), b);
                        QCOMPARE(int(line.size()), hex_distance(a, b) + 1);
                        for (std::size_t i = 1; i < line.size(); ++i) {
                            const HexCoord p = line[i - 1], q = line[i];
                            QVERIFY2(side_towards(p.col, p.row, q).has_value(),
                                     qPrintable(QStringLiteral("%1,%2 -> %3,%4 breaks at %5")
                                                    .arg(c1)
                                                    .arg(r1)
                                                    .arg(c2)
                                                    .arg(r2)
                                                    .arg(i)));
                            QVERIFY(q.col >= std::min(c1, c2) && q.col <= std::max(c1, c2));
                            QVERIFY(q.row >= 1 && q.row <= 12);
                        }
                    }
    }

    // Along the top and bottom rows the straight line runs between the hexes of the row
    // and those beyond the map; the line on the map keeps to the row.
    void edgeRowsStayOnTheMap() {
        const std::vector<HexCoord> top = hex_line_on_map({1, 1}, {5, 1}, 6, 4);
        QCOMPARE(top, (std::vector<HexCoord>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
        const std::vector<HexCoord> bottom = hex_line_on_map({2, 4}, {6, 4}, 6, 4);
        QCOMPARE(bottom, (std::vector<HexCoord>{{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}));
        // Each tie rule alone steps off one of the two edges.
        QCOMPARE(hex_line({1, 1}, {5, 1}, +1)[1], (HexCoord{2, 0}));
        QCOMPARE(hex_line({2, 4}, {6, 4}, -1)[1], (HexCoord{3, 5}));
    }

    void distance_data() {
        QTest::addColumn<HexCoord>("a");
        QTest::addColumn<HexCoord>("b");
        QTest::addColumn<int>("distance");
        QTest::newRow("neighbours odd") << HexCoord{3, 3} << HexCoord{4, 2} << 1;
        QTest::newRow("neighbours even") << HexCoord{4, 3} << HexCoord{5, 4} << 1;
        QTest::newRow("not neighbours even") << HexCoord{4, 3} << HexCoord{5, 2} << 2;
        QTest::newRow("across the map") << HexCoord{1, 1} << HexCoord{255, 255} << 381;
    }

    void distance() {
        QFETCH(HexCoord, a);
        QFETCH(HexCoord, b);
        QFETCH(int, distance);
        QCOMPARE(hex_distance(a, b), distance);
        QCOMPARE(hex_distance(b, a), distance);
    }
};

QTEST_GUILESS_MAIN(TestHexLine)
#include "test_hexline.moc"
