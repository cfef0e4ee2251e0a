// SPDX-License-Identifier: MIT
// Composing straight at a reduced zoom: the same pixels as composing at full size and
// reducing by area averaging, for every step below 100 %, and a refusal (so the view
// reduces the full-size picture) wherever the tileset or the options do not allow it.
#include "model/hexgeometry.h"
#include "support/renderfixture.h"
#include "tileset/loadgraphics.h"
#include "view/mapcompose.h"
#include "view/reducedcompose.h"
#include "view/reducedtiles.h"
#include "view/viewpicture.h"
#include "view/zoomlevels.h"
#include "view/zoomscale.h"

#include <QTest>

#include <functional>

using namespace qor;
using namespace qor::test;

namespace {

constexpr QRgb kBlackPixel = 0xff000000u;
constexpr QRgb kWhitePixel = 0xffffffffu;

/// The layer kept within the ground's shape: white mask and black picture outside it.
void keepWithinGround(QImage& picture, QImage& mask, const QImage& ground) {
    for (int y = 0; y < kHexPictureHeight; ++y)
        for (int x = 0; x < kHexPictureWidth; ++x)
            if (ground.pixel(x, y) != kBlackPixel) {
                mask.setPixel(x, y, kWhitePixel);
                picture.setPixel(x, y, kBlackPixel);
            }
}

/// The pattern tileset with every layer kept within the ground's shape, as tilesets
/// draw them: random masks that overlap each other everywhere inside the hex.
Tileset groundBoundTileset() {
    Tileset t = renderTileset();
    const QImage& ground = t.ground_mask;
    for (featureset& f : t.featuresets)
        keepWithinGround(f.sprite, f.mask, ground);
    for (auto* sets : {&t.hillsets, &t.zonesets})
        for (zoneset& z : *sets)
            if (z.has_pieces())
                for (int side = 0; side < kSides; ++side)
                    for (int v = 0; v < kEdgeVariants; ++v)
                        keepWithinGround(z.sprites[side][v], z.masks[side][v], ground);
    for (roadset& r : t.roadsets)
        for (int k = 0; k < kRoadPieces; ++k)
            keepWithinGround(r.sprites[k], r.masks[k], ground);
    for (hexsideset& e : t.hexsidesets)
        for (int side = 0; side < kSides; ++side)
            for (int v = 0; v < kEdgeVariants; ++v) {
                keepWithinGround(e.sprites[side][v], e.masks[side][v], ground);
                if (e.has_low())
                    keepWithinGround(e.low_sprites[side][v], e.low_masks[side][v], ground);
            }
    return t;
}

SceneFixture patternScene(int width, int height) {
    SceneFixture s;
    s.tiles = groundBoundTileset();
    s.hexmap = busyMap(width, height, s.tiles, 5);
    addRandomHexsides(s.hexmap, s.tiles.hexside_count() + 1, 30, 5);
    s.look.hex_numbering = true;
    return s;
}

SceneFixture defaultScene(int width, int height) {
    SceneFixture s;
    if (const auto error = Loadgraphics(QStringLiteral(QOR_DEFAULT_TILESET_DIR), s.tiles))
        qFatal("cannot load the default tileset: %s", qPrintable(*error));
    s.hexmap = busyMap(width, height, s.tiles, 9);
    addRandomHexsides(s.hexmap, s.tiles.hexside_count(), 30, 9);
    s.look.hex_numbering = true;
    s.look.water_level = 1; // some hexes under water
    return s;
}

/// `area` grown to whole multiples of 12 map pixels, which every reduced step divides.
QRect wholeSteps(QRect area) {
    auto up = [](int v) { return (v + 11) / 12 * 12; };
    return {area.topLeft(), QSize(up(area.width()), up(area.height()))};
}

/// The reference: the area composed at full size, then area averaged.
QImage reducedAtFullSize(const SceneFixture& s, const QRect& area, const ZoomLevel& zoom) {
    QImage full;
    compose_map(full, s, area);
    return reduce_area(full, zoom.scale());
}

QImage composedReduced(const SceneFixture& s, const QRect& area, const ZoomLevel& zoom, bool* ok) {
    QImage target(area.size() * zoom.num / zoom.den, QImage::Format_RGB32);
    *ok = compose_reduced(target, s, area, zoom.scale());
    return target;
}

} // namespace

