// SPDX-License-Identifier: MIT
// Texts on the map in the map file: the [TEXTS] section, its escaping, its warnings, and
// the plain list of texts.
#include "model/mapfile.h"
#include "model/maptext.h"
#include "model/textlist.h"
#include "model/textrecord.h"

#include <QFile>
#include <QTest>

using namespace qor;

// QFETCH and addColumn carry a MapText in a QVariant, which needs this declaration. It has to
// stand at global scope, before the first use, with the full type name.
Q_DECLARE_METATYPE(qor::MapText)

namespace {

// Feature 4 of mapWith fits within these 7 features, so the round trips can demand a read without
// any warning.
const MapSetCounts kCounts{10, 7, 4, 2, 3};

MapReadResult parse(const QByteArray& bytes) {
    return parse_map(bytes, kCounts, QStringLiteral("test.qor"));
}

/// 10,000 characters of several scripts, with line ends and separators among them.
QString longWords() {
    // The piece has 27 characters, so 371 copies make 10,017 and the cut leaves ten characters of
    // the last one. No character here takes a surrogate pair, so the cut cannot leave half of one,
    // which would not survive UTF-8.
    const QString piece =
        QStringLiteral("Road to Caen, 100% \u6771\u4eac \u05e9\u05dc\u05d5\u05dd\n");
    QString out;
    while (out.size() < 10000)
        out += piece;
    return out.left(10000);
}

MapText textWith(const QString& words) {
    MapText t;
    t.words = words;
    // 100.015625 is 100 + 1/64. Reading rounds positions to that grid, so a value on it comes back
    // exactly and whole texts can be compared for equality.
    t.position = QPointF(100.015625, 57.5);
    return t;
}

/// A 6 by 5 map whose hexes the texts can lie over.
HexMap mapWith(const std::vector<MapText>& texts) {
    HexMap map(6, 5);
    map.at(2, 3).feature = 4;
    map.texts() = texts;
    return map;
}

} // namespace

