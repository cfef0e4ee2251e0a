// SPDX-License-Identifier: MIT
// What the map reader reports when the map it read differs from its file: a file that
// ends early, sizes past 255, and hexes that name sets the tileset lacks.
#include "model/mapfile.h"
#include "model/maploadwarnings.h"

#include <QTest>

#include <algorithm>

using namespace qor;

namespace {

// Ground numbers 0 to 9 and feature numbers 0 to 6 lie within these counts, so ground 10 and
// feature 7 are the first to be reported. Zone and road sets are numbered from 1 in the file; zone
// set 3 and road set 2 are the highest the rows below treat as known.
const MapSetCounts kCounts{/*ground*/ 10, /*feature*/ 7, /*zone*/ 4, /*road*/ 2};

/// One hex block; `zones` and `roads` list the zone sets and road sets (side 1) set.
QByteArray hexBlock(int ground = 0, int feature = 255, QList<int> zones = {},
                    QList<int> roads = {}) {
    // Four lines come first. With the default arguments they take 5 + 3 + 7 + 5 = 20 bytes, and
    // the rows that cut at a byte offset depend on that.
    QByteArray out = "100\r\n" + QByteArray::number(ground) + "\r\nFALSE\r\n" +
                     QByteArray::number(feature) + "\r\n";
    // Each of the ten sets writes its zone flag and then six road sides, 70 lines in all, so a hex
    // has 74 lines. With nothing set they take 70 * 7 = 490 bytes, which makes 510 for the hex.
    // TRUE is one byte shorter than FALSE, so these offsets hold only for blocks without zones or
    // roads.
    for (int k = 1; k <= 10; ++k) {
        out += zones.contains(k) ? "TRUE\r\n" : "FALSE\r\n";
        for (int s = 1; s <= 6; ++s)
            out += s == 1 && roads.contains(k) ? "TRUE\r\n" : "FALSE\r\n";
    }
    return out;
}

// The sizes come as text, so a row can put in values outside 0 to 255 as they stand. The header is
// four lines, the start of the line sums in the rows below.
QByteArray header(QByteArray w, QByteArray h) {
    return "QOR_3\r\n" + w + "\r\n" + h + "\r\nfolder\\\r\n";
}

QByteArray plainMap(int w, int h) {
    QByteArray out = header(QByteArray::number(w), QByteArray::number(h));
    for (int i = 0; i < w * h; ++i)
        out += hexBlock();
    return out;
}

/// Every field of the warnings on one line, for whole comparisons.
QString summary(const MapLoadWarnings& w) {
    // Each arg call replaces the lowest marker still present, so the order of the calls matters.
    // An exclamation mark after a size shows that its wrapped flag is set, and the end line prints
    // as 0 unless the file was cut.
    return QStringLiteral("cut=%1 end=%2 incomplete=%3/%4 width=%5%6 height=%7%8 "
                          "grounds=%9 features=%10 zones=%11 roads=%12")
        .arg(int(w.cut))
        .arg(w.cut ? w.end_line : 0)
        .arg(w.incomplete_hexes)
        .arg(w.total_hexes)
        .arg(w.file_width)
        .arg(w.width_wrapped ? QStringLiteral("!") : QString())
        .arg(w.file_height)
        .arg(w.height_wrapped ? QStringLiteral("!") : QString())
        .arg(w.dropped_grounds)
        .arg(w.dropped_features)
        .arg(w.dropped_zones)
        .arg(w.dropped_roads);
}

} // namespace

// Three tests feed bytes to parse_map and check the warnings that come back with the map; two fill
// a MapLoadWarnings by hand to pin the wording. Qt Test runs the private slots, and a slot ending
// in _data supplies the rows for the slot named like it.
class TestMapLoadWarnings : public QObject {
    Q_OBJECT

private slots:
    void counted_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        const QByteArray six = plainMap(6, 6);

