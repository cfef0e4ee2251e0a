// SPDX-License-Identifier: MIT
#include "tileset/tilesetfile.h"

#include <QTest>

using namespace qor;
using namespace Qt::StringLiterals;

// Checks how TilesetFile reads content held in memory, from raw lines, through lines that are
// neither empty nor comments, to the search for a header line. The reader keeps a position that
// each call moves forward, so the tests drain it until at_end and collect what they get.
// find_header leaves the position just behind the header, and the next GetNextLine gives the first
// line of the record. Its results are also compared with a plain loop that fetches and compares
// line by line.
class TestTilesetFile : public QObject {
    Q_OBJECT

private slots:
    void lines_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("empty") << QByteArray() << QStringList();
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("CR alone") << QByteArray("a\rb\r") << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("LF alone is part of the line")
            << QByteArray("a\nb\r\nc") << QStringList{u"a\nb"_s, u"c"_s};
        // The first CR ends "a"; the second one, together with its LF, ends an empty line.
        QTest::newRow("LF at the start of a line after CR CR")
            << QByteArray("a\r\r\nb") << QStringList{u"a"_s, u""_s, u"b"_s};
        QTest::newRow("last line without an end")
            << QByteArray("a\r\nb") << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("empty lines are lines")
            << QByteArray("\r\n\r\nx\r\n") << QStringList{u""_s, u""_s, u"x"_s};
        // Ctrl-Z ends the line it stands in as well as the file: "b" is still given, "c" is not.
        QTest::newRow("Ctrl-Z ends the file")
            << QByteArray("a\r\nb\x1a\r\nc\r\n") << QStringList{u"a"_s, u"b"_s};
        // The literal is split because a hex escape takes every hex digit that follows, and "a" is
        // one. The "e" in the rows below is split off for the same reason.
        QTest::newRow("Ctrl-Z first") << QByteArray("\x1a"
                                                    "a\r\n")
                                      << QStringList();
        QTest::newRow("blanks are kept") << QByteArray("  a \t\r\n") << QStringList{u"  a \t"_s};
        QTest::newRow("UTF-8") << QByteArray("Stra\xc3\x9f"
                                             "e\r\n")
                               << QStringList{u"Straße"_s};
        // The byte df opens a two-byte sequence in UTF-8, but "e" cannot continue it, so the text
        // is read as Latin-1.
        QTest::newRow("Latin-1 when not UTF-8") << QByteArray("Stra\xdf"
                                                              "e\r\n")
                                                << QStringList{u"Straße"_s};
        // Both lengths are given by hand, since a length found by searching for the terminator
        // would stop at the NUL: 5 bytes with the line end, 3 characters without it.
        QTest::newRow("NUL is an ordinary character")
            << QByteArray("a\0b\r\n", 5) << QStringList{QStringView(u"a\0b", 3).toString()};
    }

    void lines() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);
        // Every line as read_line gives it, until the end of the file.
        TilesetFile file(content);
        QStringList read;
        while (!file.at_end())
            read.append(file.read_line());
        QCOMPARE(read, lines);
    }

    void getNextLine_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("fetched"); // every GetNextLine until the end

        QTest::newRow("skips empty lines and comments")
            << QByteArray("\r\n#c\r\na\r\n\r\n#\r\nb\r\n") << QStringList{u"a"_s, u"b"_s};
        // A "#" marks a comment only as the very first character of the line.
        QTest::newRow("a blank before # is no comment")
            << QByteArray(" #a\r\n") << QStringList{u" #a"_s};
        QTest::newRow("a line of blanks is an ordinary line")
            << QByteArray("   \r\n") << QStringList{u"   "_s};
        QTest::newRow("only comments") << QByteArray("#a\r\n#b") << QStringList();
    }

    void getNextLine() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, fetched);
        TilesetFile file(content);
        QStringList got;
        // An empty result is not collected, because only comments or empty lines may be left
        // before the end. With "#a" and "#b" the first fetch runs through both and returns
        // nothing.
        while (!file.at_end())
            if (const QString line = file.GetNextLine(); !line.isEmpty())
                got << line;
        QCOMPARE(got, fetched);
        // At the end every further fetch is empty, and a rewind starts over.
        QCOMPARE(file.GetNextLine(), QString());
        file.rewind();
        // value(0) gives an empty string when the row expects no lines, where plain indexing would
        // be out of range.
        QCOMPARE(file.GetNextLine(), fetched.value(0));
    }

    void findHeader_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("after"); // the line after each header found

        QTest::newRow("after CR LF, CR and at the start")
            << QByteArray("[G]\r\na\r\nx\r\n[G]\rb\r[G]\r\nc")
            << QStringList{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("a line feed alone starts no line")
            << QByteArray("x\n[G]\r\na\r\n") << QStringList();
        // A blank before or after, extra text, a comment sign or another letter case each stop a
        // match, so only the last header counts.
        QTest::newRow("only the whole line")
            << QByteArray("[G] \r\n [G]\r\n[G]x\r\n#[G]\r\n[g]\r\n[G]\r\nz") << QStringList{u"z"_s};
        // The header is found although nothing follows it, so the fetch after it adds one empty
        // string.
        QTest::newRow("the last line without a line end")
            << QByteArray("a\r\n[G]") << QStringList{QString()};
        QTest::newRow("nothing after Ctrl-Z")
            << QByteArray("[G]\r\na\x1a\r\n[G]\r\nb") << QStringList{u"a"_s};
        // The fetch after the first header consumes the second one as an ordinary line. The next
        // search therefore finds the third, and its fetch gives "q".
        QTest::newRow("headers in a row")
            << QByteArray("[G]\r\n[G]\r\n\r\n[G]\r\nq") << QStringList{u"[G]"_s, u"q"_s};
    }

    void findHeader() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, after);
        TilesetFile file(content);
        QStringList got;
        while (file.find_header("[G]"))
            got << file.GetNextLine();
        QCOMPARE(got, after);
        QVERIFY(file.at_end()); // a search that finds nothing ends at the end

        // The same as fetching line by line and comparing each.
        TilesetFile lines(content);
        // The reference must also fetch the line after a match, or headers in a row would be
        // counted differently from the search.
        QStringList reference;
        while (!lines.at_end())
            if (lines.GetNextLine() == u"[G]"_s)
                reference << lines.GetNextLine();
        QCOMPARE(got, reference);
    }
};

QTEST_GUILESS_MAIN(TestTilesetFile)
#include "test_tilesetfile.moc"
