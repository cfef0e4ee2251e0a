// SPDX-License-Identifier: MIT
#include "model/hexgeometry.h"
#include "support/renderfixture.h"
#include "support/tilesetfixture.h"
#include "view/bandcomposer.h"
#include "view/hexgrid.h"
#include "view/hexrenderer.h"

#include <QPainter>
#include <QTest>

#include <vector>

using namespace qor;
using namespace qor::test;

namespace {

constexpr QRgb kWhite = 0xffffffff;

/// The ground mask the built-in tileset ships: its slanted edges overlap those of the
/// next column by a pixel in places, which the grid must not show as a double line.
QImage defaultGroundMask() {
    QImage mask(QStringLiteral(QOR_DEFAULT_TILESET_DIR "masks/ground.bmp"));
    return mask.convertToFormat(QImage::Format_RGB32);
}

/// A mask of two parts: a 10 by 8 block and a smaller 3 by 2 one, apart.
QImage twoPartMask() {
    QImage mask = solidImage(59, 51, kWhite);
    for (int y = 5; y < 13; ++y)
        for (int x = 20; x < 30; ++x)
            mask.setPixel(x, y, 0xff000000);
    for (int y = 30; y < 32; ++y)
        for (int x = 40; x < 43; ++x)
            mask.setPixel(x, y, 0xff000000);
    return mask;
}

bool black(const QImage& mask, int x, int y) {
    return mask.valid(x, y) && qGray(mask.pixel(x, y)) < 128;
}

/// Which hex's ground is seen at every map pixel of a `size` picture (0: none), found
/// by laying the masks out in drawing order, later hexes over earlier ones.
std::vector<int> groundOwners(const QORvars& s, QSize size) {
    std::vector<int> owner(std::size_t(size.width() * size.height()), 0);
    const QImage& mask = s.tiles.ground_mask;
    int id = 0;
    for (int col = 1; col <= s.map_width(); ++col)
        for (int row = 1; row <= s.map_height(); ++row) {
            ++id;
            const QPoint at = hex_picture_rect(col, row).topLeft();
            for (int y = 0; y < mask.height(); ++y)
                for (int x = 0; x < mask.width(); ++x)
                    if (black(mask, x, y) && at.x() + x < size.width() &&
                        at.y() + y < size.height())
                        owner[std::size_t((at.y() + y) * size.width() + at.x() + x)] = id;
        }
    return owner;
}

/// The pixels the grid must cover: those whose ground differs from that of the pixel
/// to the left or above (outside the picture counts as no ground).
QImage expectedGridPixels(const QORvars& s, QSize size) {
    const std::vector<int> owner = groundOwners(s, size);
    auto at = [&](int x, int y) {
        return x < 0 || y < 0 ? 0 : owner[std::size_t(y * size.width() + x)];
    };
    QImage marks(size, QImage::Format_RGB32);
    marks.fill(kWhite);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (at(x, y) != at(x - 1, y) || at(x, y) != at(x, y - 1))
                marks.setPixel(x, y, 0xff000000);
    return marks;
}

/// The pixels whose top-left corner lies on an outline: where the four pixels that meet
/// at that corner do not all show the same ground.
QImage expectedCornerPixels(const QORvars& s, QSize size) {
    const std::vector<int> owner = groundOwners(s, size);
    auto at = [&](int x, int y) {
        return x < 0 || y < 0 ? 0 : owner[std::size_t(y * size.width() + x)];
    };
    QImage marks(size, QImage::Format_RGB32);
    marks.fill(kWhite);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int here = at(x, y);
            if (at(x - 1, y) != here || at(x, y - 1) != here || at(x - 1, y - 1) != here)
                marks.setPixel(x, y, 0xff000000);
        }
    return marks;
}

