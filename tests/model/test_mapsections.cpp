// SPDX-License-Identifier: MIT
// The sections after a map file's last hex block: hexsides, and sections kept unread.
#include "model/mapfile.h"
#include "model/mapsections.h"
#include "support/fileio.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qor;

namespace {

/// 10 grounds, 7 features, 4 zones, 2 roads, 3 hexside sets.
const MapSetCounts kCounts{10, 7, 4, 2, 3};

// With the default counts the tileset has hexside sets 0 to 2, so an edge of set 2 reads without a
// warning while sets 9 and 200 are counted as unknown.
MapReadResult parse(const QByteArray& bytes, const MapSetCounts& counts = kCounts) {
    return parse_map(bytes, counts, QStringLiteral("test.qor"));
}

/// A 3 by 3 map with a few features and hexsides on shared and border edges.
HexMap walledMap() {
    HexMap map(3, 3);
    map.at(2, 2).feature = 3;
    map.at(1, 3).level = 104;
    // The first two edges lie between two hexes, the last two have a hex on one side only. An edge
    // is held once whichever hex names it, so these four calls make four hexsides.
    map.hexsides().set({2, 2}, 1, 0); // shared with 2,1
    map.hexsides().set({2, 2}, 5, 1); // shared with 1,3 (even column): its side 2
    map.hexsides().set({3, 3}, 4, 2); // the bottom border
    map.hexsides().set({1, 1}, 6, 0); // the left border
    return map;
}

/// The file text of `map` with its sections replaced by `sections`.
QByteArray withSections(const HexMap& map, const QByteArray& sections) {
    // The copy is stripped, so the caller's map keeps its hexsides and kept sections. The maps
    // used here have no texts, so with both cleared the writer stops after the last hex block, and
    // the bytes appended there may be ones the writer itself would not produce.
    HexMap plain = map;
    plain.hexsides().clear();
    plain.kept_sections().clear();
    return serialize_map(plain, QStringLiteral("g\\")) + sections;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data only supplies the
// rows for the slot it is named after. The tests share no state: each builds its own map and
// bytes.
class TestMapSections : public QObject {
    Q_OBJECT

private slots:
    void hexsidesAreWrittenOnceEachInOrder() {
        const QByteArray text = serialize_map(walledMap(), QStringLiteral("g\\"));
        // The order is by column, then row, then side, not the order of the set() calls. The
        // shared edges appear under the hex that has them as side 1 or 2, so side 5 of 2,2 is
        // written as 1,3,2. The border edges keep sides 4 and 6, as no hex lies beyond them to
        // name them from.
        const QByteArray section = "[HEXSIDES]\r\n"
                                   "1,1,6,0\r\n"
                                   "1,3,2,1\r\n"
                                   "2,2,1,0\r\n"
                                   "3,3,4,2\r\n"
                                   "[END]\r\n";
        QVERIFY2(text.endsWith(section), text.right(120).constData());
        // Before the section the file is the plain map's, byte for byte.
        QCOMPARE(text.chopped(section.size()), withSections(walledMap(), {}));
    }

    void mapsWithoutTheNewDataWriteNoSection() {
        HexMap map(2, 2);
        map.at(1, 1).feature = 2;
        const QByteArray text = serialize_map(map, QStringLiteral("g\\"));
        QVERIFY(!text.contains('['));
        // The result is empty rather than a header with an [END] under it, which is what lets the
        // file end at its last hex block.
        QCOMPARE(map_sections_text(map), QByteArray());
    }

    void roundTripGivesTheSameBytes() {
        HexMap map = walledMap();
        // These lines are the ones a reader could easily spoil: an empty line, blanks that
        // trimming would remove, and a line that opens a bracket without closing it. The section
        // without lines must also come back as an entry of its own.
        map.kept_sections().push_back(
            {"LATER", {"a line", "", "  with blanks  ", "[NOT A HEADER"}});
        map.kept_sections().push_back({"EMPTY", {}});
        const QByteArray first = serialize_map(map, QStringLiteral("g\\"));
        const MapReadResult r = parse(first);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QVERIFY2(!r.warnings.any(), qPrintable(r.warnings.lines().join(u'\n')));
        // The parsed map is compared with a changed copy, since reading leaves zone 0 false in
        // each hex. The bytes need no such allowance: writing the parsed map gives the first text
        // again.
        HexMap expected = map;
        for (int c = 1; c <= 3; ++c)
            for (int row = 1; row <= 3; ++row)
                expected.at(c, row).zone[0] = false; // the base zone is not in the file
        QCOMPARE(r.file.map, expected);
        QCOMPARE(serialize_map(r.file.map, r.file.tileset_folder), first);

        // Through a file on disk as well: the streamed writer writes the sections too.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("m.qor"));
        // std::nullopt means that the writer had no error to report. The folder comes from the
        // parsed file, so the head of the file matches as well.
        QCOMPARE(write_map_file(path, r.file.map, r.file.tileset_folder), std::nullopt);
        QCOMPARE(test::readFile(path), first);
    }

    void aReaderOfTheHexBlocksAloneReadsEveryHex() {
        // Cut the sections off: what is left is a whole map with the same hexes.
        const HexMap map = walledMap();
        const QByteArray text = serialize_map(map, QStringLiteral("g\\"));
        const MapReadResult all = parse(text);
        // The cut falls exactly at the header, so the hex blocks stay complete and the missing
        // section is no reason for a warning.
        const MapReadResult cut = parse(text.left(text.indexOf("[HEXSIDES]")));
        QVERIFY(all.ok() && cut.ok());
        QVERIFY(!cut.warnings.any());
        for (int c = 1; c <= 3; ++c)
            for (int row = 1; row <= 3; ++row)
                QCOMPARE(cut.file.map.at(c, row), all.file.map.at(c, row));
        QVERIFY(cut.file.map.hexsides().empty());
    }

    void eitherHexsViewOfAnEdgeIsRead() {
        // Both lines name their edge from the hex that the checks below do not use: side 4 of 2,1
        // is side 1 of 2,2, and side 2 of 1,3 is side 5 of 2,2. The count of 2 shows that neither
        // edge was stored a second time.
        const MapReadResult r =
            parse(withSections(HexMap(3, 3), "[HEXSIDES]\r\n2,1,4,1\r\n1,3,2,2\r\n[END]\r\n"));
        QVERIFY(r.ok());
        QVERIFY(!r.warnings.any());
        QCOMPARE(r.file.map.hexsides().at({2, 2}, 1), 1);
        QCOMPARE(r.file.map.hexsides().at({2, 2}, 5), 2);
        QCOMPARE(r.file.map.hexsides().count(), 2);
    }

    void badHexsideLinesAreLeftOutByLine_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("problem");
        QTest::newRow("three numbers") << QByteArray("1,1,2") << QStringLiteral("not four numbers");
        QTest::newRow("five numbers")
            << QByteArray("1,1,2,0,0") << QStringLiteral("not four numbers");
        QTest::newRow("a word") << QByteArray("wall") << QStringLiteral("not four numbers");
        QTest::newRow("a negative") << QByteArray("1,-1,2,0") << QStringLiteral("not four numbers");
        // The number has eleven digits and does not fit in 32 bits. It must be refused as a
        // number, not wrapped round to some valid set.
        QTest::newRow("a huge number")
            << QByteArray("1,1,2,99999999999") << QStringLiteral("not four numbers");
        QTest::newRow("side 0") << QByteArray("1,1,0,0") << QStringLiteral("side 0 is not a side");
        QTest::newRow("side 7") << QByteArray("1,1,7,0") << QStringLiteral("side 7 is not a side");
        QTest::newRow("column off the map")
            << QByteArray("4,1,1,0") << QStringLiteral("hex 4,1 is not on the 3 by 3 map");
        QTest::newRow("row 0") << QByteArray("1,0,4,0") << QStringLiteral("hex 1,0 is not on");
        // 255 is refused outright, whatever the tileset has, while 200 is a possible set that is
        // kept even if the tileset lacks it.
        QTest::newRow("set 255") << QByteArray("1,1,2,255")
                                 << QStringLiteral("set 255 is not a hexside set");
        // Side 3 of 2,1 is side 6 of 3,2, which the section's first line has already given set 0.
        // The first line wins, so the edge must not change to set 1.
        QTest::newRow("the same edge from the other hex")
            << QByteArray("2,1,3,1") << QStringLiteral("the edge of line");
    }
    void badHexsideLinesAreLeftOutByLine() {
        // Line 1 of the section names side 6 of 3,2 (even column, the edge to 2,1), a
        // bad line follows, then a good one; everything but the bad line loads.
        QFETCH(QByteArray, line);
        QFETCH(QString, problem);
        HexMap plain(3, 3);
        plain.at(3, 3).feature = 1;
        const QByteArray blocks = withSections(plain, {});
        // The blocks end with a line end, so their count of line ends plus one is the header's
        // line in the file. The good edge is then at header + 1, the blank line at + 2 and the bad
        // line at + 3. The blank line is skipped without a warning but still counts in the
        // numbering.
        const int header_line = int(blocks.count('\n')) + 1;
        const MapReadResult r =
            parse(blocks + "[HEXSIDES]\r\n3,2,6,0\r\n\r\n" + line + "\r\n2,2,1,2\r\n[END]\r\n");
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.file.map.at(3, 3).feature, 1);
        QCOMPARE(r.file.map.hexsides().at({2, 1}, 3), 0);
        QCOMPARE(r.file.map.hexsides().at({2, 2}, 1), 2);
        QCOMPARE(r.file.map.hexsides().count(), 2);
        QVERIFY(r.warnings.any());
        QCOMPARE(r.warnings.bad_section_lines, 1);
        const QStringList lines = r.warnings.lines();
        QCOMPARE(lines.size(), 1);
        const QString expected_start =
            QStringLiteral("line %1 of the hexsides").arg(header_line + 3);
        QVERIFY2(lines[0].startsWith(expected_start), qPrintable(lines[0]));
        QVERIFY2(lines[0].contains(problem), qPrintable(lines[0]));
        QVERIFY2(lines[0].endsWith(QStringLiteral("(left out)")), qPrintable(lines[0]));
    }

