// SPDX-License-Identifier: MIT
#include "support/renderfixture.h"
#include "view/hexcompositor.h"

#include <QRandomGenerator>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// The blit worked out pixel by pixel: (target AND mask) OR picture inside the target.
QImage referenceBlit(QImage target, const QImage& picture, const QImage& mask, QPoint at) {
    // Walks the picture, not the target, so target pixels the picture never reaches come back as
    // they were.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint p = at + QPoint(x, y);
            if (!target.valid(p))
                continue;
            const QRgb d = target.pixel(p);
            // A white mask pixel keeps every bit of d, a black one clears its colour before the
            // picture's bits go in.
            target.setPixel(p, (d & mask.pixel(x, y)) | picture.pixel(x, y));
        }
    }
    return target;
}

} // namespace

// Each test runs Paint_Hex on a random target and compares the outcome with a reference blit or
// with a copy taken beforehand.
class TestHexCompositor : public QObject {
    Q_OBJECT

private slots:
    void andThenOrClippedToTheTarget_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QSize>("target");
        QTest::newRow("inside") << QPoint(10, 7) << QSize(100, 80);
        QTest::newRow("at the origin") << QPoint(0, 0) << QSize(59, 51);
        // At (-20, -30) only the picture's lower right 39 by 21 pixels reach the target.
        QTest::newRow("clipped left and top") << QPoint(-20, -30) << QSize(100, 80);
        QTest::newRow("clipped right and bottom") << QPoint(80, 60) << QSize(100, 80);
        // Clipped on all four sides at once: the 20 by 10 target lies inside the 59 by 51 picture.
        QTest::newRow("target smaller than the picture") << QPoint(-5, -5) << QSize(20, 10);
        // The last picture column lands on x = -1, so this is the nearest position that draws
        // nothing.
        QTest::newRow("wholly left") << QPoint(-59, 0) << QSize(100, 80);
        QTest::newRow("wholly below") << QPoint(0, 80) << QSize(100, 80);
    }
    void andThenOrClippedToTheTarget() {
        QFETCH(QPoint, at);
        QFETCH(QSize, target);
        const PatternLayer layer = patternLayer(3);
        QImage image = randomImage(target, 11);
        // Worked out before Paint_Hex changes image; the reference takes its target by value.
        const QImage expected = referenceBlit(image, layer.picture, layer.mask, at);
        Paint_Hex(image, layer.picture, layer.mask, at);
        QCOMPARE(differingPixels(image, expected), 0);
    }

    // Outside the mask's black area the target keeps every bit, even where the picture
    // is black (so neighbouring hexes are not disturbed).
    void pixelsOutsideTheShapeAreUntouched() {
        const PatternLayer layer = patternLayer(5, 30);
        QImage image = randomImage(QSize(59, 51), 13);
        const QImage before = image;
        Paint_Hex(image, layer.picture, layer.mask, QPoint(0, 0));
        for (int y = 0; y < 51; ++y) {
            for (int x = 0; x < 59; ++x) {
                // A white mask pixel must leave the old value, which also needs the picture's
                // colour bits to be 0 there; elsewhere the picture's pixel replaces the target's.
                if (layer.mask.pixel(x, y) == qRgb(255, 255, 255))
                    QCOMPARE(image.pixel(x, y), before.pixel(x, y));
                else
                    QCOMPARE(image.pixel(x, y), layer.picture.pixel(x, y));
            }
        }
    }

    void nullPictureOrMaskDrawsNothing() {
        const PatternLayer layer = patternLayer(9);
        QImage image = randomImage(QSize(70, 60), 17);
        const QImage before = image;
        Paint_Hex(image, QImage(), layer.mask, QPoint(0, 0));
        Paint_Hex(image, layer.picture, QImage(), QPoint(0, 0));
        // One comparison covers both calls, since either of them drawing anything would make the
        // image differ.
        QCOMPARE(image, before);
        QImage empty;
        Paint_Hex(empty, layer.picture, layer.mask, QPoint(0, 0)); // must not crash
        QVERIFY(empty.isNull());
    }
};

// QImage work needs no GUI application, so the guiless main is enough.
QTEST_GUILESS_MAIN(TestHexCompositor)
#include "test_hexcompositor.moc"