/// Black where `picture` is not white.
QImage inkOf(const QImage& picture) {
    QImage marks(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            marks.setPixel(x, y, picture.pixel(x, y) == kWhite ? kWhite : 0xff000000);
    return marks;
}

/// A map of plain hexes over the given mask, with room right and below for the lines
/// that run along the last hexes' outer edges.
QORvars gridMap(const QImage& mask, int width, int height) {
    QORvars s;
    s.tiles.ground_mask = mask;
    s.hexmap = plainMap(width, height);
    return s;
}

QSize roomFor(const QORvars& s) {
    return export_size(s.map_width(), s.map_height()) + QSize(2, 2);
}

QString firstDifference(const QImage& got, const QImage& want) {
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return QStringLiteral("first difference at %1,%2").arg(x).arg(y);
    return {};
}

} // namespace

class TestHexGrid : public QObject {
    Q_OBJECT

private slots:
    void outlineOfFullMaskIsItsFrame() {
        const QPolygonF outline = hex_outline(solidImage(59, 51, 0xff000000));
        QCOMPARE(outline, QPolygonF({{0, 0}, {59, 0}, {59, 51}, {0, 51}}));
        QVERIFY(hex_outline(solidImage(59, 51, kWhite)).isEmpty());
        // Two parts: the longer outline, clockwise from its top-left corner.
        QCOMPARE(hex_outline(twoPartMask()), QPolygonF({{20, 5}, {30, 5}, {30, 13}, {20, 13}}));
    }

    void outlineRunsAlongMaskEdges_data() {
        QTest::addColumn<QImage>("mask");
        QTest::newRow("fixture hexagon") << groundMaskImage(true);
        QTest::newRow("built-in tileset") << defaultGroundMask();
    }
    void outlineRunsAlongMaskEdges() {
        // Every unit step of the outline has black on its right (screen, y down) and not
        // black on its left, vertices are only where it turns, and it walks every edge
        // of the shape once: the count of steps is the count of black-white pixel edges.
        QFETCH(QImage, mask);
        const QPolygonF outline = hex_outline(mask);
        QVERIFY(outline.size() >= 6);
        int steps = 0;
        for (int i = 0; i < outline.size(); ++i) {
            const QPointF a = outline.at(i), b = outline.at((i + 1) % outline.size()),
                          c = outline.at((i + 2) % outline.size());
            QVERIFY(a.x() == std::floor(a.x()) && a.y() == std::floor(a.y()));
            QVERIFY2(a.x() == b.x() || a.y() == b.y(), "edges run along pixel edges");
            const QPointF d1 = b - a, d2 = c - b;
            QVERIFY2(d1.x() * d2.y() - d1.y() * d2.x() != 0, "a vertex where it turns");
            const QPoint step(int((b.x() > a.x()) - (b.x() < a.x())),
                              int((b.y() > a.y()) - (b.y() < a.y())));
            for (QPoint p = a.toPoint(); p != b.toPoint(); p += step, ++steps) {
                // The pixel right of the step and the one left of it.
                const QPoint right = p + QPoint(step.x() < 0 || step.y() > 0 ? -1 : 0,
                                                step.y() < 0 || step.x() < 0 ? -1 : 0);
                const QPoint left = right + QPoint(step.y(), -step.x());
                QVERIFY2(black(mask, right.x(), right.y()) && !black(mask, left.x(), left.y()),
                         qPrintable(QStringLiteral("step at %1,%2").arg(p.x()).arg(p.y())));
            }
        }
        int edges = 0;
        for (int y = -1; y <= mask.height(); ++y)
            for (int x = -1; x <= mask.width(); ++x) {
                edges += black(mask, x, y) != black(mask, x + 1, y);
                edges += black(mask, x, y) != black(mask, x, y + 1);
            }
        QCOMPARE(steps, edges);
    }

