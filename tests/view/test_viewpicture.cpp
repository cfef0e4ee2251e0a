// SPDX-License-Identifier: MIT
#include "model/hexgeometry.h"
#include "support/renderfixture.h"
#include "view/mapcompose.h"
#include "view/viewpicture.h"

#include <QPainter>
#include <QRegion>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// The view that a full redraw should show: the whole map composed on a canvas large
/// enough for the view, then cut at the scroll position.
QImage expectedView(const MapScene& s, QPoint scroll, QSize view) {
    const QSize whole = export_size(s.map_width(), s.map_height());
    const QSize canvas(std::max(whole.width(), scroll.x() + view.width()),
                       std::max(whole.height(), scroll.y() + view.height()));
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int col = 1; col <= s.map_width(); ++col)
        for (int row = 1; row <= s.map_height(); ++row)
            compose_hex(image, QPoint(0, 0), s, {col, row});
    return image.copy(QRect(scroll, view));
}

/// `picture` with `area` painted over: two pictures that differ only within `area` are
/// the same this way.
QImage outside(QImage picture, const QRect& area) {
    QPainter(&picture).fillRect(area, Qt::magenta);
    return picture;
}

bool allWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != 0xffffff)
                return false;
    return true;
}

/// An 8 by 8 map of grounds in diagonal stripes, shown in a view of the design size
/// scrolled to 60, 30.
struct StripedView {
    SceneFixture s;
    ViewPicture picture;

    StripedView() {
        s.tiles = renderTileset();
        s.hexmap = plainMap(8, 8);
        for (int col = 1; col <= 8; ++col)
            for (int row = 1; row <= 8; ++row)
                s.hexmap.at(col, row).ground = std::uint8_t((col + row) % 4);
        picture.resize(QSize(353, 353));
        picture.setOrigin(QPoint(60, 30));
        picture.redraw(s);
    }
};

} // namespace

class TestViewPicture : public QObject {
    Q_OBJECT

private slots:
    // Any view size and scroll position shows every hex it meets: no white strips.
    void fullRedrawShowsTheMapAtTheScrollPosition_data() {
        QTest::addColumn<QSize>("view");
        QTest::addColumn<QPoint>("scroll");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("design size at 0,0") << QSize(353, 353) << QPoint(0, 0) << 15 << 17;
        QTest::newRow("design size scrolled") << QSize(353, 353) << QPoint(255, 51) << 15 << 17;
        QTest::newRow("maximised window") << QSize(1920, 1080) << QPoint(0, 0) << 40 << 30;
        QTest::newRow("wide map far right") << QSize(700, 500) << QPoint(6300, 700) << 150 << 20;
        QTest::newRow("odd sizes and positions") << QSize(301, 97) << QPoint(1333, 77) << 40 << 9;
        QTest::newRow("scrolled past the map") << QSize(353, 353) << QPoint(900, 900) << 15 << 17;
        QTest::newRow("tiny view") << QSize(1, 1) << QPoint(60, 40) << 3 << 3;
    }
    void fullRedrawShowsTheMapAtTheScrollPosition() {
        QFETCH(QSize, view);
        QFETCH(QPoint, scroll);
        QFETCH(int, width);
        QFETCH(int, height);
        SceneFixture s;
        s.tiles = renderTileset();
        s.hexmap = busyMap(width, height, s.tiles, 5);
        ViewPicture picture;
        picture.resize(view);
        picture.setOrigin(scroll);
        picture.redraw(s);
        QCOMPARE(picture.image().size(), view);
        QCOMPARE(differingPixels(picture.image(), expectedView(s, scroll, view)), 0);
    }

    void noMapGivesWhite() {
        SceneFixture s;
        s.tiles = renderTileset();
        ViewPicture picture;
        picture.resize(QSize(353, 353));
        picture.image().fill(Qt::red);
        picture.redraw(s);
        QCOMPARE(picture.image().size(), QSize(353, 353));
        QVERIFY(allWhite(picture.image()));
    }