class TestReducedCompose : public QObject {
    Q_OBJECT

private slots:
    // Pixel for pixel the full-size picture reduced: hexes' shares of a reduced pixel
    // where they meet, layers overlapping each other in part of a pixel, letters, the
    // map's edges, and areas that cut through hexes.
    void equalsTheFullSizePictureReduced_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("tileset");
        QTest::addColumn<QSize>("mapSize");
        QTest::addColumn<QRect>("area"); // empty: the whole map
        for (const int percent : {25, 33, 50, 67}) {
            const QByteArray step = QByteArray::number(percent) + " %, ";
            QTest::newRow(step + "overlapping patterns, whole map")
                << percent << QStringLiteral("patterns") << QSize(14, 11) << QRect();
            QTest::newRow(step + "overlapping patterns, part cutting through hexes")
                << percent << QStringLiteral("patterns") << QSize(20, 16)
                << QRect(96, 108, 360, 312);
            QTest::newRow(step + "one column, one row")
                << percent << QStringLiteral("patterns") << QSize(1, 1) << QRect();
            QTest::newRow(step + "two columns, odd and even")
                << percent << QStringLiteral("patterns") << QSize(2, 3) << QRect();
            QTest::newRow(step + "default tileset, whole map")
                << percent << QStringLiteral("default") << QSize(12, 10) << QRect();
        }
    }
    void equalsTheFullSizePictureReduced() {
        QFETCH(int, percent);
        QFETCH(QString, tileset);
        QFETCH(QSize, mapSize);
        QFETCH(QRect, area);
        const SceneFixture s = tileset == QLatin1String("default")
                                   ? defaultScene(mapSize.width(), mapSize.height())
                                   : patternScene(mapSize.width(), mapSize.height());
        const ZoomLevel zoom = zoom_level(percent);
        const QRect shown = wholeSteps(
            area.isEmpty() ? QRect(QPoint(0, 0), export_size(s.map_width(), s.map_height()))
                           : area);
        bool ok = false;
        const QImage direct = composedReduced(s, shown, zoom, &ok);
        QVERIFY(ok);
        QCOMPARE(differingPixels(direct, reducedAtFullSize(s, shown, zoom)), 0);
    }

    // Whatever the reduced stacking cannot reproduce exactly is refused, so that the
    // view falls back on reducing the full-size picture.
    void refusesWhatItCannotStack_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<std::function<void(SceneFixture&)>>("spoil");
        QTest::newRow("hex grid on")
            << 25
            << std::function<void(SceneFixture&)>([](SceneFixture& s) { s.look.hex_grid = true; });
        QTest::newRow("grey in a feature mask")
            << 33 << std::function<void(SceneFixture&)>([](SceneFixture& s) {
                   for (featureset& f : s.tiles.featuresets)
                       f.mask.setPixel(29, 25, qRgb(128, 128, 128));
               });
        QTest::newRow("a road mask beyond the ground")
            << 50 << std::function<void(SceneFixture&)>([](SceneFixture& s) {
                   for (roadset& r : s.tiles.roadsets)
                       for (QImage& mask : r.masks)
                           mask.setPixel(0, 0, kBlackPixel); // a corner outside the hexagon
               });
        QTest::newRow("a hexside mask beyond the ground")
            << 25 << std::function<void(SceneFixture&)>([](SceneFixture& s) {
                   for (hexsideset& e : s.tiles.hexsidesets)
                       for (auto& pieces : e.masks)
                           for (QImage& mask : pieces)
                               mask.setPixel(58, 0, kBlackPixel);
               });
        QTest::newRow("a grey lower-side hexside mask")
            << 50 << std::function<void(SceneFixture&)>([](SceneFixture& s) {
                   for (hexsideset& e : s.tiles.hexsidesets)
                       for (auto& pieces : e.low_masks)
                           for (QImage& mask : pieces)
                               if (!mask.isNull())
                                   mask.setPixel(29, 25, qRgb(128, 128, 128));
                   // Every hex lower than its north neighbour, with a set that has them.
                   for (int col = 1; col <= s.map_width(); ++col)
                       for (int row = 1; row <= s.map_height(); ++row) {
                           s.hexmap.at(col, row).level = std::uint8_t(kLevelZero + 2 * row);
                           s.hexmap.hexsides().set({col, row}, North, 1);
                       }
               });
        QTest::newRow("a feature picture lit under its white mask")
            << 67 << std::function<void(SceneFixture&)>([](SceneFixture& s) {
                   for (featureset& f : s.tiles.featuresets)
                       f.sprite.setPixel(0, 0, qRgb(255, 0, 0));
               });
        QTest::newRow("a hex naming no loaded ground")
            << 25 << std::function<void(SceneFixture&)>([](SceneFixture& s) {
                   s.hexmap.at(2, 2).ground = 200;
                   s.look.water_level = -100; // nothing under water
               });
        QTest::newRow("a ground picture of another size")
            << 25 << std::function<void(SceneFixture&)>([](SceneFixture& s) {
                   for (groundset& g : s.tiles.groundsets)
                       g.sprite = g.sprite.copy(0, 0, 40, 40);
               });
        QTest::newRow("100 %") << 100 << std::function<void(SceneFixture&)>([](SceneFixture&) {});
    }
    void refusesWhatItCannotStack() {
        QFETCH(int, percent);
        QFETCH(std::function<void(SceneFixture&)>, spoil);
        SceneFixture s = patternScene(6, 5);
        spoil(s);
        const ZoomLevel zoom = zoom_level(percent);
        QImage target(QSize(300, 276) * zoom.num / zoom.den, QImage::Format_RGB32);
        QVERIFY(!compose_reduced(target, s, QRect(0, 0, 300, 276), zoom.scale()));
    }

    // The view's tiles go through the reduced stacking when they can, and through the
    // full-size picture when they cannot; both give the reduced full-size picture, also
    // after an edit drops the tiles it touches.
    void tilesComposeReducedWhereTheyCan_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("grid");
        QTest::newRow("25 %") << 25 << false;
        QTest::newRow("67 %") << 67 << false;
        QTest::newRow("33 % with the grid (full size)") << 33 << true;
    }
    void tilesComposeReducedWhereTheyCan() {
        QFETCH(int, percent);
        QFETCH(bool, grid);
        SceneFixture s = patternScene(30, 26);
        s.look.hex_grid = grid;
        s.look.water_level = -100; // every feature and road shows
        const ZoomLevel zoom = zoom_level(percent);
        const QPoint origin(137, 91);
        const QSize shown(260, 190);
        const auto expected = [&] {
            const int t = ReducedTiles::kTileMapSize;
            const QSize whole = export_size(s.map_width(), s.map_height());
            const QRect area(0, 0, (whole.width() / t + 2) * t, (whole.height() / t + 2) * t);
            return reducedAtFullSize(s, area, zoom).copy(QRect(origin, shown));
        };
        ReducedTiles tiles;
        tiles.setZoom(zoom);
        QImage target(shown, QImage::Format_RGB32);
        tiles.paint(target, s, origin);
        QCOMPARE(differingPixels(target, expected()), 0);
        QVERIFY(tiles.tilesComposed() > 0);
        QCOMPARE(tiles.tilesComposedReduced(), grid ? 0 : tiles.tilesComposed());

        // An edit in the middle of the view.
        const QPoint centre =
            (QPointF(origin + QPoint(shown.width() / 2, shown.height() / 2)) / zoom.factor())
                .toPoint();
        const std::optional<HexCoord> hex =
            hex_at(centre, s.map_width(), s.map_height(), s.tiles.ground_mask);
        QVERIFY(hex);
        const QImage before = target.copy();
        hexcell& cell = s.hexmap.at(*hex);
        cell.feature = cell.feature == kNoFeature ? 0 : kNoFeature;
        cell.road(1, 2) = !cell.road(1, 2);
        tiles.invalidate(area_of_hexes({*hex}));
        tiles.paint(target, s, origin);
        QCOMPARE(differingPixels(target, expected()), 0);

        // A hexside changed on an edge: the document names both hexes of the edge.
        const QImage unedged = target.copy();
        HexsideMap& edges = s.hexmap.hexsides();
        const std::uint8_t was = edges.at(*hex, SouthEast);
        edges.set(*hex, SouthEast, was == 0 ? 2 : 0);
        tiles.invalidate(area_of_hexes({*hex, neighbour(hex->col, hex->row, SouthEast)}));
        tiles.paint(target, s, origin);
        QVERIFY(differingPixels(target, before) > 0);
        QVERIFY(differingPixels(target, unedged) > 0);
        QCOMPARE(differingPixels(target, expected()), 0);
    }

    // Looking ahead composes the ring of tiles around the view, a few at a time, so
    // that scrolling by a hex, or by a whole view width, composes nothing while shown;
    // it stops at the map's edges.
    void lookAheadReadiesTheNextScroll() {
        const SceneFixture s = patternScene(40, 40);
        const ZoomLevel zoom = zoom_level(25);
        const int tile = ReducedTiles::kTileMapSize * zoom.num / zoom.den;
        ReducedTiles tiles;
        tiles.setZoom(zoom);
        QImage target(QSize(200, 160), QImage::Format_RGB32);
        const QPoint origin(tile + 20, tile + 10);
        tiles.paint(target, s, origin);
        const int shown = tiles.tileCount();
        int rounds = 0;
        while (tiles.lookAhead(s, QRect(origin, target.size()), 3))
            QVERIFY(++rounds < 100);
        // The ring: a tile on every side, corners included, all on the map.
        const int across = (origin.x() + target.width() - 1) / tile - origin.x() / tile + 3;
        const int down = (origin.y() + target.height() - 1) / tile - origin.y() / tile + 3;
        QCOMPARE(tiles.tileCount(), across * down);
        QVERIFY(tiles.tileCount() > shown);
        QVERIFY(!tiles.lookAhead(s, QRect(origin, target.size()), 3));

        const int composed = tiles.tilesComposed();
        for (const QPoint step : {QPoint(11, 0), QPoint(-11, 0), QPoint(0, 13), QPoint(0, -13)}) {
            tiles.paint(target, s, origin + step);
            QCOMPARE(tiles.tilesComposed(), composed);
        }

        // At the map's top-left corner, no tile is made for the empty space before it.
        ReducedTiles corner;
        corner.setZoom(zoom);
        corner.paint(target, s, QPoint(0, 0));
        while (corner.lookAhead(s, QRect(QPoint(0, 0), target.size()), 64)) {
        }
        QCOMPARE(corner.tileCount(),
                 ((target.width() - 1) / tile + 2) * ((target.height() - 1) / tile + 2));
    }
};

QTEST_MAIN(TestReducedCompose)
#include "test_reducedcompose.moc"