class TestMapTexts : public QObject {
    Q_OBJECT

private slots:
    void everyFieldRoundTrips_data() {
        QTest::addColumn<MapText>("text");
        const auto row = [](const char* name, MapText t) { QTest::newRow(name) << t; };
        row("plain", textWith(QStringLiteral("Hill 112")));
        row("quotes", textWith(QStringLiteral("\"The Mill\" and 'Bridge'")));
        row("separators", textWith(QStringLiteral(",a,,b,")));
        // The percent sign must itself be escaped. Written as it stands, "%41" would be read back
        // as "A".
        row("percent signs", textWith(QStringLiteral("%41 is not A, 100% %")));
        row("CR and LF", textWith(QStringLiteral("one\r\ntwo\nthree\rfour\n")));
        row("control characters", textWith(QStringLiteral("tab\there\x01\x1f\x7f end")));
        row("right to left",
            textWith(QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627")));
        row("CJK", textWith(QStringLiteral("\u6771\u4eac\u30bf\u30ef\u30fc \ud55c\uad6d\uc5b4")));
        // Each of these characters is two QChars but a single four-byte sequence in UTF-8, so both
        // halves must stay together.
        row("beyond the basic plane", textWith(QStringLiteral("castle \U0001F3F0 \U00020000")));
        // The line ends between these words are escaped, so the whole text stays on one record
        // line and its [END] cannot close the section.
        row("section lines", textWith(QStringLiteral("[END]\n[TEXTS]\n[HEXSIDES]")));
        row("blanks around", textWith(QStringLiteral("  spaced  ")));
        row("10,000 characters", textWith(longWords()));
        MapText styled = textWith(QStringLiteral("Styled"));
        // The last hex picture ends at about y 289, so this position is in the margin below it,
        // which still counts as on the map. 293.984375 is 293 + 63/64, again on the grid.
        styled.position = QPointF(0, 293.984375);
        styled.angle = -37.25;
        // The family is free text like the words, so its comma and percent sign need the same
        // escaping.
        styled.style.family = QStringLiteral("Font, with % and \u00e9");
        styled.style.size = kMaxTextSize;
        styled.style.bold = true;
        styled.style.italic = true;
        // The top bytes of the two colours, 0x80 and 0x00, must come back along with the six
        // digits after them.
        styled.style.colour = 0x80123456;
        styled.style.halo = false;
        styled.style.halo_colour = 0x00fedcba;
        styled.style.align = TextAlign::Right;
        row("every style field", styled);
        MapText other = textWith(QStringLiteral("Other"));
        // 180 is kept as it is, while a record with -180 is read as 180: a half turn has one form
        // only. The family may be empty, though a record with empty words is refused.
        other.angle = 180;
        other.style.size = kMinTextSize;
        other.style.align = TextAlign::Left;
        other.style.family.clear();
        row("half turn, smallest, no family", other);
    }
    void everyFieldRoundTrips() {
        QFETCH(MapText, text);
        const QByteArray record = text_record(text);
        QVERIFY2(!record.contains('\n') && !record.contains('\r'), record.left(80).constData());
        // Eleven commas part twelve fields. Commas in the words or the family are escaped, so the
        // count is the same for each row.
        QCOMPARE(record.count(','), 11);
        // Through the record alone, and through a whole map file with other texts.
        const auto read = read_text_record(record);
        // The reader gives back either a text or a QString that says what is wrong. QFAIL leaves
        // the function, so std::get below finds a MapText.
        if (const QString* problem = std::get_if<QString>(&read))
            QFAIL(qPrintable(*problem));
        QCOMPARE(std::get<MapText>(read), text);
        // The neighbours would show a record that runs into the next one or a text that changes
        // its place in the list.
        const HexMap map =
            mapWith({textWith(QStringLiteral("first")), text, textWith(QStringLiteral("last"))});
        const QByteArray file = serialize_map(map, QStringLiteral("g\\"));
        const MapReadResult r = parse(file);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QVERIFY2(!r.warnings.any(), qPrintable(r.warnings.lines().join(u'\n')));
        QCOMPARE(r.file.map.texts(), map.texts());
        QCOMPARE(serialize_map(r.file.map, QStringLiteral("g\\")), file);
    }

    void escapingWritesWhatItSays_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("plain") << u"Hill 112"_qs << QByteArray("Hill 112");
        QTest::newRow("comma") << u"a,b"_qs << QByteArray("a%2Cb");
        QTest::newRow("percent") << u"100%"_qs << QByteArray("100%25");
        // The two line-end characters are escaped separately, so "\r\n", "\n" and "\r" stay
        // distinct after reading.
        QTest::newRow("line ends") << u"a\r\nb"_qs << QByteArray("a%0D%0Ab");
        QTest::newRow("tab and delete") << u"\t\x7f"_qs << QByteArray("%09%7F");
        QTest::newRow("UTF-8 as it is") << u"\u00e9\u6771"_qs << QByteArray("\xc3\xa9\xe6\x9d\xb1");
        QTest::newRow("quotes stay") << u"\"x\""_qs << QByteArray("\"x\"");
    }
    void escapingWritesWhatItSays() {
        QFETCH(QString, text);
        QFETCH(QByteArray, field);
        QCOMPARE(escape_text_field(text), field);
        QCOMPARE(unescape_text_field(field), std::optional<QString>(text));
    }

    void badFieldsAreRefused_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("lone percent") << QByteArray("50%");
        QTest::newRow("one digit") << QByteArray("%4");
        QTest::newRow("not hexadecimal") << QByteArray("%G0");
        // Raw tabs and commas are refused because the writer escapes both. A raw comma would also
        // be a field separator in a record.
        QTest::newRow("raw tab") << QByteArray("a\tb");
        QTest::newRow("raw comma") << QByteArray("a,b");
        // The escape itself is well formed, but its byte C3 opens a two-byte UTF-8 sequence that
        // never ends. The bytes must therefore be checked as UTF-8 after the escapes are resolved.
        QTest::newRow("cut UTF-8") << QByteArray("%C3");
        QTest::newRow("no UTF-8") << QByteArray("\xff\xfe");
    }
    void badFieldsAreRefused() {
        QFETCH(QByteArray, field);
        QVERIFY(!unescape_text_field(field));
    }

