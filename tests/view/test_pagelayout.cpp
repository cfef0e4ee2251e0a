// SPDX-License-Identifier: MIT
#include "model/hexgeometry.h"
#include "view/pagelayout.h"

#include <QTest>

using namespace qor;

Q_DECLARE_METATYPE(qor::PrintOptions)

namespace {

using Areas = QList<QRect>;

PrintOptions options(PrintMode mode, double hex_mm, const char* paper, bool landscape,
                     double margin, double overlap = kDefaultOverlapMm) {
    PrintOptions o;
    o.mode = mode;
    o.hex_size_mm = hex_mm;
    o.paper_mm = *paper_size_mm(QString::fromLatin1(paper));
    o.orientation = landscape ? PaperOrientation::Landscape : PaperOrientation::Portrait;
    o.margin_mm = margin;
    o.overlap_mm = overlap;
    return o;
}

/// Every map pixel counted once per page that owns it: a page owns its area less the
/// strip it shares with the page before it (to the left, above).
QList<int> ownership(const PageLayout& layout, QSize map) {
    QList<int> owners(qsizetype(map.width()) * map.height(), 0);
    for (const PrintPage& page : layout.pages) {
        const QRect own = page.area.adjusted(page.column > 1 ? layout.overlap_pixels : 0,
                                             page.row > 1 ? layout.overlap_pixels : 0, 0, 0);
        for (int y = own.top(); y <= own.bottom(); ++y)
            for (int x = own.left(); x <= own.right(); ++x)
                if (map.width() > x && map.height() > y && x >= 0 && y >= 0)
                    ++owners[qsizetype(y) * map.width() + x];
    }
    return owners;
}

QString page_name(const PrintPage& page, const PageLayout& layout) {
    return QStringLiteral("sheet %1,%2 of %3x%4: %5,%6 %7x%8")
        .arg(page.row)
        .arg(page.column)
        .arg(layout.rows)
        .arg(layout.columns)
        .arg(page.area.x())
        .arg(page.area.y())
        .arg(page.area.width())
        .arg(page.area.height());
}

} // namespace

class TestPageLayout : public QObject {
    Q_OBJECT

private slots:
    void layout_data() {
        QTest::addColumn<QSize>("hexes");
        QTest::addColumn<PrintOptions>("print");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<Areas>("areas");

        // A 10x10 map is 476 by 552 map pixels. At 1.25 in a map pixel is 31.75 / 51 mm,
        // so A4 inside 12 mm margins (186 by 273 mm) holds 298 by 438 whole pixels.
        QTest::newRow("semi-quick A4 portrait")
            << QSize(10, 10) << options(PrintMode::SemiQuick, 31.75, "A4", false, 12) << 2 << 2 << 4
            << Areas{
                   {0, 0, 298, 438}, {298, 0, 178, 438}, {0, 438, 298, 114}, {298, 438, 178, 114}};
        // 6 mm of overlap is 9.6, so 10 pixels: each page starts 10 before the last ended;
        // the assembly page comes on top.
        QTest::newRow("safe A4 portrait overlap 6 mm")
            << QSize(10, 10) << options(PrintMode::Safe, 31.75, "A4", false, 12) << 2 << 2 << 5
            << Areas{
                   {0, 0, 298, 438}, {288, 0, 188, 438}, {0, 428, 298, 124}, {288, 428, 188, 124}};
        // The last column would be 38 pixels, no whole hex; the paper widened to 6 mm
        // margins holds 457, not 476: the second column starts at 360 instead, where it
        // holds the whole hexes of columns 9 (360..419) and 10 (404..463).
        QTest::newRow("semi-quick A4 landscape")
            << QSize(10, 10) << options(PrintMode::SemiQuick, 31.75, "A4", true, 12) << 2 << 2 << 4
            << Areas{
                   {0, 0, 360, 298}, {360, 0, 116, 298}, {0, 298, 360, 254}, {360, 298, 116, 254}};
        // 16 mm hexes on Letter (215.9 by 279.4 mm): 611 by 814 pixels a page.
        QTest::newRow("semi-quick Letter 16 mm")
            << QSize(20, 20) << options(PrintMode::SemiQuick, 16, "Letter", false, 12) << 2 << 2
            << 4
            << Areas{
                   {0, 0, 611, 814}, {611, 0, 307, 814}, {0, 814, 611, 248}, {611, 814, 307, 248}};
        QTest::newRow("safe map smaller than a page")
            << QSize(3, 3) << options(PrintMode::Safe, 31.75, "A4", false, 12) << 1 << 1 << 2
            << Areas{{0, 0, 166, 195}};
        // 1 in on A3 landscape in 10 mm margins: 803 by 556 pixels, 8 mm overlap is 17.
        QTest::newRow("safe A3 landscape overlap 8 mm")
            << QSize(15, 17) << options(PrintMode::Safe, 25.4, "A3", true, 10, 8) << 2 << 1 << 3
            << Areas{{0, 0, 697, 556}, {0, 539, 697, 370}};
        QTest::newRow("quick is one page of the whole map")
            << QSize(50, 50) << options(PrintMode::Quick, 31.75, "Legal", false, 12) << 1 << 1 << 1
            << Areas{{0, 0, 2246, 2592}};
    }
    void layout() {
        QFETCH(QSize, hexes);
        QFETCH(PrintOptions, print);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, pageCount);
        QFETCH(Areas, areas);
        PageLayout layout;
        const QSize map = export_size(hexes.width(), hexes.height());
        const auto error = make_page_layout(map, print, layout);
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
        QCOMPARE(layout.rows, rows);
        QCOMPARE(layout.columns, columns);
        QCOMPARE(layout.page_count(), pageCount);
        Areas got;
        for (const PrintPage& page : layout.pages)
            got << page.area;
        QCOMPARE(got, areas);