        QTest::newRow("whole file")
            << six
            << "cut=0 end=0 incomplete=0/36 width=6 height=6 grounds=0 features=0 zones=0 roads=0";
        // Dropping the final CR LF leaves the last FALSE readable, so this is not a cut.
        QTest::newRow("whole file without the last line end")
            << six.chopped(2)
            << "cut=0 end=0 incomplete=0/36 width=6 height=6 grounds=0 features=0 zones=0 roads=0";
        // A header of 22 bytes, then 510 bytes a hex: 2000 bytes hold three whole hexes,
        // the fourth's number lines and 61 of its boolean lines, and the "F" of line
        // 4 + 3 * 74 + 4 + 62 = 292.
        QTest::newRow("cut after 2000 bytes")
            << six.left(2000)
            << "cut=1 end=292 incomplete=33/36 width=6 height=6 grounds=0 features=0 zones=0 "
               "roads=0";
        // 22 + 510 bytes are the header and one whole hex, 4 + 74 = 78 lines. The second hex has
        // no line at all and still counts as incomplete.
        QTest::newRow("cut after a whole hex")
            << plainMap(2, 1).left(22 + 510)
            << "cut=1 end=78 incomplete=1/2 width=2 height=1 grounds=0 features=0 zones=0 roads=0";
        // The 7 bytes taken off are the last FALSE with its line end. Of 4 + 36 * 74 = 2668 lines,
        // 2667 remain, and one missing flag makes its hex incomplete.
        QTest::newRow("only the last line missing")
            << six.chopped(7)
            << "cut=1 end=2667 incomplete=1/36 width=6 height=6 grounds=0 features=0 zones=0 "
               "roads=0";
        // Without a height line the height is reported as 0, so there are no hexes to count
        // although the file is cut.
        QTest::newRow("header cut before the height")
            << QByteArray("QOR_3\r\n3\r\n")
            << "cut=1 end=2 incomplete=0/0 width=3 height=0 grounds=0 features=0 zones=0 roads=0";
        // The total uses the sizes as read: 300 gives 44, -1 gives 255, and 44 * 255 = 11220
        // hexes, none of them in the file.
        QTest::newRow("width 300, height -1")
            << header("300", "-1")
            << "cut=1 end=4 incomplete=11220/11220 width=300! height=-1! grounds=0 features=0 "
               "zones=0 roads=0";
        // Below 0 is out of range too: -255 is read as 1, -1 as 255, -256 as 0.
        QTest::newRow("width -255 reads as 1")
            << header("-255", "1") + hexBlock()
            << "cut=0 end=0 incomplete=0/1 width=-255! height=1 grounds=0 features=0 zones=0 "
               "roads=0";
        QTest::newRow("width -1 reads as 255")
            << header("-1", "1") + hexBlock().repeated(255)
            << "cut=0 end=0 incomplete=0/255 width=-1! height=1 grounds=0 features=0 zones=0 "
               "roads=0";
        QTest::newRow("width -256 is an empty map")
            << header("-256", "3")
            << "cut=0 end=0 incomplete=0/0 width=-256! height=3 grounds=0 features=0 zones=0 "
               "roads=0";
        QTest::newRow("height -255 reads as 1")
            << header("2", "-255") + hexBlock().repeated(2)
            << "cut=0 end=0 incomplete=0/2 width=2 height=-255! grounds=0 features=0 zones=0 "
               "roads=0";
        QTest::newRow("width 255, the largest, is read as it stands")
            << header("255", "1") + hexBlock().repeated(255)
            << "cut=0 end=0 incomplete=0/255 width=255 height=1 grounds=0 features=0 zones=0 "
               "roads=0";
        // 256 is read as 0, so no hexes are expected and the file is not cut, though the width is
        // still flagged.
        QTest::newRow("width 256 is an empty map")
            << header("256", "2")
            << "cut=0 end=0 incomplete=0/0 width=256! height=2 grounds=0 features=0 zones=0 "
               "roads=0";
        // Grounds 10, 300 and -1 make three, and so do features 7, 300 and -2; feature 255 is not
        // counted. The first hex names two missing zone sets and two missing road sets but adds
        // one to each count; set 10 in the last two hexes brings both to 2.
        QTest::newRow("sets the tileset lacks, counted once a hex")
            << header("2", "3") + hexBlock(10, 7, {4, 5}, {3, 4}) + hexBlock(9, 6, {3}, {2}) +
                   hexBlock(300, 255) + hexBlock(-1, 300) + hexBlock(0, -2, {10}) +
                   hexBlock(0, 255, {}, {10})
            << "cut=0 end=0 incomplete=0/6 width=2 height=3 grounds=3 features=3 zones=2 roads=2";
    }
    void counted() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const MapReadResult r = parse_map(bytes, kCounts, QStringLiteral("m.qor"));
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(summary(r.warnings), expected);
        QCOMPARE(r.warnings.any(), !r.warnings.lines().isEmpty());
        // A size read other than it stands has its warning line, naming both values.
        const QStringList lines = r.warnings.lines();
        // Counts matching lines, so a missing line and a doubled one both fail. The low byte gives
        // the value read, as in 300 & 0xFF = 44 and -1 & 0xFF = 255.
        const auto says = [&lines](const char* what, long long value) {
            const QString start =
                QStringLiteral("the %1 %2 ").arg(QLatin1StringView(what)).arg(value);
            const QString end = QStringLiteral(" read as %1").arg(value & 0xFF);
            return std::count_if(lines.begin(), lines.end(), [&](const QString& line) {
                return line.startsWith(start) && line.endsWith(end);
            });
        };
        QCOMPARE(says("width", r.warnings.file_width), r.warnings.width_wrapped ? 1 : 0);
        QCOMPARE(says("height", r.warnings.file_height), r.warnings.height_wrapped ? 1 : 0);
    }

    // "1 of 36 hexes is incomplete", "2 of 36 hexes are incomplete": the verb agrees
    // with the number of incomplete hexes, the noun with the number in all.
    void cutLineAgreesWithTheCount_data() {
        QTest::addColumn<int>("incomplete");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("line");
        QTest::newRow("one of many")
            << 1 << 36 << u"the file ends early, at line 9: 1 of 36 hexes is incomplete"_qs;
        QTest::newRow("two of many")
            << 2 << 36 << u"the file ends early, at line 9: 2 of 36 hexes are incomplete"_qs;
        QTest::newRow("all of many")
            << 36 << 36 << u"the file ends early, at line 9: 36 of 36 hexes are incomplete"_qs;
        QTest::newRow("the only hex")
            << 1 << 1 << u"the file ends early, at line 9: 1 of 1 hex is incomplete"_qs;
        QTest::newRow("no hexes at all") << 0 << 0 << u"the file ends early, at line 9"_qs;
    }
    void cutLineAgreesWithTheCount() {
        QFETCH(int, incomplete);
        QFETCH(int, total);
        QFETCH(QString, line);
        // Only the cut fields are filled in, so the single expected line also shows that the
        // default values add no line of their own.
        MapLoadWarnings w;
        w.cut = true;
        w.end_line = 9;
        w.incomplete_hexes = incomplete;
        w.total_hexes = total;
        QCOMPARE(w.lines(), QStringList{line});
    }

    // The same wording from a file read: a map of 36 hexes missing only its last line.
    void cutFileSaysOneHexIsIncomplete() {
        const MapReadResult r =
            parse_map(plainMap(6, 6).chopped(7), kCounts, QStringLiteral("m.qor"));
        QVERIFY(r.ok());
        QCOMPARE(r.warnings.lines(),
                 QStringList{u"the file ends early, at line 2667: 1 of 36 hexes is incomplete"_qs});
    }

    void linesSayWhatChanged() {
        MapLoadWarnings w;
        QVERIFY(!w.any());
        QVERIFY(w.lines().isEmpty());
        w.cut = true;
        w.end_line = 2000;
        w.incomplete_hexes = 17;
        w.total_hexes = 36;
        w.file_width = 300;
        w.width_wrapped = true;
        w.dropped_grounds = 1;
        w.dropped_features = 2;
        w.dropped_zones = 3;
        w.dropped_roads = 4;
        QVERIFY(w.any());
        // The order is checked too: the cut, the size, then grounds, features, zones and roads. A
        // count of 1 takes the singular wording.
        const QStringList expected{
            QStringLiteral("the file ends early, at line 2000: 17 of 36 hexes are incomplete"),
            QStringLiteral("the width 300 is past 255 and was read as 44"),
            QStringLiteral("1 hex names a ground set this tileset does not have (ground 0 "
                           "is used)"),
            QStringLiteral("2 hexes name a feature set this tileset does not have (left out)"),
            QStringLiteral("3 hexes name zone sets this tileset does not have (left out)"),
            QStringLiteral("4 hexes name road sets this tileset does not have (left out)"),
        };
        QCOMPARE(w.lines(), expected);

        // One message: the file, then every line.
        const QString message = w.message(QStringLiteral("/maps/cut.qor"));
        QVERIFY2(message.startsWith(QStringLiteral("/maps/cut.qor")), qPrintable(message));
        for (const QString& line : expected)
            QVERIFY2(message.contains(line), qPrintable(line));
    }

    void cutFileKeepsWhatItRead() {
        // Reading goes on by the rules: the hexes before the cut are whole, the rest
        // read 0 and false.
        QByteArray bytes = header("2", "1") + hexBlock(5, 3, {2}, {1});
        bytes += hexBlock(6, 4).left(8); // level and ground of the second hex
        const MapReadResult r = parse_map(bytes, kCounts, QStringLiteral("m.qor"));
        QVERIFY(r.ok());
        QCOMPARE(r.file.map.at(1, 1).ground, 5);
        QVERIFY(r.file.map.at(1, 1).zone[2]);
        QCOMPARE(r.file.map.at(2, 1).ground, 6);
        // The block asked for feature 4, but the cut falls before that line, so the field reads 0
        // and not the 255 that hexBlock uses by default.
        QCOMPARE(r.file.map.at(2, 1).feature, 0);
        QCOMPARE(summary(r.warnings), QStringLiteral("cut=1 end=80 incomplete=1/2 width=2 "
                                                     "height=1 grounds=0 features=0 zones=0 "
                                                     "roads=0"));
    }
};

// Runs the tests without creating an application object. The moc output is included below because
// the Q_OBJECT class is defined in a source file, not a header.
QTEST_APPLESS_MAIN(TestMapLoadWarnings)
#include "test_maploadwarnings.moc"
