// SPDX-License-Identifier: MIT
// The line of sight on the command line: "qor --los" answers as the tool does, with its
// exit status for a bad map, tileset, hex or height; hexes named as the map numbers
// them or as column,row; "qor --export --viewshed" writes the shading over the picture
// the plain export writes.
#include "app/hexargument.h"
#include "app/sightoptions.h"
#include "model/mapfile.h"
#include "model/viewshed.h"
#include "support/fileio.h"
#include "support/qorprocess.h"
#include "support/renderfixture.h"
#include "support/tilesetfixture.h"
#include "tileset/loadgraphics.h"
#include "view/mapexport.h"
#include "view/viewshedshading.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace qor::test;
using namespace Qt::StringLiterals;

namespace {

using Run = QorRun;

// Turns a braced list of literals into a QStringList, reading them as UTF-8, to keep the long
// tables of command lines readable.
QStringList L(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

} // namespace

// initTestCase makes one tileset and one map, and the tests that follow only read them. Most tests
// start the real program through runQor and check exit code and text; hexNames calls the parser
// directly, since it needs map sizes that the shared map does not have.
class TestHeadlessSight : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString tileset_; ///< a tiny tileset with a terrain file, with its separator
    QString map_;     ///< a 6 by 5 map of it

private slots:
    void initTestCase();
    void answers_data();
    void answers();
    void hexNames_data();
    void hexNames();
    void terrainWarnings();
    void exportWithViewshed();
    void exportViewshedUsage_data();
    void exportViewshedUsage();
};

// The map: level 0 everywhere; 0303 holds feature 1 (height 1); 0201 feature 2
// (height 2), so the line from 0102 to 0302 along the hexside between 0201 and 0202 is
// blocked only by the strict rule; a wall (hexside 0, height 0.5) on 0504's south side.
void TestHeadlessSight::initTestCase() {
    QVERIFY(dir_.isValid());
    TinyTilesetOptions options;
    // Provides hexside set 0, which the terrain file gives a height and the map uses for its wall.
    options.hexsides = 1;
    QCOMPARE(writeTinyTileset(dir_.filePath(QStringLiteral("tiles")), options), QString());
    // Written after writeTinyTileset because it goes into the folder made there. These heights are
    // what the tops in the expected answers come from.
    QVERIFY(writeFile(dir_.filePath(QStringLiteral("tiles/QORterrain.inf")),
                      "[FEATURE]\r\nFeature 1: height = 1\r\nFeature 2: height = 2\r\n"
                      "[HEXSIDE]\r\nHexside 0: height = 0.5\r\n"));
    tileset_ = dir_.filePath(QStringLiteral("tiles")) + u'/';
    hexcell blank;
    blank.level = kLevelZero;
    blank.feature = kNoFeature;
    blank.zone[0] = true;
    HexMap map(6, 5, blank);
    // Coordinates are column first, then row, counted from 1: (3, 3) is hex 0303 and (2, 1) is hex
    // 0201.
    map.at(3, 3).feature = 1;
    map.at(2, 1).feature = 2;
    // The south side of 0504 is also the north side of 0505, which is why the answer for this wall
    // names both hexes.
    map.hexsides().set({5, 4}, South, 0);
    map_ = dir_.filePath(QStringLiteral("map.qor"));
    // write_map_file returns an error or nothing, so the negation means that the map was written.
    QVERIFY(!write_map_file(map_, map, QString()));
}

