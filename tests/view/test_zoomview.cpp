// SPDX-License-Identifier: MIT
// The zoomed view's pictures: the zoom steps, sharp enlarging, area-averaged reducing,
// the reduced tiles, the scroll that composes only what came into view, and the picture
// of one zoom kept up to date behind one set of calls.
#include "model/hexgeometry.h"
#include "support/renderfixture.h"
#include "view/reducedtiles.h"
#include "view/viewpicture.h"
#include "view/zoomedpicture.h"
#include "view/zoomlevels.h"
#include "view/zoomscale.h"

#include <QPainter>
#include <QTest>

#include <cmath>

using namespace qor;
using namespace qor::test;

namespace {

/// `picture` on a white canvas of at least `size`.
QImage padded(const QImage& picture, QSize size) {
    QImage canvas(size.expandedTo(picture.size()), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            canvas.setPixel(x, y, picture.pixel(x, y));
    return canvas;
}

/// `picture` with `area` painted over: two pictures that differ only within `area` are
/// the same this way.
QImage outside(QImage picture, const QRect& area) {
    QPainter(&picture).fillRect(area, Qt::magenta);
    return picture;
}

int darkness(QRgb p) {
    return 255 - qGray(p);
}

} // namespace

class TestZoomView : public QObject {
    Q_OBJECT
private slots:
    void steps_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("expected");
        QTest::newRow("in from 100") << 100 << 1 << 150;
        QTest::newRow("out from 100") << 100 << -1 << 67;
        QTest::newRow("two out from 50") << 50 << -2 << 25;
        QTest::newRow("past the smallest") << 33 << -5 << 25;
        QTest::newRow("past the largest") << 300 << 4 << 400;
        QTest::newRow("between steps goes from the nearest") << 70 << 1 << 100;
        QTest::newRow("below the smallest: the smallest") << -40 << 0 << 25;
        QTest::newRow("no step") << 200 << 0 << 200;
    }
    void steps() {
        QFETCH(int, percent);
        QFETCH(int, steps);
        QFETCH(int, expected);
        QCOMPARE(zoom_step(percent, steps).percent, expected);
        // Every step's fraction is its percentage, to the nearest whole percent.
        for (const ZoomLevel& z : zoom_levels())
            QCOMPARE(int(std::lround(100.0 * z.num / z.den)), z.percent);
    }

    void fit_data() {
        QTest::addColumn<QSize>("map");
        QTest::addColumn<QSize>("view");
        QTest::addColumn<int>("expected");
        QTest::newRow("small map, large view") << QSize(100, 100) << QSize(800, 600) << 400;
        QTest::newRow("exactly the view") << QSize(353, 353) << QSize(353, 353) << 100;
        QTest::newRow("one pixel too wide") << QSize(354, 100) << QSize(353, 353) << 67;
        QTest::newRow("two thirds fit exactly") << QSize(300, 300) << QSize(200, 200) << 67;
        QTest::newRow("huge map: the smallest step")
            << QSize(11235, 13025) << QSize(800, 600) << 25;
    }
    void fit() {
        QFETCH(QSize, map);
        QFETCH(QSize, view);
        QFETCH(int, expected);
        QCOMPARE(fit_zoom(map, view).percent, expected);
    }