    void manyBadLinesAreCounted() {
        QByteArray section = "[HEXSIDES]\r\n";
        for (int i = 0; i < 12; ++i)
            section += "x\r\n";
        const MapReadResult r = parse(withSections(HexMap(2, 2), section + "[END]\r\n"));
        QVERIFY(r.ok());
        QCOMPARE(r.warnings.bad_section_lines, 12);
        const QStringList lines = r.warnings.lines();
        // Five bad lines are named one by one and the rest share a closing line: 12 - 5 = 7, which
        // makes 6 warnings.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.last(),
                 QStringLiteral("7 more of the sections' lines are wrong (left out)"));
    }

    void setsTheTilesetLacksAreKeptAndCounted() {
        // Set 2 is the last of the 3 sets, so only 9 and 200 are unknown. The lines already stand
        // in the writer's order and name each edge as the writer does; otherwise the byte
        // comparison at the end would fail.
        const QByteArray text = withSections(
            HexMap(2, 2), "[HEXSIDES]\r\n1,1,2,2\r\n1,1,3,9\r\n1,2,1,200\r\n[END]\r\n");
        const MapReadResult r = parse(text);
        QVERIFY(r.ok());
        QCOMPARE(r.file.map.hexsides().count(), 3);
        QCOMPARE(r.file.map.hexsides().at({1, 1}, 3), 9);
        QCOMPARE(r.warnings.unknown_hexside_sets, 2);
        QCOMPARE(r.warnings.lines(),
                 QStringList{QStringLiteral("2 hexsides name a hexside set this tileset does not "
                                            "have (kept and saved again, but not drawn)")});
        // Nothing is lost: saved again, the section is as it was.
        QCOMPARE(serialize_map(r.file.map, QStringLiteral("g\\")), text);
    }

    void unknownSectionsAreKeptAsTheyStand() {
        // Inside an unknown section only [END] closes it. [INNER] looks like a header but is kept
        // as a line, and so is the empty line before it.
        const QByteArray later =
            "[TERRAIN_NOTES]\r\nsome text, with commas\r\n\r\n[INNER]\r\n[END]\r\n";
        const QByteArray text = withSections(HexMap(2, 1), later);
        const MapReadResult r = parse(text);
        QVERIFY(r.ok());
        QVERIFY(!r.warnings.any());
        QCOMPARE(r.file.map.kept_sections().size(), std::size_t(1));
        const MapSection& kept = r.file.map.kept_sections()[0];
        QCOMPARE(kept.name, QByteArray("TERRAIN_NOTES"));
        QCOMPARE(kept.lines, (std::vector<QByteArray>{"some text, with commas", "", "[INNER]"}));
        QCOMPARE(serialize_map(r.file.map, QStringLiteral("g\\")), text);
        // LF line ends and blank lines between sections read the same.
        QByteArray lf = text;
        lf.replace("\r\n", "\n");
        // The blank lines added here lie outside the section and are dropped, while the empty line
        // within it is still part of what is kept.
        lf.replace("[TERRAIN_NOTES]", "\n\n[TERRAIN_NOTES]");
        const MapReadResult lf_read = parse(lf);
        QVERIFY(lf_read.ok());
        QCOMPARE(lf_read.file.map.kept_sections(), r.file.map.kept_sections());
    }

    void strayAndUnendedTextIsReported() {
        // The stray lines are "junk" and the [END] that has no section to close. Neither stops the
        // reader from finding the [HEXSIDES] header after them.
        const MapReadResult r = parse(withSections(
            HexMap(1, 1), "junk\r\n[END]\r\n[HEXSIDES]\r\n1,1,1,0\r\n[LATER]\r\nkept\r\n"));
        QVERIFY(r.ok());
        QCOMPARE(r.warnings.stray_lines, 2);
        QVERIFY(r.warnings.first_stray_line > 4);
        // Without an [END] the hexsides run to the end: "[LATER]" and "kept" are bad
        // hexside lines, and the section is reported unended.
        QCOMPARE(r.file.map.hexsides().at({1, 1}, 1), 0);
        QCOMPARE(r.warnings.unended_sections, QStringList{QStringLiteral("HEXSIDES")});
        QCOMPARE(r.warnings.bad_section_lines, 2);
        const QString all = r.warnings.lines().join(u'\n');
        QVERIFY2(
            all.contains(QStringLiteral("2 lines after the last hex are in no section, from line")),
            qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("the section [HEXSIDES] has no [END] line")),
                 qPrintable(all));
    }

    void aCutFileHasNoSections() {
        // A file that ends inside its hex blocks never reads section text as hexes.
        const QByteArray text = serialize_map(walledMap(), QStringLiteral("g\\"));
        // Going 40 bytes back from the header ends the text inside the hex data. That is a
        // warning, not an error, so the hexes read up to there can still be used.
        const MapReadResult r = parse(text.left(text.indexOf("[HEXSIDES]") - 40));
        QVERIFY(r.ok());
        QVERIFY(r.warnings.cut);
        QVERIFY(r.file.map.hexsides().empty());
    }
};

// No application object is made, as the tests need no event loop. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestMapSections)
#include "test_mapsections.moc"
