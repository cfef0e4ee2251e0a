// SPDX-License-Identifier: MIT
#include "support/tilesetfixture.h"
#include "tileset/loadsets.h"
#include "tileset/tilepieces.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace Qt::StringLiterals;

namespace {

// Checks how tileset pictures are cut or fitted into 59x51 RGB32 pieces. Synthetic sheets give
// each pixel a colour derived from its position, so a piece taken from the wrong place or shifted
// by one pixel fails to match. checkPiece does that comparison for most tests and expects the
// padding colour wherever a piece reaches past its sheet. The earlier tests call the cutting
// functions directly; the last one writes BMP files to a temporary folder and goes through the
// load functions, which must give the same pieces.
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;

/// Every pixel a colour of its own: x in the upper bits, y in the lower.
QRgb unique(int x, int y) {
    // Colours stay distinct while x and y are below 4096: (1, 0) gives 0xff001000 and (0, 1) gives
    // 0xff000001. The top byte is 0xff because pixel() reports RGB32 colours that way.
    return 0xff000000u | (quint32(x) << 12) | quint32(y);
}

QImage uniqueSheet(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, unique(x, y));
    return image;
}

/// The word stored at (x, y): the drawing ANDs and ORs whole words.
QRgb word(const QImage& image, int x, int y) {
    // Reading the raw 32 bits also exposes a wrong top byte, which pixel() would report as 0xff
    // for RGB32. The cast needs a 32-bit format, so checkPiece tests the format before it calls
    // this.
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

/// Checks that `piece` is 59x51 RGB32 and shows `sheet` from `origin` where the sheet
/// has pixels and `pad` elsewhere. Returns the first mismatch, or an empty string.
QString checkPiece(const QImage& piece, const QImage& sheet, QPoint origin, QRgb pad) {
    if (piece.size() != QSize(59, 51) || piece.format() != QImage::Format_RGB32)
        return u"not a 59x51 RGB32 picture"_s;
    for (int y = 0; y < 51; ++y)
        for (int x = 0; x < 59; ++x) {
            const QPoint at = origin + QPoint(x, y);
            // A null sheet has an empty rectangle that contains no point, so padding is then
            // expected everywhere.
            const QRgb expected = sheet.rect().contains(at) ? sheet.pixel(at) : pad;
            if (word(piece, x, y) != expected)
                return u"pixel %1,%2 differs"_s.arg(x).arg(y);
        }
    return {};
}

} // namespace

