// SPDX-License-Identifier: MIT
#include "model/mapfile.h"
#include "support/fileio.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace qor;
using qor::test::readFile;
using qor::test::writeFile;

namespace {

// Checks the text map format from both sides: the exact bytes the writer produces, and how the
// reader repairs, tolerates or refuses what it is given. Parsing tests take bytes from the
// helpers, from serialize_map or written out by hand, and pass them through parse with the set
// counts that decide which numbers and flags survive. The last five tests use real paths in a
// temporary folder and cover failed reads and saves as well as replacing a file. The helpers spell
// the format out without the writer, so a mistake shared by writer and reader can still show.
const MapSetCounts kCounts{/*ground*/ 10, /*feature*/ 7, /*zone*/ 4, /*road*/ 2};

/// A whole hex block: level, ground, tag, feature, then ten groups of zone and six roads.
QByteArray hexBlock(int level, int ground, bool tag, int feature, int zoneOn = -1, int roadSet = -1,
                    int roadSide = -1) {
    // A block is 4 + 10 * 7 = 74 lines. The default of -1 matches no group, which leaves all 70
    // flags FALSE. The numbers are plain ints so that tests can write values such as -1 or 300
    // that a hexcell's byte could not hold.
    QByteArray out;
    out += QByteArray::number(level) + "\r\n" + QByteArray::number(ground) + "\r\n";
    out += tag ? "TRUE\r\n" : "FALSE\r\n";
    out += QByteArray::number(feature) + "\r\n";
    for (int k = 1; k <= 10; ++k) {
        out += k == zoneOn ? "TRUE\r\n" : "FALSE\r\n";
        for (int s = 1; s <= 6; ++s)
            out += k == roadSet && s == roadSide ? "TRUE\r\n" : "FALSE\r\n";
    }
    return out;
}

QByteArray header(int w, int h) {
    return "QOR_3\r\n" + QByteArray::number(w) + "\r\n" + QByteArray::number(h) +
           "\r\n.\\graphics\\\r\n";
}

// The name passed here is the one error messages must quote.
MapReadResult parse(const QByteArray& bytes, const MapSetCounts& counts = kCounts) {
    return parse_map(bytes, counts, QStringLiteral("test.qor"));
}

// Every value fits kCounts, so a round trip may lose nothing but the base zone: grounds 0 to 5,
// features below 7 or 255, zones 1 to 3 and road sets 1 and 2. Lowering kCounts would break
// roundTripKeepsEveryFieldOfLoadedSets.
HexMap busyMap() {
    HexMap map(3, 2);
    int n = 0;
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 2; ++r, ++n) {
            // For example, hex 2,2 is reached with n = 3: level 104, ground 3, no tag, feature
            // 255, zone 1 and road set 2 on side 4.
            hexcell& h = map.at(c, r);
            h.level = std::uint8_t(95 + n * 3);
            h.ground = std::uint8_t(n % 10);
            h.level_tag = n % 2 == 0;
            h.feature = n == 3 ? 255 : std::uint8_t(n);
            h.zone[0] = true;
            h.zone[1 + n % 3] = true;
            h.road(1 + n % 2, 1 + n % 6) = true;
        }
    }
    return map;
}

} // namespace

class TestMapFile : public QObject {
    Q_OBJECT

private slots:
    void writerProducesTheExactText() {
        HexMap map(1, 1);
        map.at(1, 1).level = 100;
        map.at(1, 1).feature = 255;
        map.at(1, 1).zone[0] = true; // the base zone is not written
        QByteArray expected = "QOR_3\r\n1\r\n1\r\n.\\graphics\\\r\n100\r\n0\r\nFALSE\r\n255\r\n";
        // Ten groups of one zone and six roads make 70 flags. All are FALSE although zone[0] is
        // set, so a TRUE here would mean the base zone had leaked into the file.
        for (int i = 0; i < 70; ++i)
            expected += "FALSE\r\n";
        QCOMPARE(serialize_map(map, QStringLiteral(".\\graphics\\")), expected);
        // A map without hexes is just the four header lines.
        QCOMPARE(serialize_map(HexMap(), QStringLiteral("g\\")),
                 QByteArray("QOR_3\r\n0\r\n0\r\ng\\\r\n"));
    }

