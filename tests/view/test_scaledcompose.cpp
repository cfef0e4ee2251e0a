// SPDX-License-Identifier: MIT
#include "model/hexgeometry.h"
#include "support/renderfixture.h"
#include "view/mapcompose.h"

#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// `s` with no label at all: no level tag on any hex, no hex numbers.
SceneFixture withoutLabels(SceneFixture s) {
    // Columns and rows count from 1, so both loops include the map's last index. The fixture came
    // in by value, so the caller's scene keeps its tags and numbers for later comparisons.
    for (int col = 1; col <= s.map_width(); ++col)
        for (int row = 1; row <= s.map_height(); ++row)
            s.hexmap.at(col, row).level_tag = false;
    s.look.hex_numbering = false;
    return s;
}

// Composes through the overload that takes a scale and a thread count. The labels switch is set on
// a local MapScene, so one const fixture can be drawn both with and without labels.
QImage scaled(const SceneFixture& s, const QRect& area, int scale, bool labels, int threads = 1) {
    MapScene scene = s;
    scene.look.labels = labels;
    QImage image;
    compose_map(image, scene, area, ComposeScale::times(scale), threads);
    return image;
}

} // namespace

class TestScaledCompose : public QObject {
    Q_OBJECT

private slots:
    void scaleOneIsTheScreenPicture_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("threads");
        const QSize whole = export_size(6, 5);
        QTest::newRow("whole map") << QRect(QPoint(0, 0), whole) << 1;
        QTest::newRow("whole map, three threads") << QRect(QPoint(0, 0), whole) << 3;
        // The area covers x 37 to 137 and y 23 to 99, so its edges do not start at the map's
        // origin.
        QTest::newRow("inner area, odd offsets") << QRect(37, 23, 101, 77) << 1;
        QTest::newRow("area beyond the map") << QRect(200, 200, 180, 140) << 2;
    }
    // The reference comes from the overload without a scale; factor 1 must match it exactly, for
    // each thread count in the rows.
    void scaleOneIsTheScreenPicture() {
        QFETCH(QRect, area);
        QFETCH(int, threads);
        const SceneFixture s = busyScene(6, 5, 7, true);
        QImage screen;
        compose_map(screen, s, area);
        const QImage got = scaled(s, area, 1, true, threads);
        QCOMPARE(got.size(), area.size());
        QCOMPARE(differingPixels(got, screen), qsizetype(0));
    }

    void labelsLeftOut_data() {
        QTest::addColumn<int>("scale");
        for (int scale = 1; scale <= 4; ++scale)
            QTest::addRow("scale %d", scale) << scale;
    }
    // The stripped map is composed with labels switched on, so the switch and the absence of
    // labels are tested against each other. The last check keeps that from passing on a scene that
    // had no labels to leave out.
    void labelsLeftOut() {
        QFETCH(int, scale);
        const SceneFixture s = busyScene(4, 4, 7, true);
        const QRect area(QPoint(0, 0), export_size(4, 4));
        const QImage without = scaled(s, area, scale, false);
        // Both sides grow by the factor: at scale 3 the picture has nine times the pixels.
        QCOMPARE(without.size(), area.size() * scale);
        // Without labels the picture is that of the same map carrying none...
        QCOMPARE(differingPixels(without, scaled(withoutLabels(s), area, scale, true)),
                 qsizetype(0));
        // ...and the labels, when asked for, do change it.
        QVERIFY(differingPixels(without, scaled(s, area, scale, true)) > 0);
    }
};

QTEST_MAIN(TestScaledCompose)
#include "test_scaledcompose.moc"
