// SPDX-License-Identifier: MIT
#include "model/hexgeometry.h"
#include "support/renderfixture.h"
#include "view/hexrenderer.h"
#include "view/viewbuffer.h"

#include <QRegion>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// The view that a full redraw should show: the whole map composed on a canvas large
/// enough for the view, then cut at the scroll positions.
QImage expectedView(const QORvars& s) {
    const QSize whole = export_size(s.map_width(), s.map_height());
    // QImage::copy fills whatever lies outside its source with zero pixels, which are black here,
    // not white. The canvas therefore reaches at least to the view's far corner: scrolled to 900
    // with a view of 353, it is at least 1253 each way.
    const QSize canvas(std::max(whole.width(), s.h_position + s.view_width),
                       std::max(whole.height(), s.v_position + s.view_height));
    QImage image(canvas, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the hexes need not cover the whole canvas.
    image.fill(Qt::white);
    for (int col = 1; col <= s.map_width(); ++col)
        for (int row = 1; row <= s.map_height(); ++row)
            Refresh_hex(image, QPoint(0, 0), s, col, row);
    return image.copy(s.h_position, s.v_position, s.view_width, s.view_height);
}

// The mask drops the alpha byte, so only the colour counts. An image without pixels passes too, so
// check the size first where that matters.
bool allWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != 0xffffff)
                return false;
    return true;
}

} // namespace

// The tests drive the view through the fields of QORvars: the scroll position and view size go in,
// map_image holds the visible picture, and map_buffer is a working copy that must be null again
// once a redraw is done.
class TestViewBuffer : public QObject {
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
        QORvars s;
        s.tiles = renderTileset();
        s.hexmap = busyMap(width, height, s.tiles, 5);
        s.view_width = view.width();
        s.view_height = view.height();
        s.h_position = scroll.x();
        s.v_position = scroll.y();
        // Takes the picture's size from view_width and view_height, so these are set first;
        // Refresh_map then draws the map into it.
        Resize_Map_Image(s);
        Refresh_map(s);
        QVERIFY(s.map_buffer.isNull());
        QCOMPARE(s.map_image.size(), view);
        QCOMPARE(differingPixels(s.map_image, expectedView(s)), 0);
    }

    void noMapGivesWhite() {
        QORvars s;
        s.tiles = renderTileset();
        s.map_image = QImage(353, 353, QImage::Format_RGB32);
        // Red makes any pixel the redraw fails to clear show up in the white check below.
        s.map_image.fill(Qt::red);
        Refresh_map(s);
        QCOMPARE(s.map_image.size(), QSize(353, 353));
        QVERIFY(allWhite(s.map_image));
    }

    // Redrawing a changed hex and its neighbours over the picture shows the changed hex
    // as a full redraw does, and leaves everything beyond the redrawn hexes as it was;
    // hexes off the map are skipped.
    void redrawOfSomeHexesMatchesAFullRedraw() {
        QORvars s;
        s.tiles = renderTileset();
        s.hexmap = plainMap(8, 8);
        for (int col = 1; col <= 8; ++col)
            for (int row = 1; row <= 8; ++row)
                s.hexmap.at(col, row).ground = std::uint8_t((col + row) % 4);
        // A scroll position other than 0, 0 makes a mix-up of map and view coordinates visible.
        s.h_position = 60;
        s.v_position = 30;
        Resize_Map_Image(s);
        Refresh_map(s);
        // Shares its pixels with map_image until that is written to; QImage then detaches, so this
        // keeps the old picture.
        const QImage before = s.map_image;

        // The stripes gave this hex ground (4 + 4) % 4 = 0, so ground 3 is a real change.
        s.hexmap.at(4, 4).ground = 3;
        s.hexmap.at(4, 4).feature = 1;
        // Columns and rows run from 1 to 8 here, so both of these lie off the map; the loops add
        // the nine hexes around and including 4, 4.
        std::vector<HexCoord> hexes{{0, 0}, {99, 4}};
        for (int col = 3; col <= 5; ++col)
            for (int row = 3; row <= 5; ++row)
                hexes.push_back({col, row});
        Refresh_hexes(s, hexes);
        QVERIFY(s.map_buffer.isNull());
        const QPoint origin(s.h_position, s.v_position);
        // hex_picture_rect answers in map pixels; subtracting the scroll position turns that into
        // view pixels, the coordinates of map_image.
        const QRect changed = hex_picture_rect(4, 4).translated(-origin);
        QVERIFY(differingPixels(s.map_image.copy(changed), before.copy(changed)) > 0);
        QCOMPARE(differingPixels(s.map_image.copy(changed), expectedView(s).copy(changed)), 0);
        // Joins the rectangles of the listed hexes in view pixels; the loops below hold each pixel
        // outside it to its old value.
        QRegion redrawn;
        for (const HexCoord& hex : hexes)
            redrawn += hex_picture_rect(hex.col, hex.row).translated(-origin);
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (!redrawn.contains(QPoint(x, y)))
                    QCOMPARE(s.map_image.pixel(x, y), before.pixel(x, y));
    }

    void resizeKeepsThePictureAndAddsWhite() {
        QORvars s;
        s.view_width = 20;
        s.view_height = 10;
        Resize_Map_Image(s);
        QCOMPARE(s.map_image.size(), QSize(20, 10));
        QVERIFY(allWhite(s.map_image));
        // Blue tells kept pixels from the white that a resize adds.
        s.map_image.fill(Qt::blue);
        s.view_width = 30;
        s.view_height = 5;
        Resize_Map_Image(s);
        QCOMPARE(s.map_image.size(), QSize(30, 5));
        // From 20 by 10 to 30 by 5, the kept part is 20 by 5: 19, 4 is its last pixel, and 20, 0
        // lies in the first added column.
        QCOMPARE(s.map_image.pixel(19, 4), qRgb(0, 0, 255));
        QCOMPARE(s.map_image.pixel(20, 0), qRgb(255, 255, 255));
        Clear_Map_Image(s);
        QVERIFY(allWhite(s.map_image));
    }

    void bufferIsACopyUntilPaintedBack() {
        QORvars s;
        // The view size stays at its defaults, which must exceed 100 each way for the pixel read
        // at the end.
        Resize_Map_Image(s);
        Make_Buffer(s);
        QCOMPARE(s.map_buffer.size(), s.map_image.size());
        // Drawing on the buffer must leave map_image white; only Paint_Buffer carries the green
        // over, and it drops the buffer as it does so.
        s.map_buffer.fill(Qt::green);
        QVERIFY(allWhite(s.map_image));
        Paint_Buffer(s);
        QVERIFY(s.map_buffer.isNull());
        QCOMPARE(s.map_image.pixel(100, 100), qRgb(0, 255, 0));
    }
};

QTEST_MAIN(TestViewBuffer)
#include "test_viewbuffer.moc"