    void readingNormalisesPositionAndAngle_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<double>("angle");
        QTest::newRow("on the grid") << QByteArray("10.5,20.25,30,16,0,0,#000000,1,#ffffff,C,F,w")
                                     << QPointF(10.5, 20.25) << 30.0;
        // In steps of 1/64, 10.004 is 640.256 and rounds to 640, which is 10.0; 19.995 is 1279.68
        // and rounds to 1280, which is 20.0.
        QTest::newRow("off the grid")
            << QByteArray("10.004,19.995,0,16,0,0,#000000,1,#ffffff,C,F,w") << QPointF(10.0, 20.0)
            << 0.0;
        QTest::newRow("turned past a whole turn")
            << QByteArray("1,1,370,16,0,0,#000000,1,#ffffff,C,F,w") << QPointF(1, 1) << 10.0;
        QTest::newRow("minus half a turn")
            << QByteArray("1,1,-180,16,0,0,#000000,1,#ffffff,C,F,w") << QPointF(1, 1) << 180.0;
        QTest::newRow("negative zero")
            << QByteArray("-0,1,-0,16,0,0,#000000,1,#ffffff,C,F,w") << QPointF(0, 1) << 0.0;
        QTest::newRow("exponent") << QByteArray("1e2,2.5E1,-1e1,16,0,0,#000000,1,#ffffff,C,F,w")
                                  << QPointF(100, 25) << -10.0;
    }
    void readingNormalisesPositionAndAngle() {
        QFETCH(QByteArray, record);
        QFETCH(QPointF, position);
        QFETCH(double, angle);
        const auto read = read_text_record(record);
        QVERIFY(std::holds_alternative<MapText>(read));
        const MapText& t = std::get<MapText>(read);
        QCOMPARE(t.position.x(), position.x());
        QCOMPARE(t.position.y(), position.y());
        QCOMPARE(t.angle, angle);
        // Written again, no "-0" and the normal values.
        QVERIFY(!text_record(t).startsWith('-'));
        // A read text is already in its normal form, so writing and reading it once more must
        // change nothing.
        QCOMPARE(std::get<MapText>(read_text_record(text_record(t))), t);
    }

    void badRecordsAreLeftOutAndNamedByLine() {
        const HexMap map = mapWith({});
        const QByteArray hexes = serialize_map(map, QStringLiteral("g\\"));
        // A record at index i of the list below is on line first_line + 1 + i. Index 0 is good, so
        // the bad records start at index 1 and the sum further down can use their number directly.
        const int first_line = int(hexes.count('\n')) + 1; // the [TEXTS] line
        const QList<QByteArray> lines = {
            "10,20,0,16,0,0,#000000,1,#ffffff,C,DejaVu Sans,good one",
            "10,20,0,16,0,0,#000000,1,#ffffff,C,too few",
            "ten,20,0,16,0,0,#000000,1,#ffffff,C,F,w",
            "10,20,nan,16,0,0,#000000,1,#ffffff,C,F,w",
            "10,20,0,3,0,0,#000000,1,#ffffff,C,F,w",
            "10,20,0,401,0,0,#000000,1,#ffffff,C,F,w",
            "10,20,0,16,2,0,#000000,1,#ffffff,C,F,w",
            "10,20,0,16,0,0,red,1,#ffffff,C,F,w",
            "10,20,0,16,0,0,#000000,1,#ffffff,X,F,w",
            "10,20,0,16,0,0,#000000,1,#ffffff,C,F,",
            "10,20,0,16,0,0,#000000,1,#ffffff,C,F,50%",
            "9999,20,0,16,0,0,#000000,1,#ffffff,C,F,off the map",
            "-1,20,0,16,0,0,#000000,1,#ffffff,C,F,off the map",
            "",
            "30,40,90,12,1,1,#ff0000,0,#00ff00,L,F,good two",
        };
        // The list holds 12 bad records between the two good ones. Sizes 3 and 401 lie just
        // outside the range of 4 to 400, and "nan" is a word that number conversion may accept.
        // The empty line before the last record is skipped, not counted.
        QByteArray file = hexes + "[TEXTS]\r\n";
        for (const QByteArray& line : lines)
            file += line + "\r\n";
        file += "[END]\r\n";
        const MapReadResult r = parse(file);
        QVERIFY2(r.ok(), qPrintable(r.error));
        // Everything else loads: the hexes, and the good texts in their order.
        QCOMPARE(r.file.map.at(2, 3).feature, 4);
        QCOMPARE(r.file.map.texts().size(), std::size_t(2));
        QCOMPARE(r.file.map.texts()[0].words, u"good one"_qs);
        QCOMPARE(r.file.map.texts()[1].words, u"good two"_qs);
        QCOMPARE(r.file.map.texts()[1].style.align, TextAlign::Left);
        // Every bad record is counted; the first five are named by their line.
        QCOMPARE(r.warnings.bad_section_lines, 12);
        const QStringList warnings = r.warnings.lines();
        for (int bad = 1; bad <= 5; ++bad) {
            const QString where = QStringLiteral("line %1 of the texts").arg(first_line + 1 + bad);
            QVERIFY2(warnings.filter(where).size() == 1, qPrintable(warnings.join(u'\n')));
        }
        // 12 bad records less the 5 named ones leave 7.
        QVERIFY2(warnings.filter(u"7 more"_qs).size() == 1, qPrintable(warnings.join(u'\n')));
        // The size records are the fourth and fifth bad ones, so their reason is still among the
        // warnings that are written out.
        QVERIFY(warnings.join(u'\n').contains(u"the size is not a whole number from 4 to 400"_qs));
    }

    void theSectionStandsBetweenHexsidesAndKeptSections() {
        HexMap map = mapWith({textWith(QStringLiteral("Caen"))});
        map.hexsides().set({2, 2}, 1, 0);
        map.kept_sections().push_back({"LATER", {"kept"}});
        const QByteArray file = serialize_map(map, QStringLiteral("g\\"));
        const qsizetype hexsides = file.indexOf("[HEXSIDES]");
        const qsizetype texts = file.indexOf("[TEXTS]");
        const qsizetype later = file.indexOf("[LATER]");
        // indexOf gives -1 for a header that is not there. The chain of comparisons fails in that
        // case too, not only when the order is wrong.
        QVERIFY(hexsides > 0 && texts > hexsides && later > texts);
        // textWith sets only words and position, so these bytes also fix the default angle, size,
        // colours, halo, alignment and family. A changed default fails here.
        QVERIFY(file.mid(texts).startsWith("[TEXTS]\r\n100.015625,57.5,0,16,0,0,#000000,1,"
                                           "#ffffff,C,DejaVu Sans,Caen\r\n[END]\r\n"));
        const MapReadResult r = parse(file);
        QCOMPARE(r.file.map.texts(), map.texts());
        QCOMPARE(r.file.map.kept_sections(), map.kept_sections());
    }

    void mapsWithoutTextsSaveAsBefore() {
        // The sample map has no texts: read and written again it is the same file.
        QFile sample(QStringLiteral(QOR_SOURCE_DIR "/examples/sample.qor"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        const QByteArray bytes = sample.readAll();
        // These counts are larger than kCounts because the sample is a map of its own. It is
        // written back with the folder it was read with, as another folder would change the bytes.
        const MapReadResult r = parse_map(bytes, {256, 255, 11, 10, 255}, QString());
        QVERIFY(r.ok());
        QVERIFY(r.file.map.texts().empty());
        QCOMPARE(serialize_map(r.file.map, r.file.tileset_folder), bytes);
        QVERIFY(!bytes.contains("[TEXTS]"));
    }

    void hexUnderPointTakesTheNearestCentre_data() {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("col"); // 0: none
        QTest::addColumn<int>("row");
        // Hex 1,1's picture is 8..67 by 8..59, centre 37.5, 33.5; hex 2,1 starts at x 52
        // and y 34 (even columns drop 26).
        QTest::newRow("centre of 1,1") << QPointF(37.5, 33.5) << 1 << 1;
        QTest::newRow("centre of 2,1") << QPointF(81.5, 59.5) << 2 << 1;
        // The point lies in both pictures. Its squared distance is 548.5 to the centre of 1,1 and
        // 842.5 to that of 2,1. For the next row, 62,55, the two are 1062.5 and 400.5, so the
        // other hex wins.
        QTest::newRow("overlap, nearer 1,1") << QPointF(60, 40) << 1 << 1;
        QTest::newRow("overlap, nearer 2,1") << QPointF(62, 55) << 2 << 1;
        QTest::newRow("before the first picture") << QPointF(7.9, 30) << 0 << 0;
        // Column 1 ends at 8 + 5 * 51 = 263 and the point is at 264. Column 2 reaches lower but
        // starts at x 52, so it does not cover the point either.
        QTest::newRow("off the last row") << QPointF(37.5, 5 * 51 + 8 + 1) << 0 << 0;
        // This is 257.5, 288.5, half a unit above the lower edge of the last picture.
        QTest::newRow("bottom of 6,5")
            << QPointF(8 + 5 * 44 + 29.5, 8 + 26 + 4 * 51 + 50.5) << 6 << 5;
    }
    void hexUnderPointTakesTheNearestCentre() {
        QFETCH(QPointF, point);
        QFETCH(int, col);
        QFETCH(int, row);
        const std::optional<HexCoord> hex = hex_under_point(point, 6, 5);
        if (col == 0)
            QVERIFY(!hex);
        else
            QCOMPARE(hex, std::optional<HexCoord>(HexCoord{col, row}));
    }

    void theListNamesHexPositionAndWords() {
        MapText over = textWith(QStringLiteral("Road to\nCaen\t\\east\\"));
        // The position is on the 1/64 grid, but the list shows one decimal, so 59.53125 becomes
        // 59.5.
        over.position = QPointF(81.5, 59.53125);
        MapText margin = textWith(QStringLiteral("Title"));
        // The first picture starts at 8,8, so no hex lies under this point and the list writes "-"
        // in place of a hex.
        margin.position = QPointF(3, 4);
        const QString list = text_list(mapWith({over, margin}));
        // Line ends and tabs in the words become \n and \t, so each text stays on one line with
        // four columns. Backslashes are doubled, which keeps a written backslash apart from these
        // escapes.
        QCOMPARE(list, u"0201\t81.5\t59.5\tRoad to\\nCaen\\t\\\\east\\\\\n-\t3\t4\tTitle\n"_qs);
        QCOMPARE(text_list(mapWith({})), QString());
    }
};

// The tests run with a core application and no GUI. A text's font is only a family name here, so
// no fonts have to be loaded.
QTEST_GUILESS_MAIN(TestMapTexts)
#include "test_maptexts.moc"