void TestHeadlessSight::answers_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); ///< a part of standard error; empty: none at all
    // Leaving err out means that standard error must be empty, so every row that expects a message
    // has to pass a part of it.
    const auto row = [](const char* name, std::initializer_list<const char*> args, int status,
                        const char* out, const char* err = "") {
        QTest::newRow(name) << L(args) << status << QString::fromUtf8(out)
                            << QString::fromUtf8(err);
    };
    row("clear", {"--los", "0301", "0302"}, 0, "clear\n");
    // With no heights given the line runs level at 0.5. Feature 1 stands on level 0 with height 1,
    // so its top at 1.0 is above the line.
    row("blocked", {"--los", "0301", "0305"}, 0,
        "blocked at 0303 (Feature 1, top 1.0 above the line at 0.5)\n");
    // With both ends at 1.5 the line passes over the top at 1.0. One height is a separate argument
    // and the other uses "=", so both forms are covered.
    row("higher eyes see over it",
        {"--los", "0301", "0305", "--eye-height", "1.5", "--target-height=1.5"}, 0, "clear\n");
    // Both ends at 1 put the line at 1.0, exactly the height of the top: touching it counts as
    // blocked.
    row("at the top is blocked",
        {"--los", "0301", "0305", "--eye-height=1", "--target-height", "1"}, 0,
        "blocked at 0303 (Feature 1, top 1.0 level with the line at 1.0)\n");
    row("along a hexside, lenient", {"--los", "0102", "0302"}, 0, "clear\n");
    // The same two hexes as in the row before. Under the strict rule Feature 2 in 0201, beside the
    // line, is enough to block it, with a top of 2.0 over a line at 0.5.
    row("along a hexside, strict", {"--los", "0102", "0302", "--strict"}, 0,
        "blocked at 0201 (beside the line where it runs along a hexside: Feature 2, top 2.0 "
        "above the line at 0.5)\n");
    // The line goes down column 5 from row 3 to row 5 and so crosses the wall between 0504 and
    // 0505. Its top equals the line at 0.5, which blocks. The hexes are written as column,row
    // here.
    row("a wall", {"--los", "5,3", "5,5"}, 0,
        "blocked at 0504/0505 (Hexside 0, top 0.5 level with the line at 0.5)\n");
    row("the same hex", {"--los", "0404", "0404"}, 0, "clear\n");
    // The map has five rows, so row 6 is off it. The message gives the map's size, so the map has
    // been read by then, yet the status is 2 as for other bad arguments.
    row("a hex off the map", {"--los", "0301", "0306"}, 2, "",
        "qor: --los: \"0306\" is no hex of this 6 by 5 map (see --help)");
    row("not a hex", {"--los", "0301", "x"}, 2, "",
        "--los takes a hex as the map numbers it (0304) or as column,row (3,4), not \"x\"");
    row("a height below 0", {"--los", "0301", "0305", "--eye-height", "-1"}, 2, "",
        "--eye-height takes a number of levels from 0 to 100 with at most two decimals, not "
        "\"-1\"");
    row("a height past 100", {"--los", "0301", "0305", "--target-height", "100.5"}, 2, "",
        "--target-height takes a number of levels");
    row("one hex only", {"--los", "0301"}, 2, "",
        "--los needs two hexes, the observer's and the target's");
    // answers() knows this row by its name and leaves the map out for it, so renaming the row
    // means changing the name there too.
    row("no map", {"--los", "0301", "0305"}, 2, "", "no map file given");
    row("an option of the export", {"--los", "0301", "0305", "--cannot-see"}, 2, "",
        "unknown option --cannot-see");
    // A file that cannot be loaded gives status 1, as opposed to 2 for a wrong command line.
    row("a map that is not there", {"--los", "0301", "0305", "/nonexistent/map.qor"}, 1, "",
        "/nonexistent/map.qor");
}

void TestHeadlessSight::answers() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    args << QStringLiteral("--tileset") << tileset_;
    // A row that names its own map must not get a second one. The tileset added just before ends
    // in a slash, so it cannot match the ending ".qor".
    const bool names_map =
        std::any_of(args.begin(), args.end(), [](const QString& a) { return a.endsWith(u".qor"); });
    if (!names_map && QString::fromLatin1(QTest::currentDataTag()) != u"no map")
        args << map_;
    const Run run = runQor(args);
    QCOMPARE(run.exit_code, status);
    QCOMPARE(run.out, out);
    // An empty expectation is a check in itself: nothing at all may appear on standard error.
    // Otherwise the row's text only has to occur somewhere in it.
    if (err.isEmpty())
        QCOMPARE(run.err, QString());
    else
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
}

