// SPDX-License-Identifier: MIT
// Tracing a scanned board: our own picture of a map, drawn through a known affine
// transform with noise (support/syntheticscan.h), aligned from four points clicked a
// little off, then its grounds read back.
#include "model/hexcell.h"
#include "model/hexgeometry.h"
#include "model/newmap.h"
#include "support/syntheticscan.h"
#include "tileset/loadgraphics.h"
#include "view/alignrefine.h"
#include "view/groundtrace.h"
#include "view/mapcompose.h"
#include "view/mapscene.h"
#include "view/underlayalign.h"

#include <QPainter>
#include <QTest>

using namespace qor;
using namespace qor::test;

Q_DECLARE_METATYPE(qor::test::ScanShape)

namespace {

constexpr int kWidth = 12;
constexpr int kHeight = 10;

QImage picture_of(const HexMap& map, const Tileset& tiles) {
    QImage picture;
    compose_map(picture, MapScene{map, tiles, MapLook{}},
                QRect(QPoint(0, 0), export_size(map.map_width(), map.map_height())));
    return picture;
}

/// Four points at the corner hexes, each clicked up to `error` image pixels off.
std::vector<UnderlayPoint> clicks(const ScanShape& shape, int width, int height, double error,
                                  quint32 seed) {
    std::vector<UnderlayPoint> points;
    const HexCoord corners[] = {{1, 1}, {width, 1}, {1, height}, {width, height}};
    for (const HexCoord& hex : corners)
        points.push_back({clickedCentre(shape, hex, error, seed++), hex});
    return points;
}

/// Hexes whose traced ground is the map's.
int same_grounds(const GroundTrace& trace, const HexMap& map) {
    int same = 0;
    for (const TracedHex& t : trace.hexes)
        same += t.ground == map.at(t.hex).ground;
    return same;
}

ScanShape shape(double scale, double rotation, double shear, quint32 seed) {
    ScanShape s;
    s.scale = scale;
    s.rotation = rotation;
    s.shear = shear;
    s.offset = QPointF(60 + 40 * scale, 50 + 40 * scale);
    s.noise = 8;
    s.seed = seed;
    return s;
}

} // namespace

class TestGroundTrace : public QObject {
    Q_OBJECT
    Tileset tiles_;

private slots:
    void initTestCase() {
        QCOMPARE(Loadgraphics(QStringLiteral(QOR_DEFAULT_TILESET_DIR), tiles_), std::nullopt);
    }

    /// Scans at the ends of what a scanner does: 0.8 to 1.5 image pixels per map
    /// pixel, turned up to 5 degrees, sheared up to 2 %.
    void scans_data() {
        QTest::addColumn<ScanShape>("scan");
        QTest::newRow("0.8, turned 3, sheared 2 %") << shape(0.8, 3, 0.02, 1);
        QTest::newRow("1.0, turned -5, sheared -1 %") << shape(1.0, -5, -0.01, 2);
        QTest::newRow("1.5, turned 2, sheared 1.5 %") << shape(1.5, 2, 0.015, 3);
        QTest::newRow("1.2, turned 5, sheared -2 %") << shape(1.2, 5, -0.02, 4);
    }

    /// Four points clicked up to 2 pixels off, the fit refined by the hex edges, put
    /// every hex centre of the map within 1 map pixel RMS of its place; the grounds
    /// read through that fit are the map's on at least 95 % of the hexes, with trees,
    /// buildings, rubble, roads, rivers, raised hexes and their tags on the map.
    void scans() {
        QFETCH(ScanShape, scan);
        const HexMap map = scanMap(kWidth, kHeight, tiles_, 20, scan.seed);
        const QImage image = syntheticScan(picture_of(map, tiles_), scan);
        for (quint32 seed : {11u, 23u}) {
            const UnderlayAlignment a = align_underlay(
                image, clicks(scan, kWidth, kHeight, 2, seed), QTransform(), kWidth, kHeight, true);
            QVERIFY2(a.ok(), qPrintable(a.error));
            QCOMPARE(a.kind, AffineFit::Kind::Affine);
            const double rms = centreErrorRms(scan, a.image_to_map, kWidth, kHeight);
            QVERIFY2(
                rms < 1,
                qPrintable(
                    QStringLiteral("clicks %1: hex centres off by %2 RMS").arg(seed).arg(rms)));
            if (seed != 11)
                continue;
            const GroundTrace trace =
                trace_grounds(image, a.image_to_map, kWidth, kHeight, trace_palette(tiles_));
            const int same = same_grounds(trace, map);
            QVERIFY2(
                same * 100 >= 95 * kWidth * kHeight,
                qPrintable(QStringLiteral("%1 of %2 grounds").arg(same).arg(kWidth * kHeight)));
            QCOMPARE(trace.off_image, 0);
        }
    }

