// SPDX-License-Identifier: MIT
#include "model/hexcell.h"
#include "model/hexlabels.h"
#include "model/maplook.h"
#include "tileset/tilesetrecords.h"
#include "view/labelplaces.h"
#include "view/mapscene.h"
#include "view/textlayer.h"
#include "view/textlayerinternal.h"

#include <QImage>
#include <QTest>

#include <cstdint>
#include <thread>
#include <vector>

using namespace qor;

namespace {

using Letters = std::vector<std::uint16_t>;

QFont pixelFont(const QString& family, int pixels, bool bold = false, bool italic = false) {
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QFont pointFont(const QString& family, qreal points) {
    QFont f(family);
    f.setPointSizeF(points);
    return f;
}

/// The default map font with a quarter pixel between letters.
QFont letterSpaced() {
    QFont f = MapFont::defaultFont();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.25);
    return f;
}

struct FontCase {
    const char* name;
    QFont font;
};

/// The fonts labels are checked in: the map's default, other families and styles, one
/// given in points as the font dialog gives it, one so large that long numbers shrink
/// and one so small that its letters are a few pixels; and two whose labels cannot be
/// built from glyphs: one kerns "1" beside "1", one spaces its letters.
std::vector<FontCase> fontCases() {
    return {
        {"default map font", MapFont::defaultFont()},
        {"proportional sans", pixelFont(QStringLiteral("Liberation Sans"), 13)},
        {"serif, kerns \"11\"", pixelFont(QStringLiteral("Liberation Serif"), 12)},
        {"serif, no kerning", pixelFont(QStringLiteral("DejaVu Serif"), 12)},
        {"bold", pixelFont(QStringLiteral("DejaVu Sans"), 11, true)},
        {"italic", pixelFont(QStringLiteral("Liberation Sans"), 14, false, true)},
        {"points", pointFont(QStringLiteral("DejaVu Serif"), 9.5)},
        {"large, shrinks", pixelFont(QStringLiteral("DejaVu Sans"), 30)},
        {"tiny", pixelFont(QStringLiteral("DejaVu Sans"), 5)},
        {"letter-spaced", letterSpaced()},
    };
}

/// A place in the hex picture and the room its label has there.
struct PlaceCase {
    const char* name;
    QPoint point;
    QSize room;
};

/// The room a label has at its text and shadow places, as the hex renderer gives it.
QSize labelRoom(QPoint shadow, QPoint text) {
    return {kHexPictureWidth - std::max(shadow.x(), text.x()),
            kHexPictureHeight - std::max(shadow.y(), text.y())};
}

const PlaceCase kPlaces[] = {
    {"hex number", kHexNumberText, labelRoom(kHexNumberShadow, kHexNumberText)},
    {"hex number shadow", kHexNumberShadow, labelRoom(kHexNumberShadow, kHexNumberText)},
    {"hex number, narrow room", kHexNumberText, QSize(17, 9)},
    {"level tag", kLevelTagText, labelRoom(kLevelTagShadow, kLevelTagText)},
    {"level tag shadow", kLevelTagShadow, labelRoom(kLevelTagShadow, kLevelTagText)},
    {"top-left corner", QPoint(0, 0), QSize(kHexPictureWidth, kHexPictureHeight)},
    {"near the right and bottom edges", QPoint(50, 44), QSize(9, 7)},
};

/// Every level tag, a spread of hex numbers of four to six digits, and texts with
/// other characters.
QStringList labelTexts() {
    QStringList texts;
    for (int level = -50; level <= 50; ++level)
        texts << level_tag_text(level + kLevelZero);
    const int numbers[] = {1, 2, 3, 7, 10, 19, 45, 56, 88, 99, 100, 101, 128, 199, 204, 255};
    for (const int col : numbers)
        for (const int row : numbers)
            texts << hex_number_text(col, row);
    texts << QString() << QStringLiteral("AV") << QStringLiteral("Ta1") << QStringLiteral("1 2")
          << QStringLiteral("x-1") << QStringLiteral("--") << QStringLiteral("0-0")
          << QStringLiteral("1234567") << QStringLiteral("\u00bd1");
    return texts;
}

/// The pixels paint_text() colours in a hex picture at scale 1.
Letters paintedLetters(const QString& text, const QFont& font, QPoint point, QSize room) {
    const QRgb background = qRgb(10, 200, 30);
    const QRgb ink = qRgb(250, 20, 240);
    QImage image(kHexPictureWidth, kHexPictureHeight, QImage::Format_RGB32);
    image.fill(background);
    paint_text(image, QPoint(0, 0), text, font, point, ink, room);
    Letters letters;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                letters.push_back(std::uint16_t(y * kHexPictureWidth + x));
    return letters;
}

} // namespace

