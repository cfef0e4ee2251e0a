// SPDX-License-Identifier: MIT
#include "model/hexgeometry.h"
#include "support/renderfixture.h"
#include "view/mapoverview.h"
#include "view/viewpicture.h"
#include "view/zoomscale.h"

#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// A picture from rows of pixel values (grey levels), for readable table rows.
QImage greys(const std::vector<std::vector<int>>& rows) {
    // The first row sets the width, so there must be at least one row and none shorter than the
    // first; the .size() indexing below is unchecked.
    QImage image(int(rows.front().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int v = rows[std::size_t(y)][std::size_t(x)];
            image.setPixel(x, y, qRgb(v, v, v));
        }
    return image;
}

/// Composes every band of `overview`, `pixels` map pixels at a time.
int composeAll(MapOverview& overview, const SceneFixture& s, qsizetype pixels) {
    // A false return means nothing was left to compose, so only bands that did work are counted.
    int bands = 0;
    while (overview.compose_next_band(s, pixels))
        ++bands;
    return bands;
}

} // namespace

// Checks the area reduction on tiny hand-worked pictures, then uses it as the reference: an
// overview built in bands, or updated after an edit, must equal the whole map rendered at once and
// reduced by the same factor.
class TestMapOverview : public QObject {
    Q_OBJECT

private slots:
    void reduceAveragesBlocks_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QImage>("reduced");
        // The left block is (0 + 100 + 200 + 100) / 4 = 100, the right one (10 + 10 + 30 + 30) / 4
        // = 20.
        QTest::newRow("2x2 blocks")
            << greys({{0, 100, 10, 10}, {200, 100, 30, 30}}) << 2 << greys({{100, 20}});
        // A cut block divides by the pixels it has: the right edge gives (50 + 150) / 2 = 100, and
        // the corner is its single 7.
        QTest::newRow("cut blocks average what they hold")
            << greys({{0, 100, 50}, {100, 0, 150}, {40, 40, 7}}) << 2
            << greys({{50, 100}, {40, 7}});
        QTest::newRow("halves round up") << greys({{0, 1}}) << 2 << greys({{1}});
        QTest::newRow("factor 1 is a copy")
            << greys({{3, 4}, {5, 6}}) << 1 << greys({{3, 4}, {5, 6}});
        // A one-pixel black line across white, reduced by 4: a grey line, not gone.
        QTest::newRow("thin line stays")
            << greys(
                   {{255, 255, 255, 255}, {0, 0, 0, 0}, {255, 255, 255, 255}, {255, 255, 255, 255}})
            << 4 << greys({{191}});
    }
    void reduceAveragesBlocks() {
        QFETCH(QImage, picture);
        QFETCH(int, factor);
        QFETCH(QImage, reduced);
        QCOMPARE(reduce_area(picture, {1, factor}, EdgeCells::Averaged), reduced);
    }

    void bandsBuildTheWholeReducedMap_data() {
        QTest::addColumn<int>("longest");
        QTest::addColumn<qsizetype>("pixels");
        // The 9x7 map is 431 by 399 pixels. The factor is the smallest whole number that brings
        // the longer side within the limit: 431 / 120 is 3.6, so 4, which gives 108 pixels.
        QTest::newRow("factor 4, one band") << 120 << qsizetype(1) * 1024 * 1024 * 1024;
        QTest::newRow("factor 4, small bands") << 120 << qsizetype(3000);
        // A limit of one pixel is less than any block, yet each call must still make progress or
        // the loop in composeAll would not finish the map.
        QTest::newRow("factor 3, one-block bands") << 170 << qsizetype(1);
        QTest::newRow("factor 7, large bands") << 70 << qsizetype(60000);
    }
    void bandsBuildTheWholeReducedMap() {
        QFETCH(int, longest);
        QFETCH(qsizetype, pixels);
        const SceneFixture s = busyScene(9, 7, 3);
        MapOverview overview;
        overview.reset(s, longest);
        // The full map size is known right after the reset, before any band is composed.
        QCOMPARE(overview.map_size(), export_size(9, 7));
        QVERIFY(std::max(overview.picture().width(), overview.picture().height()) <= longest);
        QVERIFY(!overview.complete());
        const int bands = composeAll(overview, s, pixels);
        QVERIFY(overview.complete());
        QVERIFY(bands >= 1);
        QCOMPARE(overview.picture(),
                 reduce_area(composeWholeMap(s), {1, overview.factor()}, EdgeCells::Averaged));
    }

    void anEditRecomposesOnlyItsArea() {
        SceneFixture s = busyScene(9, 7, 5);
        MapOverview overview;
        overview.reset(s, 100);
        composeAll(overview, s, 1 << 20);
        const std::vector<HexCoord> changed = {{4, 3}, {5, 5}};
        // A second scene of the same size lends its hexes, so the edit changes the contents and
        // not the map's dimensions.
        const SceneFixture other = busyScene(9, 7, 6);
        for (const HexCoord& c : changed)
            s.hexmap.at(c) = other.hexmap.at(c);
        // Rendered from scratch after the edit, while the overview still shows the old map.
        const QImage want =
            reduce_area(composeWholeMap(s), {1, overview.factor()}, EdgeCells::Averaged);
        // The edit must be visible at this reduction; otherwise an update that did nothing would
        // pass.
        QVERIFY(want != overview.picture());
        overview.update_area(s, area_of_hexes(changed));
        QCOMPARE(overview.picture(), want);

        // A hexside set on an edge: both hexes of the edge are named.
        s.hexmap.hexsides().set({6, 2}, SouthWest, 0);
        // This second edit starts from the overview just updated, so a fault left by the first
        // update would show here too.
        const QImage edged =
            reduce_area(composeWholeMap(s), {1, overview.factor()}, EdgeCells::Averaged);
        QVERIFY(edged != overview.picture());
        overview.update_area(s, area_of_hexes({{6, 2}, neighbour(6, 2, SouthWest)}));
        QCOMPARE(overview.picture(), edged);
    }
};

QTEST_MAIN(TestMapOverview)
#include "test_mapoverview.moc"