void TestHeadlessSight::hexNames_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("col"); ///< 0: an error
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("error");
    QTest::newRow("four digits") << u"0304"_qs << 15 << 17 << 3 << 4 << QString();
    QTest::newRow("column,row") << u"3,4"_qs << 15 << 17 << 3 << 4 << QString();
    QTest::newRow("six digits") << u"100120"_qs << 255 << 255 << 100 << 120 << QString();
    // Five digits can be split two ways: 10 and 120, or 101 and 20. With 20 columns and 200 rows
    // only the first lies on the map, so it is taken.
    QTest::newRow("five digits, the row long")
        << u"10120"_qs << 20 << 200 << 10 << 120 << QString();
    // With 200 columns and 30 rows row 120 does not exist, so the same text now means column 101,
    // row 20.
    QTest::newRow("five digits, the column long")
        << u"10120"_qs << 200 << 30 << 101 << 20 << QString();
    // Both splits fit a map of 255 by 255, so the parser must report the two readings instead of
    // picking one.
    QTest::newRow("five digits, both on the map")
        << u"10120"_qs << 255 << 255 << 0 << 0
        << QStringLiteral("--los: \"10120\" names two hexes of this map, 10,120 and 101,20; "
                          "write column,row");
    // Splits into 01 and 012 or into 010 and 12. Each would be on the map, but a three-digit part
    // is accepted only for a number that needs three digits, so neither reading counts.
    QTest::newRow("a short part written long")
        << u"01012"_qs << 255 << 255 << 0 << 0
        << QStringLiteral("--los: \"01012\" is no hex of this 255 by 255 map");
    QTest::newRow("off the map") << u"1605"_qs << 15 << 17 << 0 << 0
                                 << QStringLiteral(
                                        "--los: \"1605\" is no hex of this 15 by 17 map");
    // Columns and rows start at 1. That is also why a column of 0 can mark the error rows of this
    // table.
    QTest::newRow("row 0") << u"0,3"_qs << 15 << 17 << 0 << 0
                           << QStringLiteral("--los: \"0,3\" is no hex of this 15 by 17 map");
    QTest::newRow("three digits") << u"304"_qs << 15 << 17 << 0 << 0
                                  << QStringLiteral("--los takes a hex as the map numbers it "
                                                    "(0304) or as column,row (3,4), not \"304\"");
}

void TestHeadlessSight::hexNames() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, error);
    HexCoord hex;
    const std::optional<QString> result =
        parse_hex_text(text, width, height, QStringLiteral("--los"), hex);
    // The parser returns nullopt on success, which value_or turns into the empty text that the
    // good rows expect.
    QCOMPARE(result.value_or(QString()), error);
    // Error rows carry column 0, and for them the content of hex is left unchecked.
    if (col != 0)
        QCOMPARE(hex, HexCoord(col, row));
}

// Lines of the terrain file the tileset cannot take are warnings; the answer still comes.
void TestHeadlessSight::terrainWarnings() {
    // Uses a folder of its own, so the faulty terrain line does not reach the tileset shared by
    // the other tests; the shared map is read with this tileset.
    QTemporaryDir dir;
    TinyTilesetOptions options;
    QCOMPARE(writeTinyTileset(dir.path(), options), QString());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("QORterrain.inf")),
                      "[FEATURE]\nFeature 1: height = 1\nFeature 99: height = 1\n"));
    const Run run = runQor({QStringLiteral("--los"), QStringLiteral("0301"), QStringLiteral("0305"),
                            QStringLiteral("--tileset"), dir.path(), map_});
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(run.out,
             QStringLiteral("blocked at 0303 (Feature 1, top 1.0 above the line at 0.5)\n"));
    // dir.path() has no trailing separator, but the message shows the folder with one, hence the
    // "/" at the start of the text that follows it.
    QVERIFY2(
        run.err.contains(
            QStringLiteral("warning: ") + dir.path() +
            QStringLiteral("/: QORterrain.inf line 3: no feature set is named \"Feature 99\"")),
        qPrintable(run.err));
}

