// SPDX-License-Identifier: MIT
// Hex numbers of six digits, on maps past 99 columns and rows, are written column over
// row in the map font as it is, each line inside the hex; numbers up to five characters
// keep the one line they always had, pixel for pixel.
#include "model/hexlabels.h"
#include "support/renderfixture.h"
#include "view/hexnumberlines.h"
#include "view/labelplaces.h"
#include "view/textlayer.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace qor;
using namespace qor::test;

namespace {

/// A 255 by 255 map of plain hexes in the pattern tileset, hex numbers on.
SceneFixture numberedScene() {
    SceneFixture s;
    s.tiles = renderTileset();
    s.hexmap = plainMap(255, 255);
    s.look.hex_numbering = true;
    return s;
}

/// The rows (top, bottom inclusive) and letter pixels of a text drawn at `point`.
struct Ink {
    std::vector<std::uint16_t> pixels;
    int top = 51;
    int bottom = -1;
};

Ink inkOf(const QString& text, const QFont& font, QPoint point, QSize room) {
    Ink ink;
    label_letters(text, font, point, room, ink.pixels);
    for (const std::uint16_t p : ink.pixels) {
        ink.top = std::min(ink.top, p / kHexPictureWidth);
        ink.bottom = std::max(ink.bottom, p / kHexPictureWidth);
    }
    return ink;
}

bool insideHex(const QImage& ground_mask, std::uint16_t pixel) {
    return qGray(ground_mask.pixel(pixel % kHexPictureWidth, pixel / kHexPictureWidth)) < 128;
}

} // namespace

class TestHexNumberLines : public QObject {
    Q_OBJECT
private slots:
    // Six digits: the column over the row, neither shrunk; every letter and shadow pixel
    // inside the hexagon (where no neighbour's ground covers it); the first line's shadow
    // ends above the second line's letters, and the second line's shadow above the level
    // tag; and the composed hex shows exactly these letters.
    void sixDigitsAreTwoLinesInsideTheHex_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("column_line");
        QTest::addColumn<QString>("row_line");
        QTest::newRow("100, 100") << 100 << 100 << "100"
                                  << "100";
        QTest::newRow("244, 121") << 244 << 121 << "244"
                                  << "121";
        QTest::newRow("188, 107 (even column)") << 188 << 107 << "188"
                                                << "107";
        QTest::newRow("255, 255") << 255 << 255 << "255"
                                  << "255";
    }
    void sixDigitsAreTwoLinesInsideTheHex() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, column_line);
        QFETCH(QString, row_line);
        SceneFixture s = numberedScene();
        hexcell& hex = s.hexmap.at(col, row);
        hex.level = 50; // the widest level tag, "-50"
        hex.level_tag = true;
        const QFont& font = s.look.font.font;
        const HexNumberLines number = hex_number_lines(col, row, font);
        QCOMPARE(number.count, 2);
        QCOMPARE(number.lines[0].text, column_line);
        QCOMPARE(number.lines[1].text, row_line);

        std::vector<Ink> texts, shadows;
        for (int i = 0; i < 2; ++i) {
            const LabelLine& line = number.lines[std::size_t(i)];
            const QSize room = label_room(line.shadow, line.at);
            QCOMPARE(fit_label_font(font, line.text, room), font); // not shrunk
            texts.push_back(inkOf(line.text, font, line.at, room));
            shadows.push_back(inkOf(line.text, font, line.shadow, room));
            QVERIFY(!texts.back().pixels.empty());
            for (const Ink* ink : {&texts.back(), &shadows.back()})
                for (const std::uint16_t p : ink->pixels)
                    QVERIFY2(insideHex(s.tiles.ground_mask, p),
                             qPrintable(QStringLiteral("%1 at (%2, %3)")
                                            .arg(line.text)
                                            .arg(p % kHexPictureWidth)
                                            .arg(p / kHexPictureWidth)));
        }
        QVERIFY(shadows[0].bottom < texts[1].top);
        const QSize tag_room = label_room(kLevelTagShadow, kLevelTagText);
        QVERIFY(shadows[1].bottom < inkOf(u"-50"_qs, font, kLevelTagText, tag_room).top);

        // The composed hex: the letters in the font's colour, their shadow black, and
        // nothing else changed by the number.
        const QImage with = composeHexAlone(s, col, row);
        s.look.hex_numbering = false;
        const QImage without = composeHexAlone(s, col, row);
        QImage expected = without;
        for (int i = 0; i < 2; ++i) {
            for (const std::uint16_t p : shadows[std::size_t(i)].pixels)
                expected.setPixel(p % kHexPictureWidth, p / kHexPictureWidth, qRgb(0, 0, 0));
            for (const std::uint16_t p : texts[std::size_t(i)].pixels)
                expected.setPixel(p % kHexPictureWidth, p / kHexPictureWidth,
                                  s.look.font.color.rgb());
        }
        QCOMPARE(differingPixels(with, expected), 0);
    }

    // Up to five characters the number is the one line it always was: the picture is
    // the one drawn with the number in its old place, letter for letter.
    void shortNumbersKeepTheirLine_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::newRow("0101") << 1 << 1;
        QTest::newRow("9999") << 99 << 99;
        QTest::newRow("10005") << 100 << 5;
        QTest::newRow("07255") << 7 << 255;
        QTest::newRow("25599") << 255 << 99;
    }
    void shortNumbersKeepTheirLine() {
        QFETCH(int, col);
        QFETCH(int, row);
        SceneFixture s = numberedScene();
        const QString text = hex_number_text(col, row);
        const HexNumberLines number = hex_number_lines(col, row, s.look.font.font);
        QCOMPARE(number.count, 1);
        QCOMPARE(number.lines[0].text, text);
        QCOMPARE(number.lines[0].shadow, kHexNumberShadow);
        QCOMPARE(number.lines[0].at, kHexNumberText);

        const QImage with = composeHexAlone(s, col, row);
        s.look.hex_numbering = false;
        QImage expected = composeHexAlone(s, col, row);
        const QSize room = label_room(kHexNumberShadow, kHexNumberText);
        paint_text(expected, {0, 0}, text, s.look.font.font, kHexNumberShadow, qRgb(0, 0, 0), room);
        paint_text(expected, {0, 0}, text, s.look.font.font, kHexNumberText,
                   s.look.font.color.rgb(), room);
        QCOMPARE(differingPixels(with, expected), 0);
    }
};

QTEST_MAIN(TestHexNumberLines)
#include "test_hexnumberlines.moc"