class TestTilePieces : public QObject {
    Q_OBJECT

private slots:
    void edgePieceRects_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QRect>("rect");
        // A QRect made from two points includes both corners, so 0 to 58 is 59 pixels. Variants
        // step right by 59 and sides step down by 51: (2,3) starts at x = 2 * 59 = 118 and y = 1 *
        // 51 = 51.
        QTest::newRow("(1,1) top-left") << 1 << 1 << QRect(QPoint(0, 0), QPoint(58, 50));
        QTest::newRow("(2,3)") << 2 << 3 << QRect(QPoint(118, 51), QPoint(176, 101));
        QTest::newRow("(6,4) bottom-right") << 6 << 4 << QRect(QPoint(177, 255), QPoint(235, 305));
        QTest::newRow("(4,2)") << 4 << 2 << QRect(QPoint(59, 153), QPoint(117, 203));
    }

    void edgePieceRects() {
        QFETCH(int, side);
        QFETCH(int, variant);
        QFETCH(QRect, rect);
        QCOMPARE(edge_piece_rect(side, variant), rect);
        // The sheet's pieces, cut from a sheet of the exact size, a larger one with the
        // same top-left content, and a non-RGB32 copy, all show that rectangle.
        const QImage exact = uniqueSheet(236, 306);
        // The exact sheet is 4 variants of 59 wide and 6 sides of 51 high, 236x306. The ARGB32
        // copy must still yield RGB32 pieces, since checkPiece rejects other formats.
        for (const QImage& sheet :
             {exact, uniqueSheet(300, 400), exact.convertToFormat(QImage::Format_ARGB32)}) {
            const zoneset::Pieces pieces = cut_edge_sheet(sheet, kBlack);
            // Sides and variants count from 1 but the arrays from 0. Comparing with an empty
            // string makes a failure print the first pixel that differs.
            QCOMPARE(checkPiece(pieces[side - 1][variant - 1], exact, rect.topLeft(), kBlack),
                     QString());
        }
    }

    void largeSheetGivesTheSamePieces() {
        const zoneset::Pieces exact = cut_edge_sheet(uniqueSheet(236, 306), kBlack);
        const zoneset::Pieces large = cut_edge_sheet(uniqueSheet(300, 400), kBlack);
        for (int s = 0; s < 6; ++s)
            for (int v = 0; v < 4; ++v)
                QCOMPARE(large[s][v], exact[s][v]);
        // Seven road pieces side by side take 7 * 59 = 413 columns; the extra columns and rows of
        // the 500x80 sheet must not affect them.
        const auto road = cut_road_sheet(uniqueSheet(413, 51), kBlack);
        const auto largeRoad = cut_road_sheet(uniqueSheet(500, 80), kBlack);
        QCOMPARE(largeRoad, road);
    }

    void roadPieceRects_data() {
        QTest::addColumn<int>("piece");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("1") << 1 << QRect(0, 0, 59, 51);
        QTest::newRow("4") << 4 << QRect(177, 0, 59, 51);
        QTest::newRow("7, the joint") << 7 << QRect(QPoint(354, 0), QPoint(412, 50));
    }

    void roadPieceRects() {
        QFETCH(int, piece);
        QFETCH(QRect, rect);
        QCOMPARE(road_piece_rect(piece), rect);
        const QImage sheet = uniqueSheet(413, 51);
        QCOMPARE(
            checkPiece(cut_road_sheet(sheet, kBlack)[piece - 1], sheet, rect.topLeft(), kBlack),
            QString());
    }

    void smallSheetsArePadded_data() {
        QTest::addColumn<QRgb>("pad");
        QTest::newRow("picture: black") << kBlack;
        QTest::newRow("mask: white") << kWhite;
    }

    void smallSheetsArePadded() {
        QFETCH(QRgb, pad);
        // 100x60 covers piece (1,1), part of (1,2) and (2,1), and nothing of (6,4).
        const QImage sheet = uniqueSheet(100, 60);
        const zoneset::Pieces pieces = cut_edge_sheet(sheet, pad);
        // Piece (1,2) starts at x = 59, so 41 of its columns hold sheet pixels and 18 are padding;
        // (2,1) starts at y = 51 and has 9 sheet rows; (2,2) is short both ways.
        for (auto [s, v] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}, {6, 4}})
            QCOMPARE(checkPiece(pieces[s - 1][v - 1], sheet, edge_piece_rect(s, v).topLeft(), pad),
                     QString());
        QCOMPARE(word(pieces[5][3], 30, 30), pad);
        const auto road = cut_road_sheet(sheet, pad);
        QCOMPARE(checkPiece(road[1], sheet, QPoint(59, 0), pad), QString());
        // The seventh road piece starts at x = 354, beyond the 100 columns of the sheet, so even
        // its first pixel is padding.
        QCOMPARE(word(road[6], 0, 0), pad);
        // A null sheet gives pieces of padding only.
        QCOMPARE(word(cut_edge_sheet(QImage(), pad)[0][0], 0, 0), pad);
    }

    void wholePicturesAreMade59By51_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("exact") << QSize(59, 51);
        QTest::newRow("larger: top-left used") << QSize(80, 70);
        QTest::newRow("smaller: padded") << QSize(30, 20);
        // Cropped in one direction and padded in the other: columns 59 to 99 are dropped and rows
        // 10 to 50 are filled.
        QTest::newRow("wide and short") << QSize(100, 10);
    }

    void wholePicturesAreMade59By51() {
        QFETCH(QSize, size);
        const QImage source = uniqueSheet(size.width(), size.height());
        QCOMPARE(checkPiece(fit_hex_picture(source, kBlack), source, QPoint(), kBlack), QString());
        QCOMPARE(checkPiece(fit_hex_picture(source, kWhite), source, QPoint(), kWhite), QString());
    }

    void loadOperationsNormalisePictures() {
        // Odd sizes on disk: every hex picture and piece still comes out 59x51, padded
        // black for pictures and white for masks; previews keep their own size.
        QTemporaryDir dir;
        const QString f = dir.path() + u'/';
        // Sprites come from the large sheet and masks from the small one, so a mix-up of the two,
        // or of their padding colours, shows in the checks below.
        const QImage big = uniqueSheet(300, 400);
        const QImage small = uniqueSheet(100, 60);
        QVERIFY(test::writeBmp(f + u"sprites/odd.bmp"_s, big));
        QVERIFY(test::writeBmp(f + u"masks/odd.bmp"_s, small));
        QVERIFY(test::writeBmp(f + u"icons/odd.bmp"_s, uniqueSheet(70, 60)));
        QVERIFY(test::writeBmp(f + u"toolbar/odd.bmp"_s, uniqueSheet(20, 16)));

        zoneset hill;
        // The load functions return an error text, or nullopt on success. The same base name is
        // looked up in each picture folder below f, which ends in a slash.
        QCOMPARE(Load_Hill(hill, u"odd"_s, f), std::nullopt);
        QCOMPARE(checkPiece(hill.sprite(6, 4), big, QPoint(177, 255), kBlack), QString());
        QCOMPARE(checkPiece(hill.mask(1, 2), small, QPoint(59, 0), kWhite), QString());
        QCOMPARE(word(hill.mask(6, 4), 0, 0), kWhite);

        roadset road;
        QCOMPARE(Load_Road(road, u"odd"_s, f), std::nullopt);
        // Road piece 7 would start at x = 354, but this sheet is only 300 wide, so the whole piece
        // is expected to be black padding.
        QCOMPARE(checkPiece(road.sprite(7), big, QPoint(354, 0), kBlack), QString());
        QCOMPARE(checkPiece(road.mask(2), small, QPoint(59, 0), kWhite), QString());
        QCOMPARE(road.icon.size(), QSize(70, 60));
        QCOMPARE(road.toolbar.size(), QSize(20, 16));
        // Previews keep their size but are still converted to the common pixel format.
        QCOMPARE(road.toolbar.format(), QImage::Format_RGB32);

        featureset feature;
        QCOMPARE(Load_feature(feature, u"odd"_s, f), std::nullopt);
        QCOMPARE(checkPiece(feature.sprite, big, QPoint(), kBlack), QString());
        QCOMPARE(checkPiece(feature.mask, small, QPoint(), kWhite), QString());

        QVERIFY(test::writeBmp(f + u"sprites/tiny.bmp"_s, uniqueSheet(10, 10)));
        QVERIFY(test::writeBmp(f + u"icons/tiny.bmp"_s, uniqueSheet(10, 10)));
        QVERIFY(test::writeBmp(f + u"toolbar/tiny.bmp"_s, uniqueSheet(10, 10)));
        groundset ground;
        // No mask is written for this name, so the load must succeed from the sprite, icon and
        // toolbar pictures alone.
        QCOMPARE(Load_Ground(ground, u"tiny"_s, f), std::nullopt);
        QCOMPARE(checkPiece(ground.sprite, uniqueSheet(10, 10), QPoint(), kBlack), QString());
        QCOMPARE(ground.icon.size(), QSize(10, 10));
    }
};

// QImage works without a GUI application, so the test can run where there is no display.
QTEST_GUILESS_MAIN(TestTilePieces)
#include "test_tilepieces.moc"