    /// The points alone do not hold that bar: the refinement is what reaches it (the
    /// worst scan, the smallest, by the clicks that throw it furthest).
    void clicksAloneAreNotEnough() {
        const ScanShape scan = shape(0.8, 3, 0.02, 1);
        const HexMap map = scanMap(kWidth, kHeight, tiles_, 20, scan.seed);
        const QImage image = syntheticScan(picture_of(map, tiles_), scan);
        double worst = 0;
        quint32 worst_seed = 0;
        for (quint32 seed = 1; seed <= 60; seed += 4) {
            const double rms =
                centreErrorRms(scan,
                               align_underlay(image, clicks(scan, kWidth, kHeight, 2, seed), {},
                                              kWidth, kHeight, false)
                                   .image_to_map,
                               kWidth, kHeight);
            if (rms > worst) {
                worst = rms;
                worst_seed = seed;
            }
        }
        QVERIFY2(worst > 1, qPrintable(QString::number(worst)));
        const UnderlayAlignment refined = align_underlay(
            image, clicks(scan, kWidth, kHeight, 2, worst_seed), {}, kWidth, kHeight, true);
        QVERIFY(refined.refined);
        QVERIFY(centreErrorRms(scan, refined.image_to_map, kWidth, kHeight) < 0.5);
    }

    /// A map whose hexes show every ground of the default tileset once, nothing on
    /// them: every ground comes back, at any scale.
    void distinctGrounds_data() {
        QTest::addColumn<ScanShape>("scan");
        QTest::newRow("0.8") << shape(0.8, -4, 0.02, 5);
        QTest::newRow("1.5") << shape(1.5, 5, -0.02, 6);
    }
    void distinctGrounds() {
        QFETCH(ScanShape, scan);
        const int grounds = tiles_.ground_count();
        QCOMPARE(grounds, 10);
        HexMap map(5, 2, blank_hex(tiles_));
        for (int col = 1; col <= 5; ++col)
            for (int row = 1; row <= 2; ++row)
                map.at(col, row).ground = std::uint8_t((col - 1) * 2 + row - 1);
        const QImage image = syntheticScan(picture_of(map, tiles_), scan);
        const UnderlayAlignment a =
            align_underlay(image, clicks(scan, 5, 2, 2, 3), QTransform(), 5, 2, true);
        const GroundTrace trace = trace_grounds(image, a.image_to_map, 5, 2, trace_palette(tiles_));
        for (const TracedHex& t : trace.hexes)
            QCOMPARE(t.ground, int(map.at(t.hex).ground));
        QCOMPARE(trace.left_alone(), 0);
    }

    /// The features seen are those on the map, on most hexes: told apart from the
    /// ground by the part of the hex their picture covers.
    void features() {
        const ScanShape scan = shape(1.0, 2, 0.01, 7);
        const HexMap map = scanMap(kWidth, kHeight, tiles_, 40, 7);
        const QImage image = syntheticScan(picture_of(map, tiles_), scan);
        const QTransform exact = scan.mapToImage().inverted();
        const GroundTrace trace =
            trace_grounds(image, exact, kWidth, kHeight, trace_palette(tiles_));
        int same = 0;
        for (const TracedHex& t : trace.hexes) {
            const int feature = map.at(t.hex).feature;
            same += t.feature == (feature == kNoFeature ? -1 : feature);
        }
        QVERIFY2(same * 100 >= 90 * kWidth * kHeight, qPrintable(QString::number(same)));
    }

