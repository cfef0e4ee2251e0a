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
    o.landscape = landscape;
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
        QTest::newRow("semi-quick A4 landscape")
            << QSize(10, 10) << options(PrintMode::SemiQuick, 31.75, "A4", true, 12) << 2 << 2 << 4
            << Areas{{0, 0, 438, 298}, {438, 0, 38, 298}, {0, 298, 438, 254}, {438, 298, 38, 254}};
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
    // starts 288 pixels on (10 pixels of overlap).
    void pageCountAtTheEdges_data() {
        QTest::addColumn<QSize>("mapPixels");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        const int semi = int(PrintMode::SemiQuick), safe = int(PrintMode::Safe);
        QTest::newRow("exactly one page") << QSize(298, 438) << semi << 1 << 1;
        QTest::newRow("a pixel past one page wide") << QSize(299, 438) << semi << 2 << 1;
        QTest::newRow("a pixel past one page high") << QSize(298, 439) << semi << 1 << 2;
        QTest::newRow("exactly two pages wide") << QSize(596, 100) << semi << 2 << 1;
        QTest::newRow("a pixel past two pages wide") << QSize(597, 100) << semi << 3 << 1;
        QTest::newRow("exactly two pages high") << QSize(100, 876) << semi << 1 << 2;
        QTest::newRow("exactly two by two pages") << QSize(596, 876) << semi << 2 << 2;
        QTest::newRow("safe, exactly one page") << QSize(298, 438) << safe << 1 << 1;
        QTest::newRow("safe, exactly two pages wide") << QSize(586, 100) << safe << 2 << 1;
        QTest::newRow("safe, a pixel past two pages wide") << QSize(587, 100) << safe << 3 << 1;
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
        // Every sheet shows something, no more than a page holds, and the last sheet of
        // each row and column reaches the map's edge.
        for (const PrintPage& page : layout.pages) {
            QVERIFY(!page.area.isEmpty());
            QVERIFY(page.area.width() <= 298 && page.area.height() <= 438);
            if (page.column == columns)
                QCOMPARE(page.area.right(), mapPixels.width() - 1);
            if (page.row == rows)
                QCOMPARE(page.area.bottom(), mapPixels.height() - 1);
        }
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
