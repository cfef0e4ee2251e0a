// SPDX-License-Identifier: MIT
#include "model/hexgeometry.h"
#include "support/renderfixture.h"
#include "support/tilesetfixture.h"

#include <QRandomGenerator>
#include <QTest>

using namespace qor;
using namespace qor::test;

// Checks the geometry that places hex pictures on the map view, turns a view point into a hex and
// finds the hexes a view touches. Tables pin single values, while the sweeps set the functions
// against each other: hex_at is tried on centres taken from hex_picture_rect and on a composed
// picture, and visible_range against a search over the picture rectangles. A wrong
// hex_picture_rect can therefore surface in several tests, so its own table is the one to read
// first. The declaration here lets a HexRange be a column of a test table.
Q_DECLARE_METATYPE(HexRange)

namespace {

/// A hit-test answer as text, for readable table rows and failure messages.
QString hitText(std::optional<HexCoord> hex) {
    // Hits and misses compare as plain strings, so a table row can simply say none.
    return hex ? QStringLiteral("%1,%2").arg(hex->col).arg(hex->row) : QStringLiteral("none");
}

} // namespace

// Qt Test runs the private slots; one ending in _data fills the table for the slot of the same
// name, which then runs once per row.
class TestHexGeometry : public QObject {
    Q_OBJECT

private slots:
    // Columns step by 44 pixels and rows by 51 from a margin of 8, with even columns 26 lower. For
    // 4,3 that gives x = 8 + 3 * 44 = 140 and y = 8 + 2 * 51 + 26 = 136. Pictures are 59 wide, so
    // neighbouring columns overlap by 15 pixels, and there a rectangle alone cannot tell which hex
    // was hit.
    void pictureRect_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("1,1") << 1 << 1 << QRect(8, 8, 59, 51);
        QTest::newRow("even column drops 26") << 2 << 1 << QRect(52, 34, 59, 51);
        QTest::newRow("3,2") << 3 << 2 << QRect(96, 59, 59, 51);
        QTest::newRow("4,3") << 4 << 3 << QRect(140, 136, 59, 51);
        QTest::newRow("255,255") << 255 << 255 << QRect(11184, 12962, 59, 51);
    }
    void pictureRect() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QRect, rect);
        QCOMPARE(hex_picture_rect(col, row), rect);
    }

    // The expected widths follow 44.25 * width + 33 and the heights 51 * height + 42. For 15 by 17
    // that is 663.75 + 33 = 696.75, so 697, and 867 + 42 = 909.
    void exportSize_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("size");
        QTest::newRow("15x17: 696.75 rounds up") << 15 << 17 << QSize(697, 909);
        QTest::newRow("6x7: 298.5 goes to even 298") << 6 << 7 << QSize(298, 399);
        // Exact halves go to the even neighbour: 121.5 gives 122, but 652.5 gives 652. Rounding
        // halves up would break the rows for widths 6 and 14.
        QTest::newRow("2: 121.5 goes to 122") << 2 << 1 << QSize(122, 93);
        QTest::newRow("10: 475.5 goes to 476") << 10 << 1 << QSize(476, 93);
        QTest::newRow("14: 652.5 goes to 652") << 14 << 1 << QSize(652, 93);
        QTest::newRow("1: 77.25 rounds down") << 1 << 1 << QSize(77, 93);
        QTest::newRow("0x0") << 0 << 0 << QSize(33, 42);
        QTest::newRow("255x255") << 255 << 255 << QSize(11317, 13047);
    }
    void exportSize() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QSize, size);
        QCOMPARE(export_size(width, height), size);
    }

    void hitTest_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("expected");
        // Centres and the margins.
        QTest::newRow("centre of 1,1") << QPoint(37, 33) << 15 << 17 << u"1,1"_qs;
        QTest::newRow("view origin") << QPoint(0, 0) << 15 << 17 << u"none"_qs;
        QTest::newRow("left of column 1") << QPoint(7, 30) << 15 << 17 << u"none"_qs;
        // Column 1 ends at x = 66 and column 3 starts at 96, so only column 2 could claim x = 81,
        // and its first picture starts at y = 34.
        QTest::newRow("above even column 2") << QPoint(81, 20) << 15 << 17 << u"none"_qs;
        QTest::newRow("corner of 1,1 outside its shape, no rival")
            << QPoint(8, 30) << 15 << 17 << u"1,1"_qs;
        // The slanted edges between columns 1 and 2: the shape decides, not a stripe.
        QTest::newRow("lower right edge, inside 1,1") << QPoint(60, 40) << 15 << 17 << u"1,1"_qs;
        QTest::newRow("lower right edge, inside 2,1") << QPoint(62, 50) << 15 << 17 << u"2,1"_qs;
        QTest::newRow("stripe of column 1 but shape of 2,1")
            << QPoint(55, 55) << 15 << 17 << u"2,1"_qs;
        QTest::newRow("upper right edge, inside 1,1") << QPoint(60, 36) << 15 << 17 << u"1,1"_qs;
        QTest::newRow("upper left edge of 2,2, inside 1,2")
            << QPoint(55, 100) << 15 << 17 << u"1,2"_qs;
        QTest::newRow("upper left edge of 2,2, inside it")
            << QPoint(64, 100) << 15 << 17 << u"2,2"_qs;
        // The squared distances are 842 to the centre of 2,1 at (81, 59), 850 to 1,1 at (37, 33)
        // and 901 to 1,2 at (37, 84), so 2,1 wins narrowly.
        QTest::newRow("between the shapes: nearest centre")
            << QPoint(52, 58) << 15 << 17 << u"2,1"_qs;
        // Rows within a column are exact.
        QTest::newRow("first pixel of 1,2") << QPoint(37, 59) << 15 << 17 << u"1,2"_qs;
        QTest::newRow("last pixel of 1,1") << QPoint(37, 58) << 15 << 17 << u"1,1"_qs;
        // Wide maps: no drift.
        QTest::newRow("column 81") << QPoint(3557, 33) << 255 << 255 << u"81,1"_qs;
        // The centre is at x = 8 + 99 * 44 + 29 = 4393. A step of 44.25, as in the export width,
        // would be almost 25 pixels off by this column.
        QTest::newRow("column 100") << QPoint(4393, 59) << 255 << 255 << u"100,1"_qs;
        QTest::newRow("column 200") << QPoint(8793, 59) << 255 << 255 << u"200,1"_qs;
        QTest::newRow("255,255") << QPoint(11213, 12987) << 255 << 255 << u"255,255"_qs;
        // Column 255 covers x from 11184 to 11242, so this is the first pixel past it.
        QTest::newRow("right of column 255") << QPoint(11243, 12987) << 255 << 255 << u"none"_qs;
        // Row 17 of an odd column covers y from 824 to 874, so 17 * 51 + 8 = 875 is the first
        // pixel below it.
        QTest::newRow("below the last row") << QPoint(37, 17 * 51 + 8) << 15 << 17 << u"none"_qs;
        QTest::newRow("0x0 map") << QPoint(37, 33) << 0 << 0 << u"none"_qs;
    }
    void hitTest() {
        QFETCH(QPoint, point);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, expected);
        QCOMPARE(hitText(hex_at(point, width, height, groundMaskImage(true))), expected);
    }

    // With a null mask only the distance decides: (60, 40) is 578 from 1,1 and 802 from 2,1 in
    // squared pixels, while (62, 50) is 914 and 442. The view origin still misses, so a point
    // outside the pictures is not pulled to the nearest hex.
    void hitTestWithoutMaskUsesNearestCentre() {
        QCOMPARE(hitText(hex_at(QPoint(60, 40), 15, 17, QImage())), u"1,1"_qs);
        QCOMPARE(hitText(hex_at(QPoint(62, 50), 15, 17, QImage())), u"2,1"_qs);
        QCOMPARE(hitText(hex_at(QPoint(0, 0), 15, 17, QImage())), u"none"_qs);
    }

    void everyCentreOfTheWidestMapSelectsItself() {
        const QImage mask = groundMaskImage(true);
        for (int col = 1; col <= 255; ++col) {
            for (int row : {1, 128, 255}) {
                // Half of the 59 by 51 picture, rounded down, is 29,25.
                const QPoint centre = hex_picture_rect(col, row).topLeft() + QPoint(29, 25);
                const std::optional<HexCoord> hit = hex_at(centre, 255, 255, mask);
                QVERIFY2(hit && hit->col == col && hit->row == row,
                         qPrintable(
                             QStringLiteral("%1,%2 gave %3").arg(col).arg(row).arg(hitText(hit))));
            }
        }
    }

    // Every pixel of a composed map where a ground shows selects the hex whose ground
    // shows there: the press selects what is drawn.
    void everyDrawnPixelSelectsTheHexDrawnThere() {
        const int width = 5, height = 4;
        SceneFixture s;
        s.hexmap = plainMap(width, height);
        s.tiles.ground_mask = groundMaskImage(true);
        QHash<QRgb, HexCoord> owner;
        for (int col = 1; col <= width; ++col) {
            for (int row = 1; row <= height; ++row) {
                // Taken before the push_back below, the count is the index the new ground will
                // have.
                const int k = s.tiles.ground_count();
                // The colour encodes column and row, so no two hexes share one and a pixel names
                // its hex.
                const QRgb colour = qRgb(40 + 10 * col, 40 + 10 * row, 200);
                groundset g;
                g.sprite = QImage(59, 51, QImage::Format_RGB32);
                // The sprite is coloured where the mask is black and black elsewhere, so what is
                // drawn has the same shape as the mask handed to hex_at.
                for (int y = 0; y < 51; ++y)
                    for (int x = 0; x < 59; ++x)
                        g.sprite.setPixel(x, y,
                                          s.tiles.ground_mask.pixel(x, y) == qRgb(0, 0, 0)
                                              ? colour
                                              : qRgb(0, 0, 0));
                s.tiles.groundsets.push_back(g);
                s.hexmap.at(col, row).ground = std::uint8_t(k);
                owner.insert(colour, HexCoord{col, row});
            }
        }
        const QImage map = composeWholeMap(s);
        int checked = 0;
        for (int y = 0; y < map.height(); ++y) {
            for (int x = 0; x < map.width(); ++x) {
                const QRgb colour = map.pixel(x, y);
                // A pixel in a colour no hex owns, such as the black around a shape, has no
                // expected answer.
                if (!owner.contains(colour))
                    continue;
                const std::optional<HexCoord> hit =
                    hex_at(QPoint(x, y), width, height, s.tiles.ground_mask);
                const HexCoord drawn = owner.value(colour);
                QVERIFY2(hit && *hit == drawn,
                         qPrintable(QStringLiteral("pixel %1,%2 shows %3,%4 but selects %5")
                                        .arg(x)
                                        .arg(y)
                                        .arg(drawn.col)
                                        .arg(drawn.row)
                                        .arg(hitText(hit))));
                ++checked;
            }
        }
        // Guards against a pass with hardly anything compared: more than 20,000 pixels must have
        // matched, an average of over 1,000 for each of the 20 hexes.
        QVERIFY(checked > width * height * 1000);
    }

    void visibleRange_data() {
        QTest::addColumn<QRect>("view");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<HexRange>("range");
        // Bounds are inclusive and count from 1. The view ends at pixel 352: column 8 starts at
        // 316 and column 9 at 360, row 7 at 314 and row 8 at 365.
        QTest::newRow("design view at 0,0")
            << QRect(0, 0, 353, 353) << 15 << 17 << HexRange{1, 8, 1, 7};
        QTest::newRow("small map") << QRect(0, 0, 353, 353) << 3 << 2 << HexRange{1, 3, 1, 2};
        // The view covers x from 1000 to 2919. Column 22 ends at 990 and column 23 at 1034; column
        // 67 starts at 2912 and column 68 at 2956.
        QTest::newRow("full HD view scrolled")
            << QRect(1000, 500, 1920, 1080) << 255 << 255 << HexRange{23, 67, 10, 31};
        QTest::newRow("past the right edge")
            << QRect(20000, 0, 100, 100) << 255 << 255 << HexRange{};
        QTest::newRow("0x0 map") << QRect(0, 0, 353, 353) << 0 << 0 << HexRange{};
        QTest::newRow("empty view") << QRect(0, 0, 0, 0) << 15 << 17 << HexRange{};
    }
    void visibleRange() {
        QFETCH(QRect, view);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(HexRange, range);
        const HexRange got = visible_range(view, width, height);
        QVERIFY2(got == range, qPrintable(QStringLiteral("cols %1..%2 rows %3..%4")
                                              .arg(got.first_col)
                                              .arg(got.last_col)
                                              .arg(got.first_row)
                                              .arg(got.last_row)));
    }

    // Every hex whose picture meets the view is visited, for any view and map size, and
    // the first and last columns visited do meet it.
    void visibleRangeCoversEveryHexMeetingTheView() {
        // The fixed seed repeats the same trials on each run, so a reported trial number can be
        // replayed. The upper bounds are exclusive: maps go from 0 to 69 hexes a side, and a view
        // has at least one pixel but may lie wholly off the map.
        QRandomGenerator random(7);
        for (int trial = 0; trial < 300; ++trial) {
            const int width = random.bounded(0, 70);
            const int height = random.bounded(0, 70);
            const QRect view(random.bounded(-200, 3200), random.bounded(-200, 3700),
                             random.bounded(1, 2000), random.bounded(1, 1200));
            const HexRange range = visible_range(view, width, height);
            for (int col = 1; col <= width; ++col) {
                for (int row = 1; row <= height; ++row) {
                    if (!hex_picture_rect(col, row).intersects(view))
                        continue;
                    QVERIFY2(col >= range.first_col && col <= range.last_col &&
                                 row >= range.first_row && row <= range.last_row,
                             qPrintable(QStringLiteral("trial %1: hex %2,%3 missed")
                                            .arg(trial)
                                            .arg(col)
                                            .arg(row)));
                }
            }
            if (!range.empty()) {
                // A column has the same x span in every row, so row 1 stands for all of it.
                // QRect::right() is the last pixel inside, hence the inclusive comparisons. Rows
                // get no such check, so a range with spare rows would pass.
                const auto meetsColumns = [&](int col) {
                    const QRect r = hex_picture_rect(col, 1);
                    return r.right() >= view.left() && r.left() <= view.right();
                };
                QVERIFY(meetsColumns(range.first_col));
                QVERIFY(meetsColumns(range.last_col));
            }
        }
    }
};

// A QCoreApplication is enough here, since QImage works without a window system.
QTEST_GUILESS_MAIN(TestHexGeometry)
#include "test_hexgeometry.moc"
