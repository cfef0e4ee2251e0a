// SPDX-License-Identifier: MIT
#include "edit/hexselection.h"
#include "support/edittileset.h"

#include <QTest>

#include <vector>

using namespace qor;

// QFETCH and addColumn can only carry types known to Qt's metatype system, so the vector is
// declared here, at global scope and with its full name.
Q_DECLARE_METATYPE(std::vector<qor::HexCoord>)

namespace {

/// One step of building a selection: add (+) or remove (-) a rectangle, select all (A)
/// or clear (C).
struct Step {
    // Only '+', '-' and 'A' are matched by name when a step is replayed; any other letter clears.
    char op = '+';
    // Left and top are the column and row of the first hex, counted from 1, then come width and
    // height. Steps A and C leave it unread.
    QRect rect;
};

} // namespace

// Has to follow the complete definition of Step and stand outside the unnamed namespace, because
// the macro specialises a template of Qt's.
Q_DECLARE_METATYPE(std::vector<Step>)

class TestHexSelection : public QObject {
    Q_OBJECT

private slots:
    // Selections of a 5 by 4 map built in steps: the hexes held, their order and the
    // bounding rectangle, including rectangles hanging over every edge of the map.
    void buildsSelection_data() {
        // Column names and types must match the QFETCH lines of buildsSelection(), which look them
        // up at run time.
        QTest::addColumn<std::vector<Step>>("steps");
        QTest::addColumn<std::vector<HexCoord>>("hexes");
        QTest::addColumn<QRect>("bounds");

        QTest::newRow("nothing") << std::vector<Step>{} << std::vector<HexCoord>{} << QRect();
        QTest::newRow("one hex") << std::vector<Step>{{'+', QRect(2, 3, 1, 1)}}
                                 << std::vector<HexCoord>{{2, 3}} << QRect(2, 3, 1, 1);
        QTest::newRow("rectangle, column by column")
            << std::vector<Step>{{'+', QRect(2, 2, 2, 2)}}
            << std::vector<HexCoord>{{2, 2}, {2, 3}, {3, 2}, {3, 3}} << QRect(2, 2, 2, 2);
        // The rectangle covers columns -3 to 2 and rows 0 to 1; only columns 1 and 2 of row 1 lie
        // on the map, so the bounds are 2 wide and 1 high.
        QTest::newRow("clipped at the top-left")
            << std::vector<Step>{{'+', QRect(-3, 0, 6, 2)}} << std::vector<HexCoord>{{1, 1}, {2, 1}}
            << QRect(1, 1, 2, 1);
        QTest::newRow("clipped at the bottom-right")
            << std::vector<Step>{{'+', QRect(5, 4, 9, 9)}} << std::vector<HexCoord>{{5, 4}}
            << QRect(5, 4, 1, 1);
        // The first starts one column past the right edge, the second ends at row -3. The bounds
        // must then equal a default QRect, not just be some empty one.
        QTest::newRow("wholly off the map")
            << std::vector<Step>{{'+', QRect(6, 1, 3, 3)}, {'+', QRect(1, -5, 3, 3)}}
            << std::vector<HexCoord>{} << QRect();
        // The bounds span the gap: 5 by 4 around only two hexes.
        QTest::newRow("two rectangles apart")
            << std::vector<Step>{{'+', QRect(1, 1, 1, 1)}, {'+', QRect(5, 4, 1, 1)}}
            << std::vector<HexCoord>{{1, 1}, {5, 4}} << QRect(1, 1, 5, 4);
        // Every outer row and column still holds a hex, so the bounds stay as they were.
        QTest::newRow("hole removed from the middle")
            << std::vector<Step>{{'+', QRect(1, 1, 3, 3)}, {'-', QRect(2, 2, 1, 1)}}
            << std::vector<HexCoord>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}
            << QRect(1, 1, 3, 3);
        // The removal covers columns 0 and 1, which empties column 1: the left bound moves from 1
        // to 2 and the width drops from 3 to 2.
        QTest::newRow("removing an edge shrinks the bounds")
            << std::vector<Step>{{'+', QRect(1, 1, 3, 2)}, {'-', QRect(0, 0, 2, 9)}}
            << std::vector<HexCoord>{{2, 1}, {2, 2}, {3, 1}, {3, 2}} << QRect(2, 1, 2, 2);
        QTest::newRow("select all then remove all but one column")
            << std::vector<Step>{{'A', {}}, {'-', QRect(1, 1, 4, 4)}}
            << std::vector<HexCoord>{{5, 1}, {5, 2}, {5, 3}, {5, 4}} << QRect(5, 1, 1, 4);
        QTest::newRow("clear after adding")
            << std::vector<Step>{{'+', QRect(1, 1, 5, 4)}, {'C', {}}} << std::vector<HexCoord>{}
            << QRect();
        QTest::newRow("an empty rectangle adds nothing")
            << std::vector<Step>{{'+', QRect(2, 2, 0, 3)}} << std::vector<HexCoord>{} << QRect();
    }
    void buildsSelection() {
        QFETCH(std::vector<Step>, steps);
        QFETCH(std::vector<HexCoord>, hexes);
        QFETCH(QRect, bounds);

        // The expected hexes and bounds of every data row are worked out for this size.
        HexSelection sel(5, 4);
        for (const Step& st : steps) {
            switch (st.op) {
            case '+':
                sel.addRect(st.rect);
                break;
            case '-':
                sel.removeRect(st.rect);
                break;
            case 'A':
                sel.selectAll();
                break;
            default:
                sel.clear();
            }
        }
        // Compares element by element, so the order counts too: by column, then by row within it.
        QCOMPARE(sel.hexes(), hexes);
        QCOMPARE(sel.bounds(), bounds);
        QCOMPARE(sel.empty(), hexes.empty());
        QCOMPARE(sel.count(), int(hexes.size()));
        // contains() agrees with hexes() on every hex of the map and a ring around it.
        for (int col = 0; col <= 6; ++col)
            for (int row = 0; row <= 5; ++row) {
                // The ring, columns 0 and 6 and rows 0 and 5, is in no expected list, so
                // contains() must answer false there.
                const bool listed =
                    std::find(hexes.begin(), hexes.end(), HexCoord{col, row}) != hexes.end();
                QVERIFY2(sel.contains({col, row}) == listed,
                         qPrintable(QStringLiteral("hex %1, %2").arg(col).arg(row)));
            }
    }

    // A default selection belongs to no map: it takes nothing and holds nothing.
    void defaultSelectionHoldsNothing() {
        HexSelection sel;
        sel.addRect(QRect(1, 1, 3, 3));
        sel.selectAll();
        // A single hex is refused just like a rectangle, as no coordinate lies within a 0 by 0
        // map.
        sel.set({1, 1}, true);
        QVERIFY(sel.empty());
        QCOMPARE(sel.bounds(), QRect());
        QCOMPARE(sel.width(), 0);
        QCOMPARE(sel.height(), 0);
    }

    // Select all covers the largest map exactly.
    void selectAllOfLargestMap() {
        HexSelection sel(255, 255);
        sel.selectAll();
        QCOMPARE(sel.count(), 255 * 255);
        QCOMPARE(sel.bounds(), QRect(1, 1, 255, 255));
        QVERIFY(sel.contains({255, 255}));
        // One column past the edge; cut to eight bits, 256 would become 0.
        QVERIFY(!sel.contains({256, 255}));
    }
};

QTEST_GUILESS_MAIN(TestHexSelection)
#include "test_hexselection.moc"