        // Reading order, and every picture on the sheet at the layout's scale.
        const QRectF sheet(QPointF(0, 0), layout.paper_mm);
        for (std::size_t i = 0; i < layout.pages.size(); ++i) {
            const PrintPage& page = layout.pages[i];
            QCOMPARE(page.row, int(i) / columns + 1);
            QCOMPARE(page.column, int(i) % columns + 1);
            QVERIFY(qAbs(page.place_mm.width() - page.area.width() * layout.mm_per_pixel) < 1e-9);
            QVERIFY(qAbs(page.place_mm.height() - page.area.height() * layout.mm_per_pixel) < 1e-9);
            QVERIFY(layout.printable_mm.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(page.place_mm));
            QVERIFY(sheet.contains(layout.printable_mm));
        }
        if (print.mode != PrintMode::Quick)
            QCOMPARE(layout.mm_per_pixel, print.hex_size_mm / 51);
    }

    // Pieced together by what each sheet adds to those before it, the sheets give every
    // map pixel exactly once: no gap, nothing twice; shared strips are exactly the overlap.
    void sheetsPieceTogether_data() {
        QTest::addColumn<QSize>("hexes");
        QTest::addColumn<PrintOptions>("print");
        QTest::newRow("safe 50x50 A4 1.25 in")
            << QSize(50, 50) << options(PrintMode::Safe, 31.75, "A4", false, 12);
        QTest::newRow("safe 17x9 Legal landscape 1.5 in 3 mm")
            << QSize(17, 9) << options(PrintMode::Safe, 38.1, "Legal", true, 8, 3);
        QTest::newRow("semi-quick 31x23 A3 1.5 in")
            << QSize(31, 23) << options(PrintMode::SemiQuick, 38.1, "A3", false, 5);
    }
    void sheetsPieceTogether() {
        QFETCH(QSize, hexes);
        QFETCH(PrintOptions, print);
        const QSize map = export_size(hexes.width(), hexes.height());
        PageLayout layout;
        QVERIFY(!make_page_layout(map, print, layout));
        QVERIFY(layout.pages.size() > 1);
        const QList<int> owners = ownership(layout, map);
        QCOMPARE(owners.count(1), owners.size());
        for (const PrintPage& page : layout.pages) {
            QVERIFY(QRect(QPoint(0, 0), map).contains(page.area));
            if (page.column > 1) {
                const QRect left =
                    layout.pages[std::size_t((page.row - 1) * layout.columns + page.column - 2)]
                        .area;
                QCOMPARE(left.right() + 1 - page.area.left(), layout.overlap_pixels);
            }
        }
    }

    // Page counts where a map just fills, or just overflows, whole pages: A4 portrait in
    // 12 mm margins at 1.25 in holds 298 by 438 map pixels; a Safe print's next page
    // starts 288 pixels on (10 pixels of overlap). What overflows the last page by no
    // more than the margins down to 6 mm hold (318 by 457 pixels) widens that page
    // instead of taking one more.
    void pageCountAtTheEdges_data() {
        QTest::addColumn<QSize>("mapPixels");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        const int semi = int(PrintMode::SemiQuick), safe = int(PrintMode::Safe);
        QTest::newRow("exactly one page") << QSize(298, 438) << semi << 1 << 1;
        QTest::newRow("a pixel past one page wide: widened") << QSize(299, 438) << semi << 1 << 1;
        QTest::newRow("a pixel past one page high: widened") << QSize(298, 439) << semi << 1 << 1;
        QTest::newRow("exactly one widened page") << QSize(318, 457) << semi << 1 << 1;
        QTest::newRow("a pixel past a widened page wide") << QSize(319, 457) << semi << 2 << 1;
        QTest::newRow("a pixel past a widened page high") << QSize(318, 458) << semi << 1 << 2;
        QTest::newRow("exactly two pages wide") << QSize(596, 100) << semi << 2 << 1;
        QTest::newRow("a pixel past two pages wide: widened") << QSize(597, 100) << semi << 2 << 1;
        QTest::newRow("a pixel past two pages and a widened one")
            << QSize(617, 100) << semi << 3 << 1;
        QTest::newRow("exactly two pages high") << QSize(100, 876) << semi << 1 << 2;
        QTest::newRow("exactly two by two pages") << QSize(596, 876) << semi << 2 << 2;
        QTest::newRow("safe, exactly one page") << QSize(298, 438) << safe << 1 << 1;
        QTest::newRow("safe, exactly two pages wide") << QSize(586, 100) << safe << 2 << 1;
        QTest::newRow("safe, a pixel past two pages wide: widened")
            << QSize(587, 100) << safe << 2 << 1;
        QTest::newRow("safe, a pixel past two pages and a widened one")
            << QSize(607, 100) << safe << 3 << 1;
        QTest::newRow("safe, exactly two pages high") << QSize(100, 866) << safe << 1 << 2;
    }
    void pageCountAtTheEdges() {
        QFETCH(QSize, mapPixels);
        QFETCH(int, mode);
        QFETCH(int, columns);
        QFETCH(int, rows);
        PageLayout layout;
        const auto error =
            make_page_layout(mapPixels, options(PrintMode(mode), 31.75, "A4", false, 12), layout);
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
        QCOMPARE(layout.columns, columns);
        QCOMPARE(layout.rows, rows);
        QCOMPARE(int(layout.pages.size()), columns * rows);
        QCOMPARE(layout.page_count(), columns * rows + (mode == int(PrintMode::Safe) ? 1 : 0));
        // Every sheet shows something, no more than a page holds (the last column and
        // row widened, no more than the paper in 6 mm margins), and the last sheet of
        // each row and column reaches the map's edge.
        for (const PrintPage& page : layout.pages) {
            QVERIFY(!page.area.isEmpty());
            QVERIFY(page.area.width() <= (page.column == columns ? 318 : 298));
            QVERIFY(page.area.height() <= (page.row == rows ? 457 : 438));
            if (page.column == columns)
                QCOMPARE(page.area.right(), mapPixels.width() - 1);
            if (page.row == rows)
                QCOMPARE(page.area.bottom(), mapPixels.height() - 1);
            // A widened picture lies in the middle of its sheet, in margins of 6 mm or more.
            const QRectF& place = page.place_mm;
            QVERIFY(place.left() >= kMinimumMarginMm - 1e-9 &&
                    place.top() >= kMinimumMarginMm - 1e-9);
            QVERIFY(210 - place.right() >= kMinimumMarginMm - 1e-9);
            QVERIFY(297 - place.bottom() >= kMinimumMarginMm - 1e-9);
            if (place.width() > 186)
                QVERIFY(qAbs(place.left() - (210 - place.right())) < 1e-9);
        }
    }

    // The sheet counts of maps, hex sizes and papers in either orientation, and the one
    // the automatic orientation takes: the fewer, portrait on a tie. However the sheets
    // fall, every one holds a whole hex, and together they show every map pixel.
    void sheetCounts_data() {
        QTest::addColumn<QSize>("hexes");
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("hexMm");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("portrait");
        QTest::addColumn<int>("landscape");
        const int semi = int(PrintMode::SemiQuick), safe = int(PrintMode::Safe);
        // The sample map, 15 by 17 hexes, is 697 by 909 map pixels. At 16 mm A4 holds
        // 592 by 870 (widened 631 by 908, a pixel short): 2 by 2 upright; sideways 870
        // across and 592 + 317 down.
        QTest::newRow("sample 16 mm A4") << QSize(15, 17) << semi << 16.0 << u"A4"_qs << 4 << 2;
        // At 1.25 in: upright 298 + 298 + 101 across and 438 + 438 + 33 down, 3 by 3
        // (the last column and row moved back to hold whole hexes); sideways 438 + 259
        // across and 298 + 298 + 313 down, the 313 within the widened 318.
        QTest::newRow("sample 1.25 in A4") << QSize(15, 17) << semi << 31.75 << u"A4"_qs << 9 << 6;
        // Letter at 16 mm: 611 by 814 upright (widened 649 by 852), 2 by 2; sideways 1 by 2.
        QTest::newRow("sample 16 mm Letter")
            << QSize(15, 17) << semi << 16.0 << u"Letter"_qs << 4 << 2;
        // Letter at 1.25 in: 308 by 410 upright, 3 by 3; sideways 410 + 287 across,
        // 308 + 308 + 293 down.
        QTest::newRow("sample 1.25 in Letter")
            << QSize(15, 17) << semi << 31.75 << u"Letter"_qs << 9 << 6;
        // Safe adds the assembly page; pages start 10 pixels before the last one ended.
        QTest::newRow("sample safe 1.25 in A4")
            << QSize(15, 17) << safe << 31.75 << u"A4"_qs << 10 << 9;
        // 50 by 50 (2246 by 2592): 8 by 6 upright, 6 by 9 sideways.
        QTest::newRow("50x50 1.25 in A4") << QSize(50, 50) << semi << 31.75 << u"A4"_qs << 48 << 54;
        // Safe: upright 8 columns, and 7 rows of which the last would be 24 pixels: the
        // sixth, widened to 457, takes its 452. Sideways 6 by 9. Each with the assembly page.
        QTest::newRow("50x50 safe 1.25 in A4")
            << QSize(50, 50) << safe << 31.75 << u"A4"_qs << 49 << 55;
        // 12 by 12 (564 by 654) at 1 in: 373 by 548 upright, 2 by 2; sideways 548 across,
        // widened to 572, takes all 564: 1 by 2.
        QTest::newRow("12x12 1 in A4") << QSize(12, 12) << semi << 25.4 << u"A4"_qs << 4 << 2;
        // 12 by 3 (564 by 195): 2 sheets either way: portrait.
        QTest::newRow("12x3 tie") << QSize(12, 3) << semi << 31.75 << u"A4"_qs << 2 << 2;
        QTest::newRow("3x3 one sheet") << QSize(3, 3) << safe << 31.75 << u"Legal"_qs << 2 << 2;
        // 40 by 8 (1803 by 450) at 19 mm on A3: 0.37255 mm a pixel, 729 by 1062 upright:
        // 3 by 1; sideways 1062 + 741 across, 729 down: 2 by 1.
        QTest::newRow("40x8 19 mm A3") << QSize(40, 8) << semi << 19.0 << u"A3"_qs << 3 << 2;
    }
    void sheetCounts() {
        QFETCH(QSize, hexes);
        QFETCH(int, mode);
        QFETCH(double, hexMm);
        QFETCH(QString, paper);
        QFETCH(int, portrait);
        QFETCH(int, landscape);
        const QSize map = export_size(hexes.width(), hexes.height());
        PrintOptions print = options(PrintMode(mode), hexMm, "A4", false, 12);
        print.paper_mm = *paper_size_mm(paper);
        const std::pair<PaperOrientation, int> expected[] = {
            {PaperOrientation::Portrait, portrait},
            {PaperOrientation::Landscape, landscape},
            {PaperOrientation::Automatic, std::min(portrait, landscape)}};
        for (const auto& [orientation, count] : expected) {
            print.orientation = orientation;
            PageLayout layout;
            const auto error = make_page_layout(map, print, layout);
            QVERIFY2(!error, qPrintable(error.value_or(QString())));
            QCOMPARE(layout.page_count(), count);
            const bool sideways =
                orientation == PaperOrientation::Landscape ||
                (orientation == PaperOrientation::Automatic && landscape < portrait);
            QCOMPARE(layout.landscape, sideways);
            QCOMPARE(layout.paper_mm, sideways ? print.paper_mm.transposed() : print.paper_mm);
            for (const PrintPage& page : layout.pages)
                QVERIFY2(holds_whole_hex(page.area, map), qPrintable(page_name(page, layout)));
            const QList<int> owners = ownership(layout, map);
            QCOMPARE(owners.count(1), owners.size());
        }
    }

    // The test's own measure of a whole hex: a hex picture inside the area and the map.
    void wholeHex_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("holds");
        // A 10 by 10 map, 476 by 552: hex 1,1 is 8..66 by 8..58, hex 2,1 is 52..110 by 34..84.
        QTest::newRow("the first hex exactly") << QRect(8, 8, 59, 51) << true;
        QTest::newRow("a pixel short on the right") << QRect(8, 8, 58, 51) << false;
        QTest::newRow("a pixel short below") << QRect(8, 8, 59, 50) << false;
        QTest::newRow("between two rows") << QRect(0, 30, 476, 40) << false;
        QTest::newRow("a sliver on the right") << QRect(438, 0, 38, 552) << false;
        QTest::newRow("the last column") << QRect(404, 0, 72, 552) << true;
        QTest::newRow("the second column") << QRect(52, 34, 59, 51) << true;
        QTest::newRow("outside the map") << QRect(476, 0, 100, 100) << false;
    }
    void wholeHex() {
        QFETCH(QRect, area);
        QFETCH(bool, holds);
        QCOMPARE(holds_whole_hex(area, export_size(10, 10)), holds);
    }

    // Quick takes the way the map prints larger unless told, whatever the sheet count.
    void quickTakesTheLargerPicture_data() {
        QTest::addColumn<QSize>("hexes");
        QTest::addColumn<bool>("landscape");
        // 697 by 909 on A4 in 12 mm margins: upright 186 / 697 = 0.267 mm a pixel,
        // sideways 186 / 909 = 0.205.
        QTest::newRow("sample map: portrait") << QSize(15, 17) << false;
        // 1360 by 297: upright 186 / 1360 = 0.137, sideways 273 / 1360 = 0.201.
        QTest::newRow("wide map: landscape") << QSize(30, 5) << true;
    }
    void quickTakesTheLargerPicture() {
        QFETCH(QSize, hexes);
        QFETCH(bool, landscape);
        const QSize map = export_size(hexes.width(), hexes.height());
        PrintOptions print = options(PrintMode::Quick, 31.75, "A4", false, 12);
        print.orientation = PaperOrientation::Automatic;
        PageLayout automatic, portrait, sideways;
        QVERIFY(!make_page_layout(map, print, automatic));
        print.orientation = PaperOrientation::Portrait;
        QVERIFY(!make_page_layout(map, print, portrait));
        print.orientation = PaperOrientation::Landscape;
        QVERIFY(!make_page_layout(map, print, sideways));
        QCOMPARE(automatic.landscape, landscape);
        QCOMPARE(automatic.mm_per_pixel, std::max(portrait.mm_per_pixel, sideways.mm_per_pixel));
        QCOMPARE(automatic.page_count(), 1);
    }

    // Quick print: the whole map as large as the printable part allows, in its middle.
    void quickCentresThePicture_data() {
        QTest::addColumn<QSize>("hexes");
        QTest::addColumn<PrintOptions>("print");
        QTest::addColumn<QRectF>("place");
        // 2246 by 2592 pixels in 191.9 by 331.6 mm: the width decides, 0.0854408 mm a
        // pixel, 221.46 mm high, 55.07 mm free above and below.
        QTest::newRow("square map on Legal")
            << QSize(50, 50) << options(PrintMode::Quick, 31.75, "Legal", false, 12)
            << QRectF(12.0, 67.06874, 191.9, 221.46251);
        // 1360 by 297 pixels in 190 by 277 mm: the width decides.
        QTest::newRow("wide map on A4 portrait")
            << QSize(30, 5) << options(PrintMode::Quick, 31.75, "A4", false, 10)
            << QRectF(10.0, 127.75368, 190.0, 41.49265);
        // 254 by 1572 pixels in 267 by 180 mm: the height decides.
        QTest::newRow("tall map on A4 landscape")
            << QSize(5, 30) << options(PrintMode::Quick, 31.75, "A4", true, 15)
            << QRectF(133.95802, 15.0, 29.08397, 180.0);
    }
    void quickCentresThePicture() {
        QFETCH(QSize, hexes);
        QFETCH(PrintOptions, print);
        QFETCH(QRectF, place);
        PageLayout layout;
        QVERIFY(!make_page_layout(export_size(hexes.width(), hexes.height()), print, layout));
        QCOMPARE(layout.pages.size(), std::size_t(1));
        const QRectF got = layout.pages[0].place_mm;
        const auto near = [](double a, double b) { return qAbs(a - b) < 1e-4; };
        QVERIFY2(
            near(got.x(), place.x()) && near(got.y(), place.y()) &&
                near(got.width(), place.width()) && near(got.height(), place.height()),
            qPrintable(
                u"%1,%2 %3x%4"_qs.arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));
    }

    void refused_data() {
        QTest::addColumn<QSize>("hexes");
        QTest::addColumn<PrintOptions>("print");
        QTest::addColumn<QString>("message");
        // 150 mm hexes: 63 by 92 pixels a page, 36 by 29 pages.
        QTest::newRow("over 1000 pages")
            << QSize(50, 50) << options(PrintMode::SemiQuick, 150, "A4", false, 12)
            << u"the map needs 1044 pages"_qs;
        QTest::newRow("margins wider than the paper")
            << QSize(5, 5) << options(PrintMode::Quick, 31.75, "A4", false, 105)
            << u"margins of 105 mm leave no room"_qs;
        QTest::newRow("hex larger than the page")
            << QSize(5, 5) << options(PrintMode::SemiQuick, 20000, "A4", false, 12)
            << u"a hex of 20000 mm leaves no room"_qs;
        QTest::newRow("overlap as wide as the page")
            << QSize(5, 5) << options(PrintMode::Safe, 31.75, "A4", false, 12, 186)
            << u"an overlap of 186 mm leaves no room"_qs;
        QTest::newRow("zero hex size")
            << QSize(5, 5) << options(PrintMode::SemiQuick, 0, "A4", false, 12)
            << u"hex size must be more than 0"_qs;
        QTest::newRow("empty map")
            << QSize(0, 0) << options(PrintMode::Quick, 31.75, "A4", false, 12) << u"no map"_qs;
    }
    void refused() {
        QFETCH(QSize, hexes);
        QFETCH(PrintOptions, print);
        QFETCH(QString, message);
        PageLayout layout;
        layout.rows = -7; // untouched on failure
        const QSize map = hexes.isEmpty() ? QSize() : export_size(hexes.width(), hexes.height());
        const auto error = make_page_layout(map, print, layout);
        QVERIFY(error);
        QVERIFY2(error->contains(message), qPrintable(*error));
        QCOMPARE(layout.rows, -7);
    }

    void papers() {
        QCOMPARE(*paper_size_mm(u"a4"_qs), QSizeF(210, 297));
        QCOMPARE(*paper_size_mm(u"A3"_qs), QSizeF(297, 420));
        QVERIFY(qAbs(paper_size_mm(u"LETTER"_qs)->width() - 215.9) < 0.1);
        QVERIFY(qAbs(paper_size_mm(u"Legal"_qs)->height() - 355.6) < 0.1);
        QVERIFY(!paper_size_mm(u"B9"_qs));
        QVERIFY(!paper_size_mm(QString()));
        for (const QString& name : paper_names())
            QVERIFY(paper_size_mm(name));
    }

    void printScale_data() {
        QTest::addColumn<double>("hexMm");
        QTest::addColumn<int>("scale");
        // 51 map pixels a hex: 150 dpi needs 150 * hex / 25.4 / 51 composed pixels each.
        QTest::newRow("8 mm: 159 dpi at 1") << 8.0 << 1;
        // 8.636 mm is exactly 150 dpi at 1, 17.272 mm at 2, 25.908 mm at 3: enough.
        QTest::newRow("8.636 mm: exactly 150 dpi at 1") << 8.636 << 1;
        QTest::newRow("8.637 mm: just under 150 dpi at 1") << 8.637 << 2;
        QTest::newRow("17.272 mm: exactly 150 dpi at 2") << 17.272 << 2;
        QTest::newRow("17.273 mm: just under 150 dpi at 2") << 17.273 << 3;
        QTest::newRow("25.908 mm: exactly 150 dpi at 3") << 25.908 << 3;
        QTest::newRow("25.909 mm: just under 150 dpi at 3") << 25.909 << 4;
        QTest::newRow("16 mm: 81 dpi at 1, 162 at 2") << 16.0 << 2;
        QTest::newRow("1 in: 153 dpi at 3") << 25.4 << 3;
        QTest::newRow("1.25 in: 163 dpi at 4") << 31.75 << 4;
        QTest::newRow("3 in: 68 dpi at 4, the most") << 76.2 << 4;
    }
    void printScale() {
        QFETCH(double, hexMm);
        QFETCH(int, scale);
        QCOMPARE(print_scale(mm_per_map_pixel(hexMm)), scale);
    }
};

QTEST_GUILESS_MAIN(TestPageLayout)
#include "test_pagelayout.moc"
