// SPDX-License-Identifier: MIT
#include "view/scrollrange.h"

#include <QTest>

using namespace qor;

// Checks scroll_maxima, which turns a map size in hexes and a view size in pixels into the
// furthest horizontal and vertical scroll positions, against a table of expected results.
class TestScrollRange : public QObject {
    Q_OBJECT

private slots:
    void scrollMaxima_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("viewW");
        QTest::addColumn<int>("viewH");
        QTest::addColumn<int>("hMax");
        QTest::addColumn<int>("vMax");
        QTest::newRow("A4 at design size") << 6 << 7 << 353 << 353 << 0 << 77;
        QTest::newRow("standard at design size") << 15 << 17 << 353 << 353 << 360 << 587;
        QTest::newRow("empty map") << 0 << 0 << 353 << 353 << 0 << 0;
        QTest::newRow("widest map") << 255 << 255 << 353 << 353 << 10920 << 12725;
        // The view is 300 wider and 100 higher than in the standard row, so the maxima drop from
        // 360 to 60 and from 587 to 487.
        QTest::newRow("larger view") << 15 << 17 << 653 << 453 << 60 << 487;
        // The standard row implies 360 + 353 = 713 by 587 + 353 = 940 pixels; this view exceeds
        // both, so the maxima stop at 0.
        QTest::newRow("view larger than map") << 15 << 17 << 1200 << 1000 << 0 << 0;
        QTest::newRow("smaller view") << 6 << 7 << 100 << 100 << 217 << 330;
    }
    void scrollMaxima() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, viewW);
        QFETCH(int, viewH);
        QFETCH(int, hMax);
        QFETCH(int, vMax);
        QCOMPARE(scroll_maxima(w, h, viewW, viewH), (ScrollRange{hMax, vMax}));
    }
};

QTEST_GUILESS_MAIN(TestScrollRange)
#include "test_scrollrange.moc"
