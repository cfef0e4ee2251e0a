// SPDX-License-Identifier: MIT
// The printed hex grid: straight sides of the true hexagons, each shared side once.
#include "model/hexgeometry.h"
#include "support/renderfixture.h"
#include "support/tilesetfixture.h"
#include "tileset/loadgraphics.h"
#include "view/printgrid.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// The six sides of the hexagon of hex col, row, in map pixels.
std::array<QLineF, 6> hexagon_sides(int col, int row) {
    const QPointF at = hex_picture_rect(col, row).topLeft();
    std::array<QLineF, 6> sides;
    for (std::size_t i = 0; i < 6; ++i)
        sides[i] = QLineF(at + kHexCorners[i], at + kHexCorners[(i + 1) % 6]);
    return sides;
}

/// The same segment, either way round, within `tolerance` map pixels at both ends.
bool same_segment(const QLineF& a, const QLineF& b, double tolerance) {
    const auto near = [&](QPointF p, QPointF q) { return QLineF(p, q).length() <= tolerance; };
    return (near(a.p1(), b.p1()) && near(a.p2(), b.p2())) ||
           (near(a.p1(), b.p2()) && near(a.p2(), b.p1()));
}

} // namespace

class TestPrintGrid : public QObject {
    Q_OBJECT

private slots:
    // Every line is exactly a side of a hexagon; every side of every hex is drawn (a side
    // two hexes share, which lie up to a pixel apart, by one of them) and none twice.
    void linesAreTheHexagonsSides_data() {
        QTest::addColumn<QSize>("hexes");
        QTest::addColumn<int>("lines");
        // One hex: its six sides. Two in a column: 6 + 5. Two side by side: 6 + 5.
        QTest::newRow("one hex") << QSize(1, 1) << 6;
        QTest::newRow("a column of two") << QSize(1, 2) << 11;
        QTest::newRow("a row of two") << QSize(2, 1) << 11;
        QTest::newRow("5 by 4") << QSize(5, 4) << -1;
        QTest::newRow("6 by 3") << QSize(6, 3) << -1;
    }
    void linesAreTheHexagonsSides() {
        QFETCH(QSize, hexes);
        QFETCH(int, lines);
        const QSize map = export_size(hexes.width(), hexes.height());
        const std::vector<QLineF> drawn =
            print_grid_lines(hexes.width(), hexes.height(), QRect(QPoint(0, 0), map));
        if (lines >= 0)
            QCOMPARE(int(drawn.size()), lines);
        std::vector<int> uses(drawn.size(), 0);
        for (int col = 1; col <= hexes.width(); ++col) {
            for (int row = 1; row <= hexes.height(); ++row) {
                for (const QLineF& side : hexagon_sides(col, row)) {
                    int found = 0;
                    for (std::size_t i = 0; i < drawn.size(); ++i) {
                        if (same_segment(drawn[i], side, 0.0))
                            ++uses[i]; // exactly this hexagon's side
                        if (same_segment(drawn[i], side, 1.0))
                            ++found;
                    }
                    QVERIFY2(found == 1,
                             qPrintable(u"hex %1,%2: side from %3,%4 drawn %5 times"_qs.arg(col)
                                            .arg(row)
                                            .arg(side.x1())
                                            .arg(side.y1())
                                            .arg(found)));
                }
            }
        }
        for (std::size_t i = 0; i < drawn.size(); ++i)
            QVERIFY2(uses[i] >= 1, qPrintable(u"line %1 is no hexagon's side"_qs.arg(i)));
    }

    // Only the hexes whose pictures meet the area give lines.
    void onlyTheArea() {
        const QRect area = hex_picture_rect(3, 3);
        for (const QLineF& line : print_grid_lines(6, 6, area))
            QVERIFY(QRectF(area).adjusted(-60, -52, 60, 52).contains(line.p1()));
        QVERIFY(print_grid_lines(6, 6, QRect()).empty());
    }

    // On paper the slanted sides are straight: every point of the true side is inked,
    // and nothing a pixel and a half beside it. (An outline along the mask's pixels steps
    // up to a pixel off the side.)
    void slantedSidesAreStraight() {
        // With a tileset whose ground mask has slanted sides of pixel steps.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString tiles = dir.filePath(QStringLiteral("tiles")) + u'/';
        QCOMPARE(writeTinyTileset(tiles, TinyTilesetOptions()), QString());
        SceneFixture s;
        QCOMPARE(Loadgraphics(tiles, s.tiles), std::nullopt);
        s.hexmap = plainMap(3, 3);
        const int zoom = 16; // dots a map pixel
        const QRect area(QPoint(0, 0), export_size(3, 3));
        QImage sheet(area.size() * zoom, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        PrintOptions options;
        options.hex_grid = true;
        {
            QPainter painter(&sheet);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(zoom, zoom);
            // A quarter of a millimetre at 1 mm a map pixel: lines a quarter pixel wide.
            draw_print_grid(painter, s, area, 1.0, options);
        }
        int slanted = 0;
        for (const QLineF& line : print_grid_lines(3, 3, area)) {
            if (line.dx() == 0 || line.dy() == 0)
                continue;
            ++slanted;
            const QPointF across = line.normalVector().unitVector().p2() - line.p1();
            for (double t = 0.1; t < 0.95; t += 0.05) {
                const QPointF on = line.pointAt(t);
                const QPoint dot = (on * zoom).toPoint();
                QVERIFY2(qGray(sheet.pixel(dot)) < 200,
                         qPrintable(u"%1,%2: not inked"_qs.arg(on.x()).arg(on.y())));
                for (const double beside : {-1.5, 1.5}) {
                    const QPoint off = ((on + across * beside) * zoom).toPoint();
                    QVERIFY2(sheet.pixel(off) == qRgb(255, 255, 255),
                             qPrintable(u"%1,%2: ink beside it"_qs.arg(on.x()).arg(on.y())));
                }
            }
        }
        // 3 by 3 hexes: the two western sides of each hex, both eastern sides of the
        // last column's three, and the north-east side of hex 1,1 and the south-east
        // side of hex 2,3, which have no hex across them.
        QCOMPARE(slanted, 2 * 9 + 2 * 3 + 2);
    }
};

QTEST_MAIN(TestPrintGrid)
#include "test_printgrid.moc"
