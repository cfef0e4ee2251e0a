// SPDX-License-Identifier: MIT
#include "model/hexgeometry.h"
#include "support/fileio.h"
#include "support/renderfixture.h"
#include "support/tilesetfixture.h"
#include "tileset/loadgraphics.h"
#include "tileset/scaledtileset.h"
#include "view/mapcompose.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace qor;
using namespace qor::test;

namespace {

// Checks how maps and tilesets look at scales above 1, when pictures come either from files of 4
// times the size or from enlarging the normal ones. A typical test writes a tiny tileset into a
// temporary folder, marks or damages files there, loads it, wraps it in a scene and composes that
// scene at some scale. The result is compared with block enlargements, marker pixels or an
// independently computed average. High-resolution files are read when a larger scale is first
// asked for, not at loading, so the temporary folder must outlive the compositions. Refusals can
// be asked for after that point.
constexpr QRgb kMarker = 0xffff00ffu;
/// A pixel well inside every hex, where the ground mask is black.
constexpr QPoint kInside{29, 25};

// The part after `hires/` is the same relative path as that of the normal picture, so one string
// finds both files.
QString hiresPath(const QString& dir, const QString& relative) {
    return dir + QStringLiteral("/hires/") + relative;
}

/// The tiny tileset with plain high-resolution pictures, loaded from `dir`.
Tileset loadTiny(const QString& dir, bool hires, const std::function<void()>& change = {}) {
    // The writers return a text that is empty on success. On failure the caller gets an empty
    // tileset, which is why tests check that `groundsets` or `featuresets` is not empty before
    // going on.
    if (!writeTinyTileset(dir).isEmpty())
        return {};
    if (hires && !writePlainHires(dir).isEmpty())
        return {};
    // Runs after all files are written, so it can overwrite or remove them, and before loading, so
    // that nothing has been read yet.
    if (change)
        change();
    Tileset tiles;
    // The result is an optional error: a value means that loading failed.
    if (Loadgraphics(dir + u'/', tiles))
        return {};
    return tiles;
}

/// Puts a marker into the high-resolution ground picture `k`: one 4 by 4 block and one
/// single pixel, which no enlargement of the normal picture can show.
bool markHiresGround(const QString& dir, int k) {
    const QString path = hiresPath(dir, QStringLiteral("sprites/ground%1.bmp").arg(k));
    QImage image(path, "BMP");
    if (image.isNull())
        return false;
    // On a picture with a colour table `setPixel` takes an index, not a colour, so convert first.
    // RGB32 pixels also read back with alpha 0xff, which the comparison with `kMarker` needs.
    image = image.convertToFormat(QImage::Format_RGB32);
    // Normal pixel (29, 25) becomes the block from (116, 100) to (119, 103). It starts at a
    // multiple of 4, so at scale 2, 3 or 4 it fills exactly 2, 3 or 4 whole pixels each way, with
    // no neighbour mixed in.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(kInside.x() * 4 + x, kInside.y() * 4 + y, kMarker);
    // This is (125, 102), outside the block. It keeps its pure colour only at scale 4; below that
    // it is averaged with unmarked neighbours.
    image.setPixel(kInside.x() * 4 + 9, kInside.y() * 4 + 2, kMarker);
    return writeBmp(path, image);
}

SceneFixture sceneOf(const Tileset& tiles, HexMap map) {
    SceneFixture s;
    s.tiles = tiles;
    s.hexmap = std::move(map);
    return s;
}

// `area` is in scale 1 pixels, so the image comes out `scale` times as large. Labels are off by
// default because they are drawn at the scale and would not match an enlarged scale 1 image.
QImage scaled(const SceneFixture& s, const QRect& area, int scale, bool labels = false,
              int threads = 1) {
    // Works on a copy, so the label setting does not stay in the caller's scene.
    MapScene scene = s;
    scene.look.labels = labels;
    QImage image;
    compose_map(image, scene, area, ComposeScale::times(scale), threads);
    return image;
}

QRect wholeMap(const SceneFixture& s) {
    return QRect(QPoint(0, 0), export_size(s.map_width(), s.map_height()));
}

/// Every mask of a tileset's layers.
std::vector<QImage> masksOf(const Tileset& t) {
    // The order depends only on the tileset's structure, so entry i of a tileset and entry i of
    // its scaled version are the same mask.
    std::vector<QImage> masks{t.ground_mask};
    for (const featureset& f : t.featuresets)
        masks.push_back(f.mask);
    for (const auto* list : {&t.hillsets, &t.zonesets})
        for (const zoneset& z : *list)
            for (const auto& row : z.masks)
                for (const QImage& m : row)
                    if (!m.isNull())
                        masks.push_back(m);
    for (const roadset& r : t.roadsets)
        for (const QImage& m : r.masks)
            masks.push_back(m);
    return masks;
}

/// How many pictures of `t` have a file of their own beside the icons.
int layerFiles(const TinyTilesetOptions& o) {
    // Hills, roads and those zones that have sheets count alike, with two files each. With 3
    // grounds, 2 features and 4 sheets the total is 1 + 3 + 4 + 8 = 16, where the leading 1 is the
    // shared ground mask.
    int sheets = o.hills + o.roads;
    for (const TinyZone& z : o.zones)
        sheets += z.has_sheets ? 1 : 0;
    return 1 + o.grounds + 2 * o.features + 2 * sheets;
}

/// An independent box average: each pixel enlarged `scale` times into blocks, then every
/// 4 by 4 block averaged, rounded to nearest.
QImage boxReduced(const QImage& hires, int scale) {
    // Enlarging first makes the areas whole numbers even at scale 3: the first output pixel covers
    // fine columns 0 to 3, which are source column 0 three times and column 1 once. Width and
    // height must be multiples of 4 for the sizes to come out exact.
    const QImage fine = blockEnlarged(hires, scale);
    QImage out(fine.size() / 4, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx) {
                    const QRgb p = fine.pixel(x * 4 + dx, y * 4 + dy);
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                }
            // Adding 8, half of 16, rounds to nearest with halves going up: a sum of 7 gives 0 and
            // a sum of 8 gives 1. The largest sum, 4080, gives 255.
            out.setPixel(x, y, qRgb((sum[0] + 8) / 16, (sum[1] + 8) / 16, (sum[2] + 8) / 16));
        }
    return out;
}

} // namespace