class TestLabelLetters : public QObject {
    Q_OBJECT

private slots:
    void matchesWholeTextDrawing_data();
    void matchesWholeTextDrawing();
    void buildsFromGlyphsOnlyWhereExact_data();
    void buildsFromGlyphsOnlyWhereExact();
    void everyHexNumberOfTheLargestMap();
    void fontsAndPlacesInTurn();
    void severalThreadsAtOnce();
};

void TestLabelLetters::matchesWholeTextDrawing_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QSize>("room");
    for (const FontCase& f : fontCases())
        for (const PlaceCase& p : kPlaces)
            QTest::addRow("%s, %s", f.name, p.name) << f.font << p.point << p.room;
}

// Every label, asked for by itself, as rows and through paint_text, has exactly the
// letter pixels of the text drawn whole.
void TestLabelLetters::matchesWholeTextDrawing() {
    QFETCH(QFont, font);
    QFETCH(QPoint, point);
    QFETCH(QSize, room);
    Letters letters{1, 2, 3}; // left over from an earlier label: must be replaced
    LetterRows rows;
    rows.bits.fill(~std::uint64_t(0)); // likewise
    for (const QString& text : labelTexts()) {
        const Letters expected = draw_letters(text, font, point, room, 1);
        label_letters(text, font, point, room, letters);
        QVERIFY2(letters == expected,
                 qPrintable(QStringLiteral("label_letters of \"%1\"").arg(text)));
        QVERIFY2(paintedLetters(text, font, point, room) == expected,
                 qPrintable(QStringLiteral("paint_text of \"%1\"").arg(text)));
        label_letter_rows(text, font, point, room, rows);
        Letters fromRows;
        for (int y = 0; y < kHexPictureHeight; ++y) {
            const std::uint64_t row = rows.bits[std::size_t(y)];
            QVERIFY2(row == 0 || (y >= rows.top && y < rows.bottom),
                     qPrintable(QStringLiteral("rows of \"%1\": row %2 outside %3..%4")
                                    .arg(text)
                                    .arg(y)
                                    .arg(rows.top)
                                    .arg(rows.bottom)));
            for (int x = 0; x < 64; ++x)
                if ((row >> x) & 1)
                    fromRows.push_back(std::uint16_t(y * kHexPictureWidth + x));
        }
        QVERIFY2(fromRows == expected,
                 qPrintable(QStringLiteral("label_letter_rows of \"%1\"").arg(text)));
    }
}

void TestLabelLetters::buildsFromGlyphsOnlyWhereExact_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("fromGlyphs");
    const QFont map = MapFont::defaultFont();
    const QFont large = pixelFont(QStringLiteral("DejaVu Sans"), 30);
    const QFont kerning = pixelFont(QStringLiteral("Liberation Serif"), 12);
    const QFont points = pointFont(QStringLiteral("DejaVu Serif"), 9.5);
    QTest::newRow("hex number") << map << QStringLiteral("0101") << kHexNumberText << true;
    QTest::newRow("negative level") << map << QStringLiteral("-50") << kLevelTagText << true;
    QTest::newRow("six digits") << map << QStringLiteral("255255") << kHexNumberShadow << true;
    QTest::newRow("empty") << map << QString() << kHexNumberText << true;
    QTest::newRow("shrunk to fit") << large << QStringLiteral("255255") << kHexNumberText << true;
    QTest::newRow("font in points") << points << QStringLiteral("-7") << kLevelTagText << true;
    QTest::newRow("letters") << map << QStringLiteral("AV") << kHexNumberText << false;
    QTest::newRow("digit and letter") << map << QStringLiteral("1a") << kHexNumberText << false;
    QTest::newRow("too long") << map << QStringLiteral("1234567890123") << kHexNumberText << false;
    QTest::newRow("left of the picture") << map << QStringLiteral("12") << QPoint(-3, 2) << false;
    QTest::newRow("below the picture") << map << QStringLiteral("12") << QPoint(3, 51) << false;
    QTest::newRow("kerning digits") << kerning << QStringLiteral("0101") << kHexNumberText << false;
    QTest::newRow("kerning font, one digit")
        << kerning << QStringLiteral("7") << kLevelTagText << false;
    QTest::newRow("letter spacing")
        << letterSpaced() << QStringLiteral("0101") << kHexNumberText << false;
}