    void enlargeIsSharp_data() {
        QTest::addColumn<int>("percent");
        QTest::newRow("150 %") << 150;
        QTest::newRow("200 %") << 200;
        QTest::newRow("300 %") << 300;
        QTest::newRow("400 %") << 400;
    }
    void enlargeIsSharp() {
        QFETCH(int, percent);
        const ZoomLevel zoom = zoom_level(percent);
        QImage source(7, 5, QImage::Format_RGB32);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                source.setPixel(x, y, qRgb(x * 30, y * 50, 7));
        QImage target(40, 30, QImage::Format_RGB32);
        target.fill(Qt::black);
        enlarge_nearest(source, target, zoom.scale(), target.rect());
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                // The source pixel whose enlarged square holds this one, white past it.
                const int sx = int(std::floor(x / zoom.factor()));
                const int sy = int(std::floor(y / zoom.factor()));
                const QRgb expected = sx < 7 && sy < 5 ? source.pixel(sx, sy) : qRgb(255, 255, 255);
                QCOMPARE(target.pixel(x, y), expected);
            }
        }
        // A part: only that part is written.
        target.fill(Qt::black);
        enlarge_nearest(source, target, zoom.scale(), QRect(3, 2, 5, 4));
        QCOMPARE(target.pixel(2, 2), qRgb(0, 0, 0));
        QCOMPARE(target.pixel(8, 2), qRgb(0, 0, 0));
        QCOMPARE(target.pixel(3, 6), qRgb(0, 0, 0));
        QCOMPARE(target.pixel(7, 5), source.pixel(int(7 / zoom.factor()), int(5 / zoom.factor())));
    }

    void reduceAveragesAreas() {
        // Two thirds: every result pixel covers one and a half source pixels each way.
        QImage source(3, 3, QImage::Format_RGB32);
        source.fill(qRgb(255, 255, 255));
        source.setPixel(0, 0, qRgb(0, 0, 0));
        source.setPixel(2, 2, qRgb(0, 90, 180));
        const QImage reduced = reduce_area(source, zoom_level(67).scale());
        QCOMPARE(reduced.size(), QSize(2, 2));
        // Pixel 0 of the source wholly, half of its right and lower neighbours, a quarter
        // of the diagonal one: 1 of 2.25 black.
        QCOMPARE(qRed(reduced.pixel(0, 0)), 142); // 255 * 1.25 / 2.25
        QCOMPARE(reduced.pixel(1, 0), qRgb(255, 255, 255));
        QCOMPARE(reduced.pixel(1, 1),
                 qRgb(142, 182, 222)); // 4 of 9 samples of the blue-green pixel
        // Whole factors: plain means of square blocks.
        QImage block(4, 4, QImage::Format_RGB32);
        block.fill(qRgb(200, 100, 0));
        block.setPixel(1, 2, qRgb(0, 0, 0));
        QCOMPARE(reduce_area(block, zoom_level(25).scale()).pixel(0, 0), qRgb(188, 94, 0));
        QCOMPARE(reduce_area(block, zoom_level(50).scale()).pixel(0, 1), qRgb(150, 75, 0));
    }

    // A thin dark line on light ground stays visibly darker at every reduced step and
    // every offset, where picking one pixel in a few would lose it.
    void thinLinesStayVisible_data() {
        QTest::addColumn<int>("percent");
        QTest::newRow("25 %") << 25;
        QTest::newRow("33 %") << 33;
        QTest::newRow("50 %") << 50;
        QTest::newRow("67 %") << 67;
    }
    void thinLinesStayVisible() {
        QFETCH(int, percent);
        const ZoomLevel zoom = zoom_level(percent);
        for (int offset = 0; offset < 4; ++offset) {
            QImage ground(120, 120, QImage::Format_RGB32);
            ground.fill(qRgb(235, 225, 200)); // sand
            for (int i = 0; i < 120; ++i) {
                ground.setPixel(i, 30 + offset, qRgb(60, 50, 40)); // across
                ground.setPixel(70 + offset, i, qRgb(60, 50, 40)); // down
            }
            const QImage reduced = reduce_area(ground, zoom.scale());
            const int across = (30 + offset) * zoom.num / zoom.den;
            const int down = (70 + offset) * zoom.num / zoom.den;
            const int plain = darkness(reduced.pixel(5, 5));
            for (int i = 0; i < reduced.width(); ++i) {
                QVERIFY2(darkness(reduced.pixel(i, across)) >= plain + 30,
                         qPrintable(QStringLiteral("offset %1, column %2").arg(offset).arg(i)));
                QVERIFY2(darkness(reduced.pixel(down, i)) >= plain + 30,
                         qPrintable(QStringLiteral("offset %1, row %2").arg(offset).arg(i)));
            }
        }
    }

    // The tiles put together equal the whole map picture reduced in one piece, from any
    // origin; an edit shows once its area is dropped.
    void tilesEqualTheWholeMapReduced_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QPoint>("origin");
        QTest::newRow("25 % at the corner") << 25 << QPoint(0, 0);
        QTest::newRow("33 % across tile seams") << 33 << QPoint(150, 150);
        QTest::newRow("50 % scrolled") << 50 << QPoint(257, 311);
        QTest::newRow("67 % scrolled") << 67 << QPoint(301, 99);
    }
    void tilesEqualTheWholeMapReduced() {
        QFETCH(int, percent);
        QFETCH(QPoint, origin);
        const ZoomLevel zoom = zoom_level(percent);
        SceneFixture s = busyScene(30, 26, 3);
        const QSize shown(260, 190);
        const auto expected = [&] {
            // Whole tiles reduce alike: reduce a picture whose size is a whole number
            // of tiles.
            const int t = ReducedTiles::kTileMapSize;
            const QSize whole = export_size(s.map_width(), s.map_height());
            const QImage map = padded(composeWholeMap(s), QSize((whole.width() / t + 2) * t,
                                                                (whole.height() / t + 2) * t));
            return reduce_area(map, zoom.scale()).copy(QRect(origin, shown));
        };
        ReducedTiles tiles;
        tiles.setZoom(zoom);
        QImage target(shown, QImage::Format_RGB32);
        tiles.paint(target, s, origin);
        QCOMPARE(differingPixels(target, expected()), 0);
        const int composed = tiles.tilesComposed();
        QVERIFY(composed > 0);

        // Painted again: nothing composed.
        tiles.paint(target, s, origin);
        QCOMPARE(tiles.tilesComposed(), composed);

        // An edit: the hex in view gets another ground; dropping its area shows it.
        const QPointF centre =
            QPointF(origin + QPoint(shown.width() / 2, shown.height() / 2)) / zoom.factor();
        HexCoord hex{1, 1};
        for (int col = 1; col <= s.map_width(); ++col)
            for (int row = 1; row <= s.map_height(); ++row)
                if (hex_picture_rect(col, row).contains(centre.toPoint()))
                    hex = {col, row};
        hexcell& cell = s.hexmap.at(hex);
        cell.ground = std::uint8_t((cell.ground + 1) % s.tiles.ground_count());
        tiles.invalidate(area_of_hexes({hex}));
        tiles.paint(target, s, origin);
        QVERIFY(tiles.tilesComposed() > composed);
        QCOMPARE(differingPixels(target, expected()), 0);
    }

    // Scrolling moves what stays in view and composes the rest: the same picture as a
    // full redraw at the new position.
    void scrollEqualsFullRedraw_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("one hex right") << QPoint(100, 60) << QPoint(144, 60);
        QTest::newRow("one hex left") << QPoint(100, 60) << QPoint(56, 60);
        QTest::newRow("one hex down") << QPoint(100, 60) << QPoint(100, 111);
        QTest::newRow("one hex up") << QPoint(100, 60) << QPoint(100, 9);
        QTest::newRow("diagonal") << QPoint(100, 60) << QPoint(57, 171);
        QTest::newRow("by a pixel") << QPoint(100, 60) << QPoint(101, 59);
        QTest::newRow("more than a view") << QPoint(0, 0) << QPoint(700, 0);
    }
    void scrollEqualsFullRedraw() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        const SceneFixture s = busyScene(25, 20, 3);
        ViewPicture picture;
        picture.resize(QSize(301, 253));
        picture.setOrigin(from);
        picture.redraw(s);
        picture.scrollTo(s, to);
        QCOMPARE(picture.origin(), to);
        const QImage scrolled = picture.image().copy();
        picture.redraw(s);
        QCOMPARE(differingPixels(scrolled, picture.image()), 0);
    }

    // At every kind of zoom the shown picture is the whole map at that zoom, cut at the
    // scroll position: after a full redraw, after a scroll, and after an edit that only
    // the changed hexes' surroundings are composed for.
    void zoomedPictureShowsTheMapAtItsZoom_data() {
        QTest::addColumn<int>("percent");
        for (const int percent : {25, 67, 100, 150, 300})
            QTest::addRow("%d %%", percent) << percent;
    }
    void zoomedPictureShowsTheMapAtItsZoom() {
        QFETCH(int, percent);
        const ZoomLevel zoom = zoom_level(percent);
        SceneFixture s = busyScene(20, 16, 3);
        const QSize view(240, 180);
        // What the view should show from `position` (map pixels).
        const auto expected = [&](QPoint position) {
            const int t = ReducedTiles::kTileMapSize;
            const QSize whole = export_size(s.map_width(), s.map_height());
            const QImage map = padded(composeWholeMap(s), QSize((whole.width() / t + 2) * t,
                                                                (whole.height() / t + 2) * t));
            if (zoom.num < zoom.den)
                return reduce_area(map, zoom.scale())
                    .copy(QRect(QPoint(position.x() * zoom.num / zoom.den,
                                       position.y() * zoom.num / zoom.den),
                                view));
            QImage shown(view, QImage::Format_RGB32);
            const QSize span(map_span(view.width(), zoom), map_span(view.height(), zoom));
            enlarge_nearest(map.copy(QRect(position, span)), shown, zoom.scale(), shown.rect());
            return shown;
        };
        ZoomedPicture picture;
        picture.setView(zoom, view);
        QCOMPARE(picture.reduces(), percent < 100);
        const QPoint first(130, 70);
        picture.redraw(s, first);
        QCOMPARE(picture.image().size(), view);
        QCOMPARE(differingPixels(picture.image(), expected(first)), 0);

        const QPoint second(197, 111);
        QVERIFY(!picture.scrollTo(s, second).isEmpty());
        QCOMPARE(differingPixels(picture.image(), expected(second)), 0);

        // An edit of the hex in the middle of the view: raised above its neighbours (dry,
        // so its feature shows), its feature toggled.
        const QPoint centre = second + QPoint(picture.span().width(), picture.span().height()) / 2;
        const std::optional<HexCoord> hex =
            hex_at(centre, s.map_width(), s.map_height(), s.tiles.ground_mask);
        QVERIFY(hex);
        const QImage before = picture.image().copy();
        hexcell& cell = s.hexmap.at(*hex);
        cell.level = kMaxLevel;
        cell.feature = cell.feature == kNoFeature ? 0 : kNoFeature;
        const QRect changed = picture.hexesChanged(s, {*hex}, false);
        QVERIFY(differingPixels(picture.image(), before) > 0);
        QCOMPARE(differingPixels(picture.image(), expected(second)), 0);
        QCOMPARE(differingPixels(outside(picture.image(), changed), outside(before, changed)), 0);

        // A hexside set on one of its edges: both hexes of the edge are named.
        const QImage unedged = picture.image().copy();
        s.hexmap.hexsides().set(*hex, NorthEast, 2);
        const QRect edged =
            picture.hexesChanged(s, {*hex, neighbour(hex->col, hex->row, NorthEast)}, false);
        QVERIFY(differingPixels(picture.image(), unedged) > 0);
        QCOMPARE(differingPixels(picture.image(), expected(second)), 0);
        QCOMPARE(differingPixels(outside(picture.image(), edged), outside(unedged, edged)), 0);
    }
};

QTEST_MAIN(TestZoomView)
#include "test_zoomview.moc"