    void gridCoversExactlyTheGroundBoundaries_data() {
        QTest::addColumn<QImage>("mask");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("hexagon 1x1") << groundMaskImage(true) << 1 << 1;
        QTest::newRow("hexagon 4x3") << groundMaskImage(true) << 4 << 3;
        QTest::newRow("built-in 1x1") << defaultGroundMask() << 1 << 1;
        QTest::newRow("built-in 5x4") << defaultGroundMask() << 5 << 4;
        QTest::newRow("built-in 4x5") << defaultGroundMask() << 4 << 5;
        QTest::newRow("two parts 3x3") << twoPartMask() << 3 << 3;
    }
    void gridCoversExactlyTheGroundBoundaries() {
        // The grid is the set of pixels where the ground seen changes from the pixel to
        // the left or above: one line between neighbours even where their masks overlap,
        // and each of its pixels darkened once.
        QFETCH(QImage, mask);
        QFETCH(int, width);
        QFETCH(int, height);
        const QORvars s = gridMap(mask, width, height);
        QImage picture(roomFor(s), QImage::Format_RGB32);
        picture.fill(kWhite);
        draw_hex_grid_pixels(picture, {0, 0}, s);
        const QImage want = expectedGridPixels(s, picture.size());
        QVERIFY2(inkOf(picture) == want, qPrintable(firstDifference(inkOf(picture), want)));

        const QColor c = hex_grid_colour();
        const int shade = (255 * (255 - c.alpha()) + 127) / 255;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != kWhite)
                    QCOMPARE(picture.pixel(x, y), qRgb(shade, shade, shade));
    }

    void partOfTheGridEqualsTheSamePartOfTheWhole_data() {
        QTest::addColumn<QRect>("area");
        QTest::newRow("inside") << QRect(30, 40, 100, 90);
        QTest::newRow("cut through shared edges") << QRect(59, 51, 44, 26);
        QTest::newRow("beyond the map") << QRect(150, 100, 200, 200);
        QTest::newRow("before the map") << QRect(-20, -10, 60, 50);
    }
    void partOfTheGridEqualsTheSamePartOfTheWhole() {
        QFETCH(QRect, area);
        const QORvars s = gridMap(defaultGroundMask(), 4, 3);
        QImage whole(QSize(400, 400), QImage::Format_RGB32);
        whole.fill(kWhite);
        draw_hex_grid_pixels(whole, {-50, -50}, s);
        QImage part(area.size(), QImage::Format_RGB32);
        part.fill(kWhite);
        draw_hex_grid_pixels(part, area.topLeft(), s);
        QCOMPARE(part, whole.copy(area.translated(50, 50)));
    }

    void linesBetweenOverlappingGroundsAreOnePixelWide() {
        // The built-in mask's slanted edges overlap the next column's: along the edge
        // between 1,2 and its right neighbours every row holds one run of at most two
        // grid pixels (a step of the staircase), never two lines side by side.
        const QORvars s = gridMap(defaultGroundMask(), 3, 3);
        QImage picture(roomFor(s), QImage::Format_RGB32);
        picture.fill(kWhite);
        draw_hex_grid_pixels(picture, {0, 0}, s);
        const QRect left = hex_picture_rect(1, 2);
        const int x0 = hex_picture_rect(2, 2).left(), x1 = left.right() + 1;
        for (int y = left.top() + 3; y < left.bottom() - 2; ++y) {
            if (y >= left.top() + 20 && y <= left.top() + 31)
                continue; // the corner where three hexes meet
            int first = -1, last = -1, count = 0;
            for (int x = x0; x <= x1; ++x)
                if (picture.pixel(x, y) != kWhite) {
                    first = first < 0 ? x : first;
                    last = x;
                    ++count;
                }
            QVERIFY2(count >= 1 && count <= 2 && last - first + 1 == count,
                     qPrintable(QStringLiteral("row %1: %2 pixels").arg(y).arg(count)));
        }
    }

    void paintedOutlinesMatchTheGridPixels_data() {
        QTest::addColumn<QImage>("mask");
        QTest::newRow("hexagon") << groundMaskImage(true);
        QTest::newRow("built-in") << defaultGroundMask();
    }
    void paintedOutlinesMatchTheGridPixels() {
        // Stroked along pixel edges with a one-pixel pen moved half a pixel right and
        // down, without antialiasing, the outlines cover the pixels whose top-left
        // corner lies on an outline: the grid pixels and the outer corner of each step.
        // Every pixel is blended once, shared edges included.
        QFETCH(QImage, mask);
        const QORvars s = gridMap(mask, 4, 3);
        const QSize size = roomFor(s);
        QImage painted(size, QImage::Format_RGB32);
        painted.fill(kWhite);
        {
            QPainter painter(&painted);
            painter.translate(0.5, 0.5);
            draw_hex_grid(painter, s, QRectF(QPointF(0, 0), QSizeF(size)), 1.0);
        }
        const QImage want = expectedCornerPixels(s, size);
        QVERIFY2(inkOf(painted) == want, qPrintable(firstDifference(inkOf(painted), want)));
        QImage pixels(size, QImage::Format_RGB32);
        pixels.fill(kWhite);
        draw_hex_grid_pixels(pixels, {0, 0}, s);
        const QColor c = hex_grid_colour();
        const int shade = (255 * (255 - c.alpha()) + 127) / 255;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                if (pixels.pixel(x, y) != kWhite)
                    QVERIFY2(painted.pixel(x, y) != kWhite, "painted covers the grid pixels");
                if (painted.pixel(x, y) != kWhite)
                    QVERIFY2(qAbs(qRed(painted.pixel(x, y)) - shade) <= 1,
                             qPrintable(QStringLiteral("%1,%2: %3 for %4")
                                            .arg(x)
                                            .arg(y)
                                            .arg(qRed(painted.pixel(x, y)))
                                            .arg(shade)));
            }
    }

    void paintedOutlinesOnlyMeetTheArea() {
        // Scaled four times with a pen of a quarter map pixel, every device pixel drawn
        // lies on a ground boundary, and only hexes whose picture meets the area (that
        // of hex 1,1, which overlaps 2,1 and touches 1,2) are drawn.
        const QORvars s = gridMap(groundMaskImage(true), 6, 6);
        const QSize size = roomFor(s);
        QImage picture(size * 4, QImage::Format_RGB32);
        picture.fill(kWhite);
        {
            QPainter painter(&picture);
            painter.scale(4, 4);
            draw_hex_grid(painter, s, QRectF(hex_picture_rect(1, 1)), 0.25);
        }
        const QImage grid = expectedGridPixels(s, size);
        auto on_grid = [&](int mx, int my) {
            return mx >= 0 && my >= 0 && grid.pixel(mx, my) != kWhite;
        };
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixel(x, y) == kWhite)
                    continue;
                ++drawn;
                // The map pixel edge nearest to the device pixel's centre.
                const int mx = (x + 2) / 4, my = (y + 2) / 4;
                QVERIFY2(on_grid(mx, my) || on_grid(mx - 1, my) || on_grid(mx, my - 1) ||
                             on_grid(mx - 1, my - 1),
                         qPrintable(QStringLiteral("%1,%2 off the grid").arg(x).arg(y)));
                QVERIFY2(mx <= hex_picture_rect(2, 1).right() + 1 &&
                             my <= hex_picture_rect(1, 2).bottom() + 1,
                         qPrintable(QStringLiteral("%1,%2 from a far hex").arg(x).arg(y)));
            }
        // Three outlines of well over a hundred map pixels each, four device pixels a step.
        QVERIFY2(drawn > 3 * 150 * 4, qPrintable(QString::number(drawn)));
    }

    void composedPictureShowsTheGridOnlyWhenOn() {
        // The view and the export compose through one loop: with the grid off the
        // picture is what it was, with it on exactly the grid pixels are darkened.
        QORvars s;
        s.tiles = renderTileset();
        s.hexmap = busyMap(5, 4, s.tiles, 7);
        const QRect area(QPoint(0, 0), export_size(5, 4));
        const QImage plain = compose_map_area(s, area);
        s.hex_grid = true;
        const QImage gridded = compose_map_area(s, area);
        s.hex_grid = false;
        QCOMPARE(compose_map_area(s, area), plain);
        QImage want = plain;
        draw_hex_grid_pixels(want, {0, 0}, s);
        QVERIFY(want != plain);
        QCOMPARE(gridded, want);
        // Composed in strips on several threads, the same picture.
        s.hex_grid = true;
        QImage threaded;
        compose_map_area_into(threaded, s, area, 4);
        QCOMPARE(threaded, want);
    }
};

QTEST_MAIN(TestHexGrid)
#include "test_hexgrid.moc"
