// SPDX-License-Identifier: MIT
// The drawing code of the default tileset's generator, which must give the same pixels
// on every machine: the rasteriser's coverage against exact areas (shared edges counted
// once, both fill rules, clipping at the canvas), strokes with joins, caps and dashes,
// the blending and unpremultiplying, our sine and cosine, and the area-average reduction.
#include "tools/tileset/canvas.h"
#include "tools/tileset/coverage.h"
#include "tools/tileset/downscale.h"
#include "tools/tileset/stroke.h"
#include "tools/tileset/trig.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace art;

namespace {

// Samples of pixel (x, y) inside the axis-parallel rectangle: exact for edges on
// multiples of 1/16 pixel, where the 16 by 16 sample grid puts none on an edge.
int rect_samples(const QRectF& r, int x, int y) {
    const double w = std::max(0.0, std::min(r.right(), x + 1.0) - std::max(r.left(), double(x)));
    const double h = std::max(0.0, std::min(r.bottom(), y + 1.0) - std::max(r.top(), double(y)));
    return int(std::lround(w * kSamples)) * int(std::lround(h * kSamples));
}

QPolygonF rect(double l, double t, double r, double b) {
    return QPolygonF({QPointF(l, t), QPointF(r, t), QPointF(r, b), QPointF(l, b)});
}

// Every pixel of a w by h canvas: the coverage's count against `expected`.
void compare_pixels(const Coverage& c, QSize canvas, const std::function<int(int, int)>& expected) {
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            QVERIFY2(c.count(x, y) == expected(x, y),
                     qPrintable(QStringLiteral("pixel %1,%2: %3 samples, expected %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(c.count(x, y))
                                    .arg(expected(x, y))));
}

} // namespace

class TestTilesetArt : public QObject {
    Q_OBJECT

private slots:
    void rectanglesCoverTheirArea_data();
    void rectanglesCoverTheirArea();
    void sharedEdgesCountOnce_data();
    void sharedEdgesCountOnce();
    void fillRulesAndCombinations();
    void sharpShapesTakePixelCentres();
    void wholePixelShiftsMoveCoverageExactly();
    void strokesFillTheirUnionWithJoinsAndDashes();
    void paintedColoursComeBackFromPremultiplying();
    void sineAndCosineFollowTheLibrary();
    void areaAverageIsTheMeanOfWhatEachPixelCovers_data();
    void areaAverageIsTheMeanOfWhatEachPixelCovers();
};

void TestTilesetArt::rectanglesCoverTheirArea_data() {
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<bool>("clockwise");
    QTest::newRow("on pixel borders") << QRectF(1, 1, 2, 3) << true;
    QTest::newRow("on sixteenths") << QRectF(0.5, 0.25, 2.1875, 1.3125) << true;
    QTest::newRow("inside one pixel") << QRectF(2.0625, 2.125, 0.5, 0.25) << true;
    QTest::newRow("running the other way") << QRectF(0.5, 0.25, 2.1875, 1.3125) << false;
    QTest::newRow("beyond the canvas") << QRectF(-1.5, -2, 3.25, 9) << true;
}

void TestTilesetArt::rectanglesCoverTheirArea() {
    QFETCH(QRectF, area);
    QFETCH(bool, clockwise);
    QPolygonF polygon = rect(area.left(), area.top(), area.right(), area.bottom());
    if (!clockwise)
        std::reverse(polygon.begin(), polygon.end());
    const QSize canvas(5, 5);
    compare_pixels(Coverage::of({polygon}, canvas), canvas,
                   [&](int x, int y) { return rect_samples(area, x, y); });
}

void TestTilesetArt::sharedEdgesCountOnce_data() {
    // A 4 by 3 rectangle cut in two along a line: the halves' samples must add up to the
    // whole rectangle's in every pixel, with no sample lost or counted twice on the cut.
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("slanted") << QPointF(0, 0.3) << QPointF(4, 2.9);
    QTest::newRow("through sample centres") << QPointF(0, 0) << QPointF(3, 3);
    QTest::newRow("upright on a sample column") << QPointF(1.53125, 0) << QPointF(1.53125, 3);
    QTest::newRow("level on a sample row") << QPointF(0, 1.53125) << QPointF(4, 1.53125);
}

void TestTilesetArt::sharedEdgesCountOnce() {
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    // The cut runs from the left or top edge to the right or bottom edge; each half is the
    // rectangle's corners on its side of it.
    const QPolygonF whole = rect(0, 0, 4, 3);
    QPolygonF left, right;
    for (const QPointF& c : whole) {
        const double side =
            (to.x() - from.x()) * (c.y() - from.y()) - (to.y() - from.y()) * (c.x() - from.x());
        (side >= 0 ? left : right) << c;
    }
    const auto half = [&](const QPolygonF& corners) {
        // The corners with the cut's ends, ordered round their centre.
        QPolygonF p = corners;
        p << from << to;
        QPointF centre;
        for (const QPointF& q : p)
            centre += q / p.size();
        std::sort(p.begin(), p.end(), [&](QPointF a, QPointF b) {
            return std::atan2(a.y() - centre.y(), a.x() - centre.x()) <
                   std::atan2(b.y() - centre.y(), b.x() - centre.x());
        });
        return p;
    };
    const QSize canvas(5, 4);
    const Coverage a = Coverage::of({half(left)}, canvas);
    const Coverage b = Coverage::of({half(right)}, canvas);
    const Coverage all = Coverage::of({whole}, canvas);
    compare_pixels(all, canvas, [&](int x, int y) { return a.count(x, y) + b.count(x, y); });
    QVERIFY(a.count(0, 2) + a.count(3, 0) > 0);
    QVERIFY(b.count(0, 2) + b.count(3, 0) > 0);
}

void TestTilesetArt::fillRulesAndCombinations() {
    // Two squares overlapping in one pixel-aligned square.
    const QRectF ra(0, 0, 3, 3), rb(2, 1, 3, 3);
    const QPolygonF a = rect(0, 0, 3, 3), b = rect(2, 1, 5, 4);
    QPolygonF b_reversed = b;
    std::reverse(b_reversed.begin(), b_reversed.end());
    const QSize canvas(6, 5);
    const auto in_a = [&](int x, int y) { return rect_samples(ra, x, y) > 0; };
    const auto in_b = [&](int x, int y) { return rect_samples(rb, x, y) > 0; };
    const auto full = [](bool inside) { return inside ? kFullCover : 0; };
    // Non-zero: same way round, the union; opposite ways, the overlap cancels out.
    compare_pixels(Coverage::of({a, b}, canvas), canvas,
                   [&](int x, int y) { return full(in_a(x, y) || in_b(x, y)); });
    compare_pixels(Coverage::of({a, b_reversed}, canvas), canvas,
                   [&](int x, int y) { return full(in_a(x, y) != in_b(x, y)); });
    // Odd-even: the overlap is open whichever way round.
    compare_pixels(Coverage::of({a, b}, canvas, true, Qt::OddEvenFill), canvas,
                   [&](int x, int y) { return full(in_a(x, y) != in_b(x, y)); });
    // Sample by sample: intersection and difference.
    Coverage both = Coverage::of({a}, canvas);
    both.intersect(Coverage::of({b}, canvas));
    compare_pixels(both, canvas, [&](int x, int y) { return full(in_a(x, y) && in_b(x, y)); });
    Coverage only_a = Coverage::of({a}, canvas);
    only_a.subtract(Coverage::of({b}, canvas));
    compare_pixels(only_a, canvas, [&](int x, int y) { return full(in_a(x, y) && !in_b(x, y)); });
}

void TestTilesetArt::sharpShapesTakePixelCentres() {
    // Sharp edges: a pixel is wholly in when its centre is, else wholly out.
    const QPolygonF triangle({QPointF(0.2, 0.3), QPointF(7.7, 2.1), QPointF(2.9, 6.8)});
    const QSize canvas(8, 8);
    const auto inside = [&](QPointF p) {
        int positive = 0;
        for (int k = 0; k < 3; ++k) {
            const QPointF a = triangle[k], b = triangle[(k + 1) % 3];
            positive += (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x()) > 0;
        }
        return positive == 0 || positive == 3;
    };
    compare_pixels(Coverage::of({triangle}, canvas, false), canvas, [&](int x, int y) {
        return inside(QPointF(x + 0.5, y + 0.5)) ? kFullCover : 0;
    });
}

void TestTilesetArt::wholePixelShiftsMoveCoverageExactly() {
    // Position must not change how a shape is sampled: the same polygon three pixels
    // right and two down covers the same samples there.
    const QPolygonF shape(
        {QPointF(1.13, 0.41), QPointF(4.77, 1.09), QPointF(3.31, 4.93), QPointF(0.58, 3.27)});
    const QSize canvas(10, 9);
    const Coverage here = Coverage::of({shape}, canvas);
    const Coverage there = Coverage::of({shape.translated(3, 2)}, canvas);
    compare_pixels(there, canvas, [&](int x, int y) { return here.count(x - 3, y - 2); });
}

void TestTilesetArt::strokesFillTheirUnionWithJoinsAndDashes() {
    // A square frame one pixel wide along pixel centres, mitred: exactly the ring of
    // pixels, each covered once although the pieces overlap at the corners.
    const QSize canvas(8, 8);
    QPen pen(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    const Coverage frame =
        Coverage::of(stroke_outline(rect(1.5, 1.5, 5.5, 5.5), true, pen), canvas);
    compare_pixels(frame, canvas, [](int x, int y) {
        const bool ring =
            x >= 1 && x <= 5 && y >= 1 && y <= 5 && (x == 1 || x == 5 || y == 1 || y == 5);
        return ring ? kFullCover : 0;
    });
    // A dashed line: dashes of 4 widths and gaps of 2, from the start of the line.
    const QSize long_canvas(24, 4);
    pen = QPen(Qt::black, 1.0, Qt::DashLine, Qt::FlatCap);
    const Coverage dashes =
        Coverage::of(stroke_outline(QPolygonF({QPointF(0.5, 2.5), QPointF(22.5, 2.5)}), false, pen),
                     long_canvas);
    compare_pixels(dashes, long_canvas, [](int x, int y) {
        int samples = 0;
        for (double start = 0.5; start < 22.5; start += 6)
            samples += rect_samples(QRectF(start, 2, std::min(4.0, 22.5 - start), 1), x, y);
        return samples;
    });
    // Caps on a line two wide from (3, 2) to (9, 2): none, a square reaching one unit
    // beyond each end, a half disc of radius one; pixel (2, 1) holds the upper left
    // quarter of the left cap, pixel (9, 2) the lower right quarter of the right one.
    struct CapCase {
        Qt::PenCapStyle cap;
        double quarter; // the share of those pixels a cap covers
    };
    for (const CapCase c : {CapCase{Qt::FlatCap, 0}, CapCase{Qt::SquareCap, 1},
                            CapCase{Qt::RoundCap, 3.14159265358979 / 4}}) {
        pen = QPen(Qt::black, 2.0, Qt::SolidLine, c.cap);
        const Coverage line = Coverage::of(
            stroke_outline(QPolygonF({QPointF(3, 2), QPointF(9, 2)}), false, pen), QSize(12, 4));
        for (const QPoint end : {QPoint(2, 1), QPoint(9, 2)})
            QVERIFY2(std::abs(line.count(end.x(), end.y()) - c.quarter * kFullCover) <= 6,
                     qPrintable(QStringLiteral("cap %1 at %2,%3: %4 samples")
                                    .arg(int(c.cap))
                                    .arg(end.x())
                                    .arg(end.y())
                                    .arg(line.count(end.x(), end.y()))));
        QCOMPARE(line.count(1, 1) + line.count(10, 2), 0);
        QCOMPARE(line.count(5, 1), kFullCover);
    }
}

void TestTilesetArt::paintedColoursComeBackFromPremultiplying() {
    // A colour painted at any alpha the tile finisher keeps (128 and up) comes back from
    // the premultiplied pixels within one level, and exactly at full alpha; rounding both
    // ways leaves no drift towards dark or light on the whole.
    Canvas canvas(256, 128, 1);
    for (int alpha = 128; alpha < 256; ++alpha)
        for (int value = 0; value < 256; ++value) {
            canvas.set_pen(Qt::NoPen);
            canvas.set_brush(QColor(value, 255 - value, value / 2, alpha));
            canvas.draw_rect(QRectF(value, alpha - 128, 1, 1));
        }
    const QImage straight = canvas.straight();
    double drift = 0;
    for (int alpha = 128; alpha < 256; ++alpha)
        for (int value = 0; value < 256; ++value) {
            const QRgb p = straight.pixel(value, alpha - 128);
            QCOMPARE(qAlpha(p), alpha);
            const int worst =
                std::max({std::abs(qRed(p) - value), std::abs(qGreen(p) - (255 - value)),
                          std::abs(qBlue(p) - value / 2)});
            drift += qRed(p) - value + qGreen(p) - (255 - value) + qBlue(p) - value / 2;
            QVERIFY2(worst <= (alpha == 255 ? 0 : 1),
                     qPrintable(QStringLiteral("value %1 at alpha %2 came back %3 off")
                                    .arg(value)
                                    .arg(alpha)
                                    .arg(worst)));
        }
    drift /= 3 * 128 * 256;
    QVERIFY2(std::abs(drift) < 0.02, qPrintable(QStringLiteral("mean drift %1").arg(drift)));
}

void TestTilesetArt::sineAndCosineFollowTheLibrary() {
    for (int k = -4000; k <= 4000; ++k) {
        const double x = k * 0.0123456789;
        QVERIFY2(std::abs(sine(x) - std::sin(x)) <= 4e-16,
                 qPrintable(QStringLiteral("sine(%1)").arg(x, 0, 'g', 17)));
        QVERIFY2(std::abs(cosine(x) - std::cos(x)) <= 4e-16,
                 qPrintable(QStringLiteral("cosine(%1)").arg(x, 0, 'g', 17)));
    }
    QCOMPARE(sine(0.0), 0.0);
    QCOMPARE(cosine(0.0), 1.0);
    QCOMPARE(sine(1.5707963267948966), 1.0);
}

void TestTilesetArt::areaAverageIsTheMeanOfWhatEachPixelCovers_data() {
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::newRow("halves") << QSize(8, 6) << QSize(4, 3);
    QTest::newRow("hex to tool bar") << QSize(59, 51) << QSize(16, 14);
    QTest::newRow("middle to tool bar") << QSize(36, 36) << QSize(16, 16);
    QTest::newRow("same size") << QSize(5, 4) << QSize(5, 4);
}

void TestTilesetArt::areaAverageIsTheMeanOfWhatEachPixelCovers() {
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QImage picture(from, QImage::Format_RGB32);
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y * 13) % 256, 200));
    const QImage small = area_average(picture, to);
    QCOMPARE(small.size(), to);
    // Each new pixel stands for a rectangle of the picture, [x W / w, (x + 1) W / w) across
    // and likewise down; its colour is the mean over that rectangle, rounded.
    const double sx = double(from.width()) / to.width(), sy = double(from.height()) / to.height();
    for (int y = 0; y < to.height(); ++y)
        for (int x = 0; x < to.width(); ++x) {
            const QRectF area(x * sx, y * sy, sx, sy);
            double red = 0, green = 0, blue = 0;
            for (int v = 0; v < from.height(); ++v)
                for (int u = 0; u < from.width(); ++u) {
                    const QRectF px(u, v, 1, 1);
                    const QRectF overlap = px.intersected(area);
                    const double w = overlap.width() * overlap.height() / (sx * sy);
                    red += qRed(picture.pixel(u, v)) * w;
                    green += qGreen(picture.pixel(u, v)) * w;
                    blue += qBlue(picture.pixel(u, v)) * w;
                }
            const QRgb got = small.pixel(x, y);
            QVERIFY2(std::abs(qRed(got) - red) <= 0.5 + 1e-9 &&
                         std::abs(qGreen(got) - green) <= 0.5 + 1e-9 && qBlue(got) == 200,
                     qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
}

QTEST_APPLESS_MAIN(TestTilesetArt)
#include "test_tileset_art.moc"
