// SPDX-License-Identifier: MIT
#include "view/underlaypicture.h"
#include "view/zoomlevels.h"

#include <QPainter>
#include <QTest>

#include <cmath>

using namespace qor;

namespace {

constexpr QRgb kRed = 0xffc82828;
constexpr QRgb kGreen = 0xff28c828;
constexpr QRgb kBlue = 0xff2828c8;
constexpr QRgb kYellow = 0xffc8c828;

/// 200 by 200: four flat quadrants, so that smooth scaling keeps their middles exact.
QImage quadrants() {
    QImage image(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            image.setPixel(x, y, y < 100 ? (x < 100 ? kRed : kGreen) : (x < 100 ? kBlue : kYellow));
    return image;
}

/// A view of `size` pixels, white, with the underlay drawn into it.
QImage view_of(UnderlayPicture& u, int percent, QPointF origin, QSize size = {600, 400}) {
    QImage view(size, QImage::Format_ARGB32_Premultiplied);
    view.fill(Qt::white);
    QPainter painter(&view);
    u.paintImage(painter, view.rect(), zoom_level(percent), origin);
    return view;
}

bool near(QRgb a, QRgb b, int tolerance = 3) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString hex(QRgb p) {
    return QString::number(p, 16);
}

} // namespace

class TestUnderlayPicture : public QObject {
    Q_OBJECT

private slots:
    /// The middle of each quadrant shows where the transform and the zoom put it.
    void placed_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QPointF>("origin");
        QTest::newRow("100 %") << 100 << QPointF(0, 0);
        QTest::newRow("100 %, scrolled") << 100 << QPointF(130, 70);
        QTest::newRow("50 %") << 50 << QPointF(0, 0);
        QTest::newRow("200 %, scrolled") << 200 << QPointF(60, 40);
        QTest::newRow("25 %") << 25 << QPointF(0, 0);
    }
    void placed() {
        QFETCH(int, percent);
        QFETCH(QPointF, origin);
        UnderlayPicture u;
        // Image pixels to map pixels: twice the size, turned 90 degrees, moved.
        QTransform t;
        t.translate(500, 20);
        t.rotate(90);
        t.scale(2, 2);
        u.set(quadrants(), t);
        const QImage view = view_of(u, percent, origin);
        const double f = percent / 100.0;
        const struct {
            QPointF image;
            QRgb colour;
        } middles[] = {
            {{50, 50}, kRed}, {{150, 50}, kGreen}, {{50, 150}, kBlue}, {{150, 150}, kYellow}};
        for (const auto& m : middles) {
            const QPointF at = (t.map(m.image) - origin) * f;
            const QPoint pixel(int(std::floor(at.x())), int(std::floor(at.y())));
            if (!view.rect().contains(pixel))
                continue;
            QVERIFY2(near(view.pixel(pixel), m.colour),
                     qPrintable(hex(view.pixel(pixel)) + u" at "_qs + QString::number(pixel.x()) +
                                u","_qs + QString::number(pixel.y())));
        }
        // Beyond the image the view is as it was.
        QCOMPARE(view.pixel(0, view.height() - 1), 0xffffffffu);
    }

    /// Shown smaller than a quarter, the image is drawn from averaged copies: fine
    /// stripes become their mean grey instead of shimmering black or white.
    void reducedStaysSmooth() {
        QImage stripes(800, 800, QImage::Format_RGB32);
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 800; ++x)
                stripes.setPixel(x, y, x % 2 ? 0xffffffff : 0xff000000);
        UnderlayPicture u;
        u.set(stripes, QTransform::fromScale(0.5, 0.5));
        const QImage view = view_of(u, 25, {0, 0}, {100, 100});
        for (const QPoint p : {QPoint(10, 10), QPoint(50, 37), QPoint(81, 90)})
            QVERIFY2(std::abs(qGray(view.pixel(p)) - 128) < 16, qPrintable(hex(view.pixel(p))));
    }

    /// The map's picture over the image at the opacity inside the map's area; the image
    /// alone beyond it; nothing at all while the underlay is hidden.
    void blend() {
        UnderlayPicture u;
        QImage plain(200, 200, QImage::Format_RGB32);
        plain.fill(kBlue);
        u.set(plain, QTransform());
        u.setMapOpacity(0.75);
        QImage map(300, 300, QImage::Format_RGB32);
        map.fill(kRed);
        const QRectF map_area(0, 0, 100, 300);
        QImage view(300, 300, QImage::Format_ARGB32_Premultiplied);
        view.fill(Qt::white);
        {
            QPainter painter(&view);
            QVERIFY(u.paintWithMap(painter, view.rect(), zoom_level(100), {0, 0}, map, map_area));
        }
        const QRgb mixed = qRgb(int(0.75 * qRed(kRed) + 0.25 * qRed(kBlue)), 0x28,
                                int(0.75 * qBlue(kRed) + 0.25 * qBlue(kBlue)));
        QVERIFY2(near(view.pixel(50, 50), mixed), qPrintable(hex(view.pixel(50, 50))));
        QVERIFY2(near(view.pixel(150, 50), kBlue), qPrintable(hex(view.pixel(150, 50))));
        // Beyond both: the view's own white.
        QVERIFY2(near(view.pixel(250, 250), 0xffffffff), qPrintable(hex(view.pixel(250, 250))));

        u.setShown(false);
        QImage untouched(300, 300, QImage::Format_ARGB32_Premultiplied);
        untouched.fill(Qt::white);
        QPainter painter(&untouched);
        QVERIFY(!u.paintWithMap(painter, untouched.rect(), zoom_level(100), {0, 0}, map, map_area));
        painter.end();
        QCOMPARE(untouched.pixel(50, 50), 0xffffffffu);
    }

    /// Tiles are made once for a zoom and transform: a second paint makes none, a
    /// scroll only those it brings into view, a new zoom or transform all again, and
    /// no more than the limit are held.
    void tiles() {
        UnderlayPicture u;
        QImage big(4000, 3000, QImage::Format_RGB32);
        big.fill(kGreen);
        u.set(big, QTransform());
        const int per_view = 3 * 2; // 600 by 400 in 256-pixel tiles, from a tile's corner
        view_of(u, 100, {0, 0});
        QCOMPARE(u.tilesMade(), per_view);
        view_of(u, 100, {0, 0});
        QCOMPARE(u.tilesMade(), per_view);
        view_of(u, 100, {256, 0}); // one column of tiles further
        QCOMPARE(u.tilesMade(), per_view + 2);
        view_of(u, 200, {0, 0});
        QCOMPARE(u.tilesMade(), per_view);
        u.setTransform(QTransform::fromTranslate(3, 0));
        QCOMPARE(u.tilesHeld(), 0);
        for (int x = 0; x < 4000; x += 600)
            for (int y = 0; y < 3000; y += 400)
                view_of(u, 100, QPointF(x, y));
        QVERIFY2(u.tilesHeld() <= UnderlayPicture::kMaxTiles,
                 qPrintable(QString::number(u.tilesHeld())));
        QVERIFY(u.tilesMade() > UnderlayPicture::kMaxTiles);
    }
};

QTEST_MAIN(TestUnderlayPicture)
#include "test_underlaypicture.moc"