    /// Hexes the image does not reach, and hexes of a colour far from every ground,
    /// are left alone and counted apart.
    void leftAlone() {
        const ScanShape scan = shape(1.0, 0, 0, 8);
        const HexMap map = scanMap(kWidth, kHeight, tiles_, 0, 8);
        QImage image = syntheticScan(picture_of(map, tiles_), scan);
        // Paint hex 3,3 magenta, and cut the image off left of column 9.
        QPainter painter(&image);
        painter.fillRect(
            QRectF(scan.mapToImage().map(hex_centre(3, 3)) - QPointF(20, 20), QSizeF(40, 40)),
            QColor(255, 0, 255));
        painter.end();
        const int cut = int(scan.mapToImage().map(QPointF(hex_picture_rect(9, 1).left(), 0)).x());
        image = image.copy(0, 0, cut, image.height());
        const GroundTrace trace = trace_grounds(image, scan.mapToImage().inverted(), kWidth,
                                                kHeight, trace_palette(tiles_));
        QCOMPARE(trace.off_image, 4 * kHeight); // columns 9 to 12
        QCOMPARE(trace.too_far, 1);
        for (const TracedHex& t : trace.hexes) {
            if (t.hex.col >= 9) {
                QCOMPARE(t.ground, -1);
                QCOMPARE(t.distance, -1.0);
            } else if (t.hex == HexCoord{3, 3}) {
                QCOMPARE(t.ground, -1);
                QVERIFY(t.distance > kDefaultTraceTolerance);
            } else {
                QCOMPARE(t.ground, int(map.at(t.hex).ground));
            }
        }
    }

    /// A map of one ground all over has no edges inside, but its outline against the
    /// paper still places it; a fit too far off to find the edges is left as it was.
    void refinement() {
        const ScanShape scan = shape(1.0, 1, 0.01, 9);
        HexMap map = scanMap(8, 6, tiles_, 0, 9);
        for (int col = 1; col <= 8; ++col)
            for (int row = 1; row <= 6; ++row)
                map.at(col, row).ground = 0;
        const QImage image = syntheticScan(picture_of(map, tiles_), scan);
        const QTransform exact = scan.mapToImage().inverted();
        const QTransform off = exact * QTransform::fromTranslate(1.5, -1.5);
        const RefinedAlignment near = refine_alignment(image, off, 8, 6);
        QVERIFY(near.refined);
        QVERIFY2(centreErrorRms(scan, near.image_to_map, 8, 6) < 0.5,
                 qPrintable(QString::number(centreErrorRms(scan, near.image_to_map, 8, 6))));
        const QTransform far = exact * QTransform::fromTranslate(30, 0);
        const RefinedAlignment lost = refine_alignment(image, far, 8, 6);
        QVERIFY(!lost.refined);
        QCOMPARE(lost.image_to_map, far);
    }

    /// No points keep the start; one moves it so that the point lies on its hex; the
    /// residuals are those of the transform that comes out.
    void fewPoints() {
        const QImage image(100, 100, QImage::Format_RGB32);
        const QTransform start = QTransform::fromScale(0.5, 0.5);
        UnderlayAlignment a = align_underlay(image, {}, start, 5, 5, true);
        QCOMPARE(a.image_to_map, start);
        QVERIFY(a.residuals.empty());
        a = align_underlay(image, {{{20, 40}, {2, 2}}}, start, 5, 5, true);
        const QPointF centre = hex_centre(2, 2);
        QCOMPARE(a.image_to_map.map(QPointF(20, 40)), centre);
        QCOMPARE(a.image_to_map.m11(), 0.5);
        QCOMPARE(a.residuals.size(), std::size_t(1));
        QVERIFY(a.residuals[0] < 1e-9);
        a = align_underlay(image, {{{20, 40}, {2, 2}}, {{20, 40}, {3, 3}}}, start, 5, 5, true);
        QVERIFY(!a.ok());
        QCOMPARE(a.image_to_map, start);
    }
};

QTEST_MAIN(TestGroundTrace)
#include "test_groundtrace.moc"