    void writerOrdersBlocksColumnByColumn() {
        HexMap map(2, 2);
        map.at(1, 2).level = 11;
        map.at(2, 1).level = 22;
        const QList<QByteArray> text = serialize_map(map, QString()).split('\n');
        // The empty folder still takes its header line, and the last line break leaves one empty
        // piece, hence the + 1. Splitting at the line feed keeps the carriage return on each
        // piece.
        QCOMPARE(text.size(), 4 + 74 * 4 + 1);
        QCOMPARE(text[4 + 74 * 1], QByteArray("11\r")); // column 1, row 2
        QCOMPARE(text[4 + 74 * 2], QByteArray("22\r")); // column 2, row 1
    }

    void roundTripKeepsEveryFieldOfLoadedSets() {
        const HexMap map = busyMap();
        const MapReadResult r = parse(serialize_map(map, QStringLiteral("tiles\\")));
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.file.tileset_folder, QStringLiteral("tiles\\"));
        // Comparing whole maps after clearing only the base zone catches a loss in any other
        // field.
        HexMap expected = map;
        for (int c = 1; c <= 3; ++c)
            for (int r2 = 1; r2 <= 2; ++r2)
                expected.at(c, r2).zone[0] = false; // the base zone is not in the file
        QCOMPARE(r.file.map, expected);
    }

    void roundTripDropsFlagsOfSetsNotLoaded() {
        HexMap map(1, 1);
        map.at(1, 1).zone[3] = true;
        map.at(1, 1).zone[4] = true;
        map.at(1, 1).road(2, 3) = true;
        map.at(1, 1).road(3, 3) = true;
        // The limits for zones and road sets differ by one. Treating them alike would either keep
        // zone 4 or lose road set 2.
        const MapReadResult r = parse(serialize_map(map, QString()), {3, 3, 4, 2});
        QVERIFY(r.ok());
        const hexcell& h = r.file.map.at(1, 1);
        QVERIFY(h.zone[3]);     // zone_count 4: zones 1..3 kept
        QVERIFY(!h.zone[4]);    // a zone equal to zone_count is dropped
        QVERIFY(h.road(2, 3));  // a road set equal to road_count is kept
        QVERIFY(!h.road(3, 3)); // road sets above it are dropped
    }

    // Ground and feature must be below their counts, 10 and 7 here; otherwise ground becomes 0 and
    // feature becomes 255, the value for none. Level has no such check and is only cut to a byte.
    void repairs_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("ground");
        QTest::addColumn<int>("feature");
        QTest::addColumn<int>("wantLevel");
        QTest::addColumn<int>("wantGround");
        QTest::addColumn<int>("wantFeature");
        QTest::newRow("in range") << 103 << 9 << 6 << 103 << 9 << 6;
        QTest::newRow("ground = count") << 100 << 10 << 0 << 100 << 0 << 0;
        QTest::newRow("ground above count") << 100 << 11 << 0 << 100 << 0 << 0;
        QTest::newRow("feature none stays") << 100 << 0 << 255 << 100 << 0 << 255;
        QTest::newRow("feature = count") << 100 << 0 << 7 << 100 << 0 << 255;
        QTest::newRow("feature 300") << 100 << 0 << 300 << 100 << 0 << 255;
        QTest::newRow("negative ground") << 100 << -1 << 0 << 100 << 0 << 0;
        QTest::newRow("level out of range kept") << 20 << 0 << 0 << 20 << 0 << 0;
        // 300 - 256 = 44, and in the next row -1 wraps to 255.
        QTest::newRow("level modulo 256") << 300 << 0 << 0 << 44 << 0 << 0;
        QTest::newRow("level negative") << -1 << 0 << 0 << 255 << 0 << 0;
    }
    void repairs() {
        QFETCH(int, level);
        QFETCH(int, ground);
        QFETCH(int, feature);
        QFETCH(int, wantLevel);
        QFETCH(int, wantGround);
        QFETCH(int, wantFeature);
        const MapReadResult r = parse(header(1, 1) + hexBlock(level, ground, false, feature));
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(int(r.file.map.at(1, 1).level), wantLevel);
        QCOMPARE(int(r.file.map.at(1, 1).ground), wantGround);
        QCOMPARE(int(r.file.map.at(1, 1).feature), wantFeature);
    }

    void oddInputReadByTheRules_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // A level11 of -1 marks rows whose map has no hex 1,1 to look at.
        QTest::addColumn<int>("level11");
        QTest::addColumn<bool>("tag11");

        QTest::newRow("empty map") << header(0, 0) << 0 << 0 << -1 << false;
        // Sizes are cut to a byte too: 300 - 256 = 44. With height 0 the row needs no hex blocks.
        QTest::newRow("width 300 is 44") << header(300, 0) << 44 << 0 << -1 << false;
        // Level, ground, tag and feature take the first 17 bytes, and byte 40 falls inside the
        // fourth flag line. The other three hexes have no lines at all, yet the read succeeds.
        QTest::newRow("cut in a hex block")
            << header(2, 2) + hexBlock(105, 1, true, 2).left(40) << 2 << 2 << 105 << true;
        // Blanks before a number and text after it are ignored, so "  1 columns" is 1. The first
        // line gets no such leniency, as refusedInput shows.
        QTest::newRow("blanks and text around numbers")
            << QByteArray(
                   "QOR_3\r\n  1 columns\r\n\t1\r\nfolder\r\n 101 up\r\n0\r\nTRUE\r\n255\r\n")
            << 1 << 1 << 101 << true;
        QTest::newRow("LF line ends") << QByteArray(hexBlock(102, 0, true, 255))
                                             .replace("\r\n", "\n")
                                             .prepend("QOR_3\n1\n1\nfolder\n")
                                      << 1 << 1 << 102 << true;
        // Any other spelling reads as false and is not an error.
        QTest::newRow("tag only exactly TRUE")
            << header(1, 1) + QByteArray("100\r\n0\r\ntrue\r\n255\r\n") << 1 << 1 << 100 << false;
        // The missing height reads as 0 while the width of 3 stays.
        QTest::newRow("header only") << QByteArray("QOR_3\r\n3\r\n") << 3 << 0 << -1 << false;
    }
    void oddInputReadByTheRules() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, level11);
        QFETCH(bool, tag11);
        const MapReadResult r = parse(bytes);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(int(r.file.map.map_width()), width);
        QCOMPARE(int(r.file.map.map_height()), height);
        if (level11 >= 0) {
            QCOMPARE(int(r.file.map.at(1, 1).level), level11);
            QCOMPARE(r.file.map.at(1, 1).level_tag, tag11);
        }
    }

    void fileEndingEarlyReadsZeroAndFalse() {
        // Two hexes are declared but only one block follows: ground 3, zone 2 on, and road set 1
        // on side 4.
        const MapReadResult r = parse(header(2, 1) + hexBlock(105, 3, true, 4, 2, 1, 4));
        QVERIFY(r.ok());
        const hexcell& first = r.file.map.at(1, 1);
        QCOMPARE(first.ground, 3);
        QVERIFY(first.zone[2]);
        QVERIFY(first.road(1, 4));
        const hexcell& missing = r.file.map.at(2, 1);
        QCOMPARE(missing.level, 0);
        QCOMPARE(missing.ground, 0);
        QCOMPARE(missing.feature, 0); // a missing number is 0, which is a loaded feature
        QVERIFY(!missing.level_tag);
    }

    void widthOf300ReadsTheFirst44Columns() {
        QByteArray bytes = header(300, 1);
        // Each level equals its column number, so a shift in reading would show in the level of
        // column 44. The 45th block lies beyond the reduced width and must be left over without an
        // error.
        for (int c = 1; c <= 45; ++c)
            bytes += hexBlock(c, 0, false, 255);
        const MapReadResult r = parse(bytes);
        QVERIFY(r.ok());
        QCOMPARE(r.file.map.map_width(), 44);
        QCOMPARE(r.file.map.at(44, 1).level, 44);
    }

    // There are two kinds of refusal. A first line other than exactly QOR_3 gives NotAMap; text
    // where a number belongs gives Failed with the line, counted from 1. A line that is missing
    // altogether is no error and reads as 0.
    void refusedInput_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const int notAMap = int(MapReadResult::Status::NotAMap);
        const int failed = int(MapReadResult::Status::Failed);
        const QString invalid = QStringLiteral("This is not a valid QOR Map file.");
        QTest::newRow("empty file") << QByteArray() << notAMap << invalid;
        QTest::newRow("lower case magic")
            << QByteArray("qor_3\r\n1\r\n1\r\n") << notAMap << invalid;
        QTest::newRow("trailing blank") << QByteArray("QOR_3 \r\n1\r\n1\r\n") << notAMap << invalid;
        QTest::newRow("leading blank") << QByteArray(" QOR_3\r\n") << notAMap << invalid;
        QTest::newRow("older version") << QByteArray("QOR_2\r\n") << notAMap << invalid;
        // The explicit size of 18 is needed because the bytes contain zeros; without it the array
        // would end at the first one, after 8 bytes.
        QTest::newRow("binary garbage")
            << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18) << notAMap << invalid;
        QTest::newRow("letters in width")
            << QByteArray("QOR_3\r\nwide\r\n1\r\n") << failed
            << QStringLiteral("test.qor: line 2 does not hold a number.");
        QTest::newRow("letters in a ground line")
            << header(1, 1) + QByteArray("100\r\ngrass\r\n") << failed
            << QStringLiteral("test.qor: line 6 does not hold a number.");
        QTest::newRow("sign without digits")
            << header(1, 1) + QByteArray("-\r\n") << failed
            << QStringLiteral("test.qor: line 5 does not hold a number.");
    }
    void refusedInput() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(QString, message);
        const MapReadResult r = parse(bytes);
        QVERIFY(!r.ok());
        QCOMPARE(int(r.status), status);
        // Only the start is compared, since the text for NotAMap does not itself hold the file
        // name that the next check asks for.
        QVERIFY2(r.error.startsWith(message), qPrintable(r.error));
        QVERIFY(r.error.contains(QStringLiteral("test.qor")));
    }

    void readFileRefusesWhatIsNoMapFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString missing = dir.filePath(QStringLiteral("missing.qor"));
        MapReadResult r = read_map_file(missing, kCounts);
        QVERIFY(!r.ok());
        QVERIFY(r.error.contains(missing));

        // A folder exists and can be named, but holds no bytes to parse, so it must fail with its
        // own path in the message.
        r = read_map_file(dir.path(), kCounts);
        QVERIFY(!r.ok());
        QVERIFY(r.error.contains(dir.path()));

        // A sparse file far over the size limit is refused before it is read.
        const QString huge = dir.filePath(QStringLiteral("huge.qor"));
        {
            QFile f(huge);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The LL keeps the product out of int, where 2^31 would overflow.
            QVERIFY(f.resize(2LL * 1024 * 1024 * 1024));
        }
        r = read_map_file(huge, kCounts);
        QVERIFY(!r.ok());
        QVERIFY(r.error.contains(QStringLiteral("too large")));
    }

    void readFileReadsWhatWasWritten() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("m.qor"));
        // An empty optional means the save succeeded; otherwise it holds the message.
        QCOMPARE(write_map_file(path, busyMap(), QStringLiteral("f\\")), std::nullopt);
        const MapReadResult r = read_map_file(path, kCounts);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.file.map.map_width(), 3);
        QCOMPARE(r.file.tileset_folder, QStringLiteral("f\\"));
    }

    void failedSaveKeepsTheOldFile() {
        // Root may write into a folder whatever its mode, so the save below would succeed.
        if (geteuid() == 0)
            QSKIP("permissions do not hold back root");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keep.qor"));
        const QByteArray old = serialize_map(busyMap(), QStringLiteral("old\\"));
        QVERIFY(writeFile(path, old));
        // Without write permission on the folder no new file can be made in it or renamed over the
        // old one. The old file itself stays writable, so a save that overwrote it in place would
        // succeed and fail this test.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0500) == 0);
        // The folder's mode is restored right after this call and before any check, because a
        // failing QVERIFY returns at once and the temporary folder could then not be emptied.
        const auto error = write_map_file(path, HexMap(1, 1), QStringLiteral("new\\"));
        ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
        QVERIFY(error.has_value());
        QVERIFY(error->contains(path));
        QCOMPARE(readFile(path), old);
    }

    void saveIntoVanishedFolderFails() {
        QTemporaryDir dir;
        // Neither gone nor gone/sub exists, so there is no folder to hold the file.
        const QString path = dir.filePath(QStringLiteral("gone/sub/m.qor"));
        const auto error = write_map_file(path, HexMap(1, 1), QString());
        QVERIFY(error.has_value());
        QVERIFY(error->contains(path));
        QVERIFY(!QFile::exists(path));
    }

    void saveReplacesAnExistingFileWhole() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("m.qor"));
        // The old file is far longer than the new one, which takes little more than 500 bytes, so
        // any old bytes left after the new text would show in the comparison.
        QVERIFY(writeFile(path, QByteArray(100000, 'x')));
        QCOMPARE(write_map_file(path, HexMap(1, 1), QStringLiteral("g\\")), std::nullopt);
        QCOMPARE(readFile(path), serialize_map(HexMap(1, 1), QStringLiteral("g\\")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary left
    }
};

// The moc file is included below because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_GUILESS_MAIN(TestMapFile)
#include "test_mapfile.moc"
