// SPDX-License-Identifier: MIT
// Sheets painted into pictures at a resolution where one map pixel is one dot: each
// sheet shows its area of the map at its place, and the sheets of a print pieced
// together by their areas give the whole map.
#include "model/hexgeometry.h"
#include "support/renderfixture.h"
#include "support/tilesetfixture.h"
#include "tileset/loadgraphics.h"
#include "view/mapcompose.h"
#include "view/pagelayout.h"
#include "view/printpage.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

using namespace qor;
using namespace qor::test;

namespace {

/// 1 in hexes at 51 dots per inch: a map pixel is a dot.
constexpr int kDpi = 51;
constexpr double kHexMm = 25.4;

/// The first point where two pictures differ by more than a rounding step, if any.
std::optional<QPoint> first_difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return QPoint(-1, -1);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                std::abs(qBlue(p) - qBlue(q)) > 2)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

QString where(std::optional<QPoint> p) {
    return p ? QStringLiteral("differs at %1,%2").arg(p->x()).arg(p->y()) : QString();
}

} // namespace

class TestPrintPage : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    SceneFixture s_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString tiles = dir_.filePath(QStringLiteral("tiles")) + u'/';
        QCOMPARE(writeTinyTileset(tiles, TinyTilesetOptions::withZones(3)), QString());
        QCOMPARE(Loadgraphics(tiles, s_.tiles), std::nullopt);
        s_.hexmap = busyMap(12, 12, s_.tiles, 9);
    }

    void sheetsShowTheirAreas_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("safe portrait") << int(PrintMode::Safe) << false;
        QTest::newRow("safe landscape") << int(PrintMode::Safe) << true;
        QTest::newRow("semi-quick portrait") << int(PrintMode::SemiQuick) << false;
    }
    void sheetsShowTheirAreas() {
        QFETCH(int, mode);
        QFETCH(bool, landscape);
        PrintOptions options;
        options.mode = PrintMode(mode);
        options.hex_size_mm = kHexMm;
        options.landscape = landscape;
        options.margin_mm = 24 * 25.4 / kDpi; // 24 dots
        options.level_tags = false;           // text is written over the picture
        options.draft = true;                 // the screen-size picture: one dot a pixel
        const QSize map = export_size(s_.map_width(), s_.map_height());
        PageLayout layout;
        QVERIFY(!make_page_layout(map, options, layout));
        QVERIFY(layout.pages.size() >= 4);

        QImage whole;
        compose_map(whole, print_picture_scene(s_), QRect(QPoint(0, 0), map));
        QImage pieced(map, QImage::Format_RGB32);
        pieced.fill(Qt::magenta);
        const double dots_per_mm = kDpi / 25.4;
        const QSize sheet_size = (layout.paper_mm * dots_per_mm).toSize();
        const int first = layout.assembly_page ? 1 : 0;
        for (int index = first; index < layout.page_count(); ++index) {
            const PrintPage& page = layout.pages[std::size_t(index - first)];
            QImage sheet(sheet_size, QImage::Format_RGB32);
            sheet.setDotsPerMeterX(qRound(kDpi / 0.0254));
            sheet.setDotsPerMeterY(qRound(kDpi / 0.0254));
            sheet.fill(Qt::white);
            {
                QPainter painter(&sheet);
                paint_print_page(painter, s_, layout, options, index);
            }
            const QPoint corner = (page.place_mm.topLeft() * dots_per_mm).toPoint();
            QCOMPARE(corner, QPoint(24, 24));
            const QImage shown = sheet.copy(QRect(corner, page.area.size()));
            const auto difference = first_difference(shown, whole.copy(page.area));
            QVERIFY2(!difference,
                     qPrintable(page_position_text(page, layout) + u' ' + where(difference)));
            // Nothing of the map beyond its area: the dots right of it are margin (white,
            // or black where a mark crosses; the crop marks run along the top and bottom
            // rows).
            for (int y = corner.y() + 2; y < corner.y() + page.area.height() - 2; y += 7) {
                const QRgb beyond = sheet.pixel(corner.x() + page.area.width() + 1, y);
                QVERIFY2(beyond == qRgb(255, 255, 255) || qGray(beyond) < 64,
                         qPrintable(u"%1 at %2,%3"_qs.arg(beyond, 0, 16)
                                        .arg(corner.x() + page.area.width() + 1)
                                        .arg(y)));
            }
            QPainter(&pieced).drawImage(page.area.topLeft(), shown);
        }
        const auto difference = first_difference(pieced, whole);
        QVERIFY2(!difference, qPrintable(where(difference)));
    }

    // The assembly page comes first in a Safe print, and nothing is drawn for a sheet
    // that is not there.
    void assemblyPageAndBounds() {
        PrintOptions options;
        options.mode = PrintMode::Safe;
        options.hex_size_mm = kHexMm;
        options.map_name = u"Bounds"_qs;
        PageLayout layout;
        QVERIFY(!make_page_layout(export_size(s_.map_width(), s_.map_height()), options, layout));
        QCOMPARE(layout.page_count(), int(layout.pages.size()) + 1);
        QImage blank(210, 297, QImage::Format_RGB32);
        blank.setDotsPerMeterX(1000); // a dot a millimetre
        blank.setDotsPerMeterY(1000);
        blank.fill(Qt::white);
        for (const int index : {-1, 0, layout.page_count()}) {
            QImage sheet = blank.copy();
            {
                QPainter painter(&sheet);
                paint_print_page(painter, s_, layout, options, index);
            }
            if (index == 0)
                QVERIFY(sheet != blank); // the title and the small map
            else
                QCOMPARE(sheet, blank);
        }
    }
};

QTEST_MAIN(TestPrintPage)
#include "test_printpage.moc"