    // Redrawing a changed hex and its neighbours over the picture shows the changed hex
    // as a full redraw does, and leaves everything beyond the redrawn hexes as it was;
    // hexes off the map are skipped.
    void redrawOfSomeHexesMatchesAFullRedraw() {
        StripedView v;
        SceneFixture& s = v.s;
        const QImage before = v.picture.image().copy();

        s.hexmap.at(4, 4).ground = 3;
        s.hexmap.at(4, 4).feature = 1;
        std::vector<HexCoord> hexes{{0, 0}, {99, 4}};
        for (int col = 3; col <= 5; ++col)
            for (int row = 3; row <= 5; ++row)
                hexes.push_back({col, row});
        v.picture.redrawHexes(s, hexes);
        const QImage& after = v.picture.image();
        const QPoint origin = v.picture.origin();
        const QRect changed = hex_picture_rect(4, 4).translated(-origin);
        QVERIFY(differingPixels(after.copy(changed), before.copy(changed)) > 0);
        QCOMPARE(differingPixels(after.copy(changed),
                                 expectedView(s, origin, after.size()).copy(changed)),
                 0);
        QRegion redrawn;
        for (const HexCoord& hex : hexes)
            redrawn += hex_picture_rect(hex.col, hex.row).translated(-origin);
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (!redrawn.contains(QPoint(x, y)))
                    QCOMPARE(after.pixel(x, y), before.pixel(x, y));
    }

    // Redrawing around changed hexes gives the full redraw's picture and answers the
    // rectangle it composed, which holds every changed pixel; hexes out of view compose
    // nothing.
    void redrawAroundEqualsAFullRedraw() {
        StripedView v;
        SceneFixture& s = v.s;
        const QImage before = v.picture.image().copy();
        s.hexmap.at(3, 2).feature = 2;
        s.hexmap.at(6, 5).ground = 0;
        s.hexmap.at(6, 5).level = kLevelZero + 2; // hill edges
        s.hexmap.at(6, 5).zone[1] = true;         // zone edges on its neighbours
        const QRect changed = v.picture.redrawAround(s, {{3, 2}, {6, 5}});
        const QImage& after = v.picture.image();
        QCOMPARE(differingPixels(after, expectedView(s, v.picture.origin(), after.size())), 0);
        QVERIFY(differingPixels(after, before) > 0);
        QCOMPARE(differingPixels(outside(after, changed), outside(before, changed)), 0);

        // A hexside on an edge: the document names both hexes of the edge, each redraws
        // its half.
        const QImage unedged = v.picture.image().copy();
        s.hexmap.hexsides().set({4, 4}, SouthEast, 1);
        const QRect edged = v.picture.redrawAround(s, {{4, 4}, neighbour(4, 4, SouthEast)});
        QCOMPARE(
            differingPixels(v.picture.image(), expectedView(s, v.picture.origin(), after.size())),
            0);
        QVERIFY(differingPixels(v.picture.image(), unedged) > 0);
        QCOMPARE(differingPixels(outside(v.picture.image(), edged), outside(unedged, edged)), 0);

        // Scrolled away from the map, nothing of the hexes is in view.
        v.picture.setOrigin(QPoint(2000, 2000));
        QVERIFY(v.picture.redrawAround(s, {{3, 2}, {6, 5}}).isEmpty());
    }

    void resizeKeepsThePictureAndAddsWhite() {
        ViewPicture picture;
        picture.resize(QSize(20, 10));
        QCOMPARE(picture.image().size(), QSize(20, 10));
        QVERIFY(allWhite(picture.image()));
        picture.image().fill(Qt::blue);
        picture.resize(QSize(30, 5));
        QCOMPARE(picture.image().size(), QSize(30, 5));
        QCOMPARE(picture.image().pixel(19, 4), qRgb(0, 0, 255));
        QCOMPARE(picture.image().pixel(20, 0), qRgb(255, 255, 255));
        picture.clear();
        QVERIFY(allWhite(picture.image()));
        // Released, the memory goes; the next resize makes a white picture again.
        picture.release();
        QVERIFY(picture.image().isNull());
        picture.resize(QSize(30, 5));
        QCOMPARE(picture.image().size(), QSize(30, 5));
        QVERIFY(allWhite(picture.image()));
    }

    // A copy of the picture taken before a redraw (what the screen shows) keeps its
    // pixels: the redraw composes into memory of its own.
    void aCopyHandedOutIsNotDrawnOver() {
        StripedView v;
        const QImage shown = v.picture.image();
        const QImage pixels = shown.copy();
        v.s.hexmap.at(3, 3).feature = 1;
        v.picture.redraw(v.s);
        QVERIFY(differingPixels(v.picture.image(), pixels) > 0);
        QCOMPARE(differingPixels(shown, pixels), 0);
        v.picture.redrawHexes(v.s, {{3, 3}});
        QCOMPARE(differingPixels(shown, pixels), 0);
    }
};

QTEST_MAIN(TestViewPicture)
#include "test_viewpicture.moc"