class TestHiresPictures : public QObject {
    Q_OBJECT

private slots:
    // Plain enlargements as high-resolution pictures: the map comes out in blocks.
    void plainHiresGivesBlocks_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QRect>("area");
        for (int scale = 2; scale <= 4; ++scale) {
            // The null rectangle stands for the whole map, whose size is known only once the test
            // has built it.
            QTest::addRow("scale %d, whole map", scale) << scale << QRect();
            // Odd position and odd size, so the area's edges do not fall on even pixels. It is
            // given in scale 1 pixels: at scale 3 the image is 399 by 285.
            QTest::addRow("scale %d, odd area", scale) << scale << QRect(41, 17, 133, 95);
        }
    }
    void plainHiresGivesBlocks() {
        QFETCH(int, scale);
        QFETCH(QRect, area);
        QTemporaryDir dir;
        const Tileset tiles = loadTiny(dir.path(), true);
        QVERIFY(!tiles.groundsets.empty());
        const SceneFixture s = sceneOf(tiles, busyMap(6, 5, tiles, 3));
        if (area.isNull())
            area = wholeMap(s);
        // The scale 1 composition is the reference: enlarged in blocks, it must equal the
        // composition made from the large pictures.
        const QImage screen = scaled(s, area, 1);
        const QImage got = scaled(s, area, scale);
        QCOMPARE(got.size(), area.size() * scale);
        QCOMPARE(differingPixels(got, blockEnlarged(screen, scale)), qsizetype(0));
        // Three threads must give the same pixels as one, so splitting the work leaves no seams.
        QCOMPARE(differingPixels(scaled(s, area, scale, false, 3), got), qsizetype(0));
        // Asked after the larger compositions, because before them no high-resolution picture has
        // been tried and the text would be empty anyway.
        QCOMPARE(hires_warning(s.tiles), QString());
    }

    // A detail that only the high-resolution picture has shows up in the composition.
    void hiresDetailShowsUp_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("scale 2") << 2;
        QTest::newRow("scale 3") << 3;
        QTest::newRow("scale 4") << 4;
    }
    void hiresDetailShowsUp() {
        QFETCH(int, scale);
        QTemporaryDir dir;
        // `QVERIFY` in the lambda returns only from the lambda. The failure is still recorded, but
        // loading goes on.
        const Tileset tiles =
            loadTiny(dir.path(), true, [&] { QVERIFY(markHiresGround(dir.path(), 1)); });
        QVERIFY(!tiles.groundsets.empty());
        HexMap map = plainMap(3, 3);
        // The marked ground is put on this one hex, which lets the check at the end tell it from
        // its neighbours.
        map.at(2, 2).ground = 1;
        const SceneFixture s = sceneOf(tiles, std::move(map));
        const QImage got = scaled(s, wholeMap(s), scale);
        // The position is computed at scale 1 and then multiplied, which gives the top-left pixel
        // of the marked block in the enlarged image.
        const QPoint block = (hex_picture_rect(2, 2).topLeft() + kInside) * scale;
        // The 4 by 4 block covers whole pixels at every scale.
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
                QCOMPARE(got.pixel(block + QPoint(dx, dy)), kMarker);
        // At scale 4 one source pixel is one image pixel, so the offset (9, 2) used when marking
        // applies unchanged.
        if (scale == 4)
            QCOMPARE(got.pixel(block + QPoint(9, 2)), kMarker);
        // The marker is in ground 1 only: no other hex shows it.
        const QPoint other = (hex_picture_rect(1, 1).topLeft() + kInside) * scale;
        QVERIFY(got.pixel(other) != kMarker);
    }

    // Hexside sheets and their lower-side sheets come from their own high-resolution
    // files: a marker in each shows in the half of the edge that draws that piece.
    void hexsideSheetsTakeTheirHiresPictures() {
        QTemporaryDir dir;
        TinyTilesetOptions o;
        o.hexsides = 2;
        o.low_hexsides = {1};
        QCOMPARE(writeTinyTileset(dir.path(), o), QString());
        QCOMPARE(writePlainHires(dir.path()), QString());
        // Piece (2, 4) of the ordinary sheet and piece (5, 4) of the lower-side one.
        const auto mark = [&](const QString& relative, int side, QRect patch) {
            const QString path = hiresPath(dir.path(), relative);
            QImage image = QImage(path, "BMP").convertToFormat(QImage::Format_RGB32);
            const QPoint at = (QPoint(59 * 3, 51 * (side - 1)) + patch.center()) * 4;
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    image.setPixel(at + QPoint(x, y), kMarker);
            return writeBmp(path, image);
        };
        QVERIFY(mark(QStringLiteral("sprites/hexside1.bmp"), 2, sidePatch(2)));
        QVERIFY(mark(QStringLiteral("sprites/hexside1_low.bmp"), 5, lowSidePatch(5)));
        Tileset tiles;
        QVERIFY(!Loadgraphics(dir.path() + u'/', tiles));
        HexMap map = plainMap(3, 3);
        map.at(2, 2).level = kLevelZero + 1; // the hex across its north-east side is lower
        map.hexsides().set({2, 2}, NorthEast, 1);
        const HexCoord across = neighbour(2, 2, NorthEast);
        const SceneFixture s = sceneOf(tiles, std::move(map));
        const QImage got = scaled(s, wholeMap(s), 4);
        QCOMPARE(got.pixel((hex_picture_rect(2, 2).topLeft() + sidePatch(2).center()) * 4),
                 kMarker);
        QCOMPARE(got.pixel((hex_picture_rect(across.col, across.row).topLeft() +
                            lowSidePatch(5).center()) *
                           4),
                 kMarker);
        QVERIFY(hires_warning(s.tiles).isEmpty());
    }

    // A high-resolution picture that cannot be used falls back, with one warning line.
    void refusedHiresFallsBack_data() {
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("not a bitmap") << QStringLiteral("garbage");
        QTest::newRow("3 times the size") << QStringLiteral("three");
        QTest::newRow("one column short") << QStringLiteral("short");
        QTest::newRow("the normal size") << QStringLiteral("normal");
    }
    void refusedHiresFallsBack() {
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString relative = QStringLiteral("sprites/ground1.bmp");
        const QString path = hiresPath(dir.path(), relative);
        auto breakIt = [&] {
            QVERIFY(markHiresGround(dir.path(), 0));
            QVERIFY(markHiresGround(dir.path(), 1));
            const QImage normal(dir.path() + u'/' + relative, "BMP");
            const QImage marked(path, "BMP");
            if (why == u"missing")
                QVERIFY(QFile::remove(path));
            else if (why == u"garbage")
                QVERIFY(writeFile(path, QByteArray("BM this is not a bitmap at all")));
            else if (why == u"three")
                QVERIFY(writeBmp(path, blockEnlarged(normal, 3)));
            else if (why == u"short")
                QVERIFY(writeBmp(path, marked.copy(0, 0, marked.width() - 1, marked.height())));
            else
                QVERIFY(writeBmp(path, normal));
        };
        const Tileset tiles = loadTiny(dir.path(), true, breakIt);
        QVERIFY(!tiles.groundsets.empty());
        QTemporaryDir plainDir;
        const Tileset plain = loadTiny(plainDir.path(), false);

        HexMap map = plainMap(3, 3);
        map.at(1, 1).ground = 0;
        map.at(2, 2).ground = 1;
        const SceneFixture s = sceneOf(tiles, map);
        const SceneFixture noHires = sceneOf(plain, map);
        for (const int scale : {2, 4}) {
            const QImage got = scaled(s, wholeMap(s), scale);
            // Ground 0 still comes from its high-resolution picture; ground 1 does not.
            QCOMPARE(got.pixel((hex_picture_rect(1, 1).topLeft() + kInside) * scale), kMarker);
            QVERIFY(got.pixel((hex_picture_rect(2, 2).topLeft() + kInside) * scale) != kMarker);
            // Ground 1 is what a tileset without any high-resolution picture gives.
            const QImage fallback = scaled_tileset(noHires.tiles, scale)->groundsets[1].sprite;
            QCOMPARE(
                differingPixels(scaled_tileset(s.tiles, scale)->groundsets[1].sprite, fallback),
                qsizetype(0));
        }
        const QString warning = hires_warning(s.tiles);
        QVERIFY2(warning.startsWith(QStringLiteral("High-resolution pictures: 1 of %1 refused")
                                        .arg(layerFiles(TinyTilesetOptions{}))),
                 qPrintable(warning));
        QVERIFY2(warning.contains(QStringLiteral("hires/sprites/ground1.bmp")),
                 qPrintable(warning));
    }

    // Loading never looks at the high-resolution folder: a broken one costs nothing and
    // says nothing until a composition at a larger scale asks for it.
    void loadingLeavesHiresAlone() {
        QTemporaryDir dir;
        QVERIFY(writeTinyTileset(dir.path()).isEmpty());
        QVERIFY(writeFile(hiresPath(dir.path(), QStringLiteral("masks/ground.bmp")), "junk"));
        QStringList lines;
        LoadProgress progress;
        progress.write = [&](const QString& text, int) { lines << text; };
        Tileset tiles;
        QCOMPARE(Loadgraphics(dir.path() + u'/', tiles, progress), std::nullopt);
        for (const QString& line : lines)
            QVERIFY2(!line.contains(QStringLiteral("igh-resolution")), qPrintable(line));
        QCOMPARE(hires_warning(tiles), QString());
        const SceneFixture s = sceneOf(tiles, plainMap(2, 2));
        scaled(s, wholeMap(s), 2);
        // Every picture but the ground mask is missing: all are counted.
        QVERIFY(hires_warning(s.tiles).startsWith(
            QStringLiteral("High-resolution pictures: %1 of %1 refused")
                .arg(layerFiles(TinyTilesetOptions{}))));
    }

    // Masks stay black and white at every scale, from high-resolution masks and from
    // enlarged ones, and keep their shape.
    void masksStayBlackAndWhite_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("hires");
        for (int scale = 2; scale <= 4; ++scale) {
            QTest::addRow("scale %d, enlarged", scale) << scale << false;
            QTest::addRow("scale %d, high resolution", scale) << scale << true;
        }
    }
    void masksStayBlackAndWhite() {
        QFETCH(int, scale);
        QFETCH(bool, hires);
        QTemporaryDir dir;
        const Tileset tiles = loadTiny(dir.path(), hires);
        QVERIFY(!tiles.groundsets.empty());
        // Keep this result in a variable while its masks are examined; the scaled tileset is
        // reached through it.
        const auto big = scaled_tileset(tiles, scale);
        const std::vector<QImage> normal = masksOf(tiles);
        const std::vector<QImage> large = masksOf(*big);
        // Must hold before the loop, which uses the same index in both lists.
        QCOMPARE(large.size(), normal.size());
        for (std::size_t i = 0; i < large.size(); ++i) {
            QCOMPARE(large[i].size(), normal[i].size() * scale);
            qsizetype grey = 0;
            for (int y = 0; y < large[i].height(); ++y)
                for (int x = 0; x < large[i].width(); ++x) {
                    const QRgb p = large[i].pixel(x, y);
                    // Adds 1 for each pixel that is neither opaque black nor opaque white, so a
                    // smoothed edge would show up here.
                    grey += p != 0xff000000u && p != 0xffffffffu;
                }
            QCOMPARE(grey, qsizetype(0));
            QCOMPARE(differingPixels(large[i], blockEnlarged(normal[i], scale)), qsizetype(0));
        }
    }

    // Enlarged pictures are smooth, yet black wherever their mask lets the map through,
    // and the edge of a shape is not darkened by the black around it.
    void enlargedPicturesStayInsideTheirMasks() {
        QTemporaryDir dir;
        const Tileset tiles = loadTiny(dir.path(), false);
        QVERIFY(!tiles.featuresets.empty());
        const auto big = scaled_tileset(tiles, 3);
        const featureset& f = big->featuresets[0];
        int inside = 0;
        for (int y = 0; y < f.sprite.height(); ++y)
            for (int x = 0; x < f.sprite.width(); ++x) {
                // A white mask pixel lets the map through, and there the picture must be black.
                // Elsewhere the feature's exact colour is required right up to the edge, which
                // fails if black is blended in.
                if (f.mask.pixel(x, y) == 0xffffffffu) {
                    QCOMPARE(f.sprite.pixel(x, y), 0xff000000u);
                } else {
                    QCOMPARE(f.sprite.pixel(x, y), featureColour(0));
                    ++inside;
                }
            }
        // Each patch pixel becomes 3 by 3, hence the 9. Without this count a mask that is white
        // all over would pass the loop.
        QCOMPARE(inside, featurePatch().width() * featurePatch().height() * 9);
        // With no high-resolution files at all, enlarging is the normal course and gives no
        // warning.
        QCOMPARE(hires_warning(tiles), QString());
    }

    // Bringing a picture down from 4 times the size averages the area each pixel covers.
    void reduceAveragesTheCoveredArea_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QSize>("size");
        for (int scale = 1; scale <= 3; ++scale) {
            // Both sizes are multiples of 4, so the result has whole pixels: 12 becomes 3, 6 or 9,
            // and 236 by 204 becomes 59 by 51 at scale 1.
            QTest::addRow("scale %d, 12 by 12", scale) << scale << QSize(12, 12);
            QTest::addRow("scale %d, 236 by 204", scale) << scale << QSize(236, 204);
        }
    }
    void reduceAveragesTheCoveredArea() {
        QFETCH(int, scale);
        QFETCH(QSize, size);
        const QImage hires = randomImage(size, quint32(scale * 977));
        const QImage got = reduce_picture(hires, scale);
        QCOMPARE(got.size(), size * scale / 4);
        QCOMPARE(differingPixels(got, boxReduced(hires, scale)), qsizetype(0));
        // And a plain enlargement comes back as blocks of the original.
        const QImage normal = randomImage(size / 4, 5);
        // Each original pixel is 4 wide in the source and `scale` wide in the result, so no result
        // pixel straddles two colours and the average must return them unchanged.
        QCOMPARE(differingPixels(reduce_picture(blockEnlarged(normal, 4), scale),
                                 blockEnlarged(normal, scale)),
                 qsizetype(0));
        // For the same reason the mask version needs no decision between differing pixels, and
        // even random colours must come back exactly.
        QCOMPARE(differingPixels(reduce_mask(blockEnlarged(normal, 4), scale),
                                 blockEnlarged(normal, scale)),
                 qsizetype(0));
    }

    // Labels are written at the scale: where they stand at scale 1, times the scale.
    void labelsGrowWithTheScale() {
        SceneFixture s = sceneOf(renderTileset(), plainMap(3, 3));
        s.look.hex_numbering = true;
        s.hexmap.at(2, 2).level_tag = true;
        // Levels are stored with `kLevelZero` added, so this is level 7.
        s.hexmap.at(2, 2).level = kLevelZero + 7;
        // The same colour as `kMarker`, so letter pixels can be found by comparing with it.
        s.look.font.color = QColor(0xff, 0x00, 0xff);
        auto inkBox = [&](int scale) {
            const QImage image = scaled(s, wholeMap(s), scale, true);
            // Starts null; uniting a null rectangle with a pixel gives just that pixel, so the box
            // grows from the first letter pixel found. It stays null if there is none.
            QRect box;
            const QRect hex(hex_picture_rect(2, 2).topLeft() * scale,
                            hex_picture_rect(2, 2).size() * scale);
            // `bottom()` and `right()` are the last row and column inside the rectangle, hence
            // `<=`.
            for (int y = hex.top(); y <= hex.bottom(); ++y)
                for (int x = hex.left(); x <= hex.right(); ++x)
                    if (image.pixel(x, y) == kMarker)
                        box |= QRect(x - hex.left(), y - hex.top(), 1, 1);
            return box;
        };
        const QRect one = inkBox(1);
        // Without letters at scale 1 the comparisons below would be against an empty box and prove
        // nothing.
        QVERIFY(!one.isEmpty());
        for (const int scale : {2, 4}) {
            const QRect big = inkBox(scale);
            // Letters drawn at a larger size are not exact enlargements, so two scale 1 pixels of
            // difference are allowed. A left edge at 5 may lie between 12 and 28 at scale 4.
            const int slack = 2 * scale;
            QVERIFY2(qAbs(big.left() - one.left() * scale) <= slack &&
                         qAbs(big.top() - one.top() * scale) <= slack &&
                         qAbs(big.width() - one.width() * scale) <= slack &&
                         qAbs(big.height() - one.height() * scale) <= slack,
                     qPrintable(QStringLiteral("scale %1: %2,%3 %4x%5 against %6,%7 %8x%9")
                                    .arg(scale)
                                    .arg(big.left())
                                    .arg(big.top())
                                    .arg(big.width())
                                    .arg(big.height())
                                    .arg(one.left())
                                    .arg(one.top())
                                    .arg(one.width())
                                    .arg(one.height())));
        }
    }
};

// Provides `main` with the application object that font drawing needs. The moc file is included
// afterwards because the `Q_OBJECT` class is defined in this source file.
QTEST_MAIN(TestHiresPictures)
#include "test_hirespictures.moc"