// Labels come from glyph shapes in fonts without kerning, at any size fitting chooses;
// other texts, fonts and places take the whole-text drawing, and every one is exact.
void TestLabelLetters::buildsFromGlyphsOnlyWhereExact() {
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(QPoint, point);
    QFETCH(bool, fromGlyphs);
    const QSize room(30, 20);
    const Letters untouched{7};
    Letters composed = untouched;
    QCOMPARE(compose_label_letters(text, font, point, room, composed), fromGlyphs);
    const Letters expected = draw_letters(text, font, point, room, 1);
    QCOMPARE(composed, fromGlyphs ? expected : untouched);
    Letters letters;
    label_letters(text, font, point, room, letters);
    QCOMPARE(letters, expected);
}

// Every hex number of a 255 by 255 map, at the number's place and its shadow's, in the
// default map font: the labels a view asks for most.
void TestLabelLetters::everyHexNumberOfTheLargestMap() {
    const QFont font = MapFont::defaultFont();
    const QSize room = labelRoom(kHexNumberShadow, kHexNumberText);
    Letters letters;
    int wrong = 0;
    QString first_wrong;
    for (int col = 1; col <= 255; ++col)
        for (int row = 1; row <= 255; ++row)
            for (const QPoint point : {kHexNumberText, kHexNumberShadow}) {
                const QString text = hex_number_text(col, row);
                label_letters(text, font, point, room, letters);
                if (letters != draw_letters(text, font, point, room, 1) && wrong++ == 0)
                    first_wrong = text;
            }
    QVERIFY2(wrong == 0,
             qPrintable(
                 QStringLiteral("%1 labels differ, the first \"%2\"").arg(wrong).arg(first_wrong)));
}

// Asking for labels in alternating fonts, places and rooms gives each its own letters.
void TestLabelLetters::fontsAndPlacesInTurn() {
    const FontCase fonts[] = {{"map", MapFont::defaultFont()},
                              {"bold", pixelFont(QStringLiteral("DejaVu Sans"), 11, true)},
                              {"large", pixelFont(QStringLiteral("DejaVu Sans"), 30)}};
    const QStringList texts = labelTexts();
    Letters letters;
    for (int i = 0; i < texts.size(); ++i) {
        const FontCase& f = fonts[i % std::size(fonts)];
        const PlaceCase& p = kPlaces[i % std::size(kPlaces)];
        label_letters(texts[i], f.font, p.point, p.room, letters);
        QVERIFY2(letters == draw_letters(texts[i], f.font, p.point, p.room, 1),
                 qPrintable(QStringLiteral("\"%1\" in %2 at %3")
                                .arg(texts[i], QLatin1String(f.name), QLatin1String(p.name))));
    }
}

// Compositors ask for labels from several threads at once; each gets the same letters as
// the whole-text drawing on the main thread.
void TestLabelLetters::severalThreadsAtOnce() {
    const QFont font = MapFont::defaultFont();
    const QStringList texts = labelTexts();
    std::vector<Letters> expected;
    for (const QString& text : texts)
        expected.push_back(draw_letters(text, font, kHexNumberText, kPlaces[0].room, 1));
    constexpr int kThreads = 4;
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            Letters letters;
            for (int i = 0; i < texts.size(); ++i) {
                label_letters(texts[i], font, kHexNumberText, kPlaces[0].room, letters);
                mismatches[std::size_t(t)] += letters != expected[std::size_t(i)];
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    QCOMPARE(mismatches, std::vector<int>(kThreads, 0));
}

QTEST_MAIN(TestLabelLetters)
#include "test_labelletters.moc"