// The picture with --viewshed is the plain export's with the shading painted over it as
// the view paints it; without --viewshed it is the plain export.
void TestHeadlessSight::exportWithViewshed() {
    const QString shaded = dir_.filePath(QStringLiteral("shaded.png"));
    const QString plain = dir_.filePath(QStringLiteral("plain.png"));
    Run run = runQor({QStringLiteral("--export"), shaded, QStringLiteral("--viewshed"),
                      QStringLiteral("0301"), QStringLiteral("--cannot-see"),
                      QStringLiteral("--eye-height"), QStringLiteral("0.75"),
                      QStringLiteral("--tileset"), tileset_, map_});
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(run.err, QString());
    run = runQor({QStringLiteral("--export"), plain, QStringLiteral("--tileset"), tileset_, map_});
    QCOMPARE(run.exit_code, 0);

    SceneFixture s;
    QVERIFY(!Loadgraphics(tileset_, s.tiles));
    const MapReadResult read = read_map_file(map_, MapSetCounts::of(s.tiles));
    QVERIFY(read.ok());
    SightOptions options;
    // Heights are held here in hundredths of a level: 75 is the 0.75 given on the command line,
    // which fits the limit of two decimals.
    options.eye_height = 75;
    // The observer {3, 1} is the hex 0301 named in the command.
    const Viewshed shed =
        compute_viewshed(SightTerrain(read.file.map, s.tiles), {3, 1}, options, true);
    // At least one hex must be out of sight, or there would be nothing for --cannot-see to shade.
    QVERIFY(shed.count(Viewshed::kUnseen) > 0);
    // Starts from the picture the program itself exported, so that any difference found below lies
    // in the shading alone.
    QImage expected = QImage(plain).convertToFormat(QImage::Format_RGB32);
    {
        // The inner block ends the painter before the picture is compared; an image should not be
        // used elsewhere while a painter is still active on it.
        QPainter painter(&expected);
        paint_viewshed(painter, shed, QRectF(expected.rect()));
    }
    const QImage got = QImage(shaded).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(got.size(), expected.size());
    QVERIFY(got == expected);
    // Shows that the shading altered the picture, so a --viewshed that did nothing could not pass.
    QVERIFY(got != QImage(plain).convertToFormat(QImage::Format_RGB32));
}

void TestHeadlessSight::exportViewshedUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");
    QTest::newRow("heights without the viewshed")
        << L({"--export", "x.png", "--eye-height", "2"}) << u"--eye-height goes with --viewshed"_qs;
    QTest::newRow("a viewshed in a PDF") << L({"--export", "x.pdf", "--viewshed", "0101"})
                                         << u"--viewshed applies to a picture only, not a PDF"_qs;
    // Columns go up to 6 and rows up to 5, so 0909 is outside on both counts.
    QTest::newRow("a hex off the map") << L({"--export", "x.png", "--viewshed", "0909"})
                                       << u"--viewshed: \"0909\" is no hex of this 6 by 5 map"_qs;
    QTest::newRow("a bad height") << L({"--export", "x.png", "--viewshed", "0101",
                                        "--target-height", "tall"})
                                  << u"--target-height takes a number of levels from 0 to 100"_qs;
}

void TestHeadlessSight::exportViewshedUsage() {
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    // The table gives bare names starting with "x."; here they are moved into the temporary
    // folder, so that a wrongly written file would not land in the working directory.
    for (QString& a : args)
        if (a.startsWith(u"x."))
            a = dir_.filePath(a);
    // The tileset and map are appended to the row's arguments, so the error has to come from the
    // options under test and not from a missing map.
    const Run run = runQor(args << QStringLiteral("--tileset") << tileset_ << map_);
    QCOMPARE(run.exit_code, 2);
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("x.png"))));
}

QTEST_MAIN(TestHeadlessSight)
#include "test_headless_sight.moc"
