// SPDX-License-Identifier: MIT
// qor --trace: a map made from a scanned board by the real executable, without a window.
#include "model/hexcell.h"
#include "model/hexgeometry.h"
#include "model/mapfile.h"
#include "model/underlayfile.h"
#include "support/qorprocess.h"
#include "support/syntheticscan.h"
#include "tileset/loadgraphics.h"
#include "view/mapcompose.h"
#include "view/mapscene.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace qor;
using namespace qor::test;

namespace {

using Run = QorRun;

// The command lines and expected output below repeat this size as text ("10x8", "80 of 80 hexes"),
// so a change here has to be made there as well.
constexpr int kWidth = 10;
constexpr int kHeight = 8;

/// "--align CCRR=X,Y" for hex `hex` clicked on the scan, as whole image pixels.
QStringList align(const ScanShape& shape, HexCoord hex, quint32 seed) {
    // The seed gives each click its own variation. The hex is written as two zero-padded digits
    // for the column and two for the row, so column 10, row 1 becomes "1001" and column 1, row 8
    // becomes "0108". floor() gives the pixel the point lies in, as the option takes whole
    // numbers.
    const QPointF at = clickedCentre(shape, hex, 1.5, seed);
    return {QStringLiteral("--align"), QStringLiteral("%1%2=%3,%4")
                                           .arg(hex.col, 2, 10, QChar(u'0'))
                                           .arg(hex.row, 2, 10, QChar(u'0'))
                                           .arg(int(std::floor(at.x())))
                                           .arg(int(std::floor(at.y())))};
}

} // namespace

// Runs the real program on a scan whose right answer is known. initTestCase() draws a map,
// distorts the picture into scan.png and works out the --align options; the tests then only read
// those members and pass them to qor. Each test writes to its own output name in the temporary
// directory, so a file found there comes from that test's runs.
class TestHeadlessTrace : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Has to be loaded before map_ is made and drawn, and gives the set counts with which the
    // written maps are read back.
    Tileset tiles_;
    // The map behind the scan, and so the answer the traced grounds and features are compared
    // with.
    HexMap map_;
    // How the scan is distorted. The picture, the clicked points and the check of the fitted
    // transform all use it, so it must not change after initTestCase().
    ScanShape shape_;
    QStringList points_; ///< four --align options at the corner hexes

    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    // Qt Test calls this once before the other slots, and runs none of them if a check in here
    // does not hold.
    void initTestCase() {
        // An empty optional means that the tileset was loaded.
        QCOMPARE(Loadgraphics(QStringLiteral(QOR_DEFAULT_TILESET_DIR), tiles_), std::nullopt);
        map_ = scanMap(kWidth, kHeight, tiles_, 15, 4);
        // Scale, rotation, shear and offset are all set, so a trace that ignored one of them would
        // miss the hexes. They must be set before syntheticScan() and align() read them.
        shape_.scale = 1.3;
        shape_.rotation = -3;
        shape_.shear = 0.015;
        shape_.offset = QPointF(110, 80);
        QImage picture;
        compose_map(picture, MapScene{map_, tiles_, MapLook{}},
                    QRect(QPoint(0, 0), export_size(kWidth, kHeight)));
        QVERIFY(syntheticScan(picture, shape_).save(path(u"scan.png"_qs)));
        quint32 seed = 1;
        // The order matters: traces() expects the top right corner as the second point, and
        // failures_data() takes the first two points from the front of the list.
        for (const HexCoord hex :
             {HexCoord{1, 1}, HexCoord{kWidth, 1}, HexCoord{1, kHeight}, HexCoord{kWidth, kHeight}})
            points_ << align(shape_, hex, seed++);
        // The name promises a picture and the content is plain text, so that reading it gets past
        // opening the file and stops at decoding. The file is closed when this function returns,
        // before a test uses it.
        QFile text(path(u"notes.png"_qs));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture\n");
    }

    void traces() {
        const QString out = path(u"traced.qor"_qs);
        const Run run =
            runQor(QStringList{u"--trace"_qs, path(u"scan.png"_qs), u"--size"_qs, u"10x8"_qs,
                               u"--tileset"_qs, QStringLiteral(QOR_DEFAULT_TILESET_DIR)} +
                   points_ + QStringList{out});
        QCOMPARE(run.exit_code, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        // Without trimmed() the closing newline would give an empty third entry.
        const QStringList lines = run.out.trimmed().split(u'\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(u"fit: affine from 4 points, off by "_qs),
                 qPrintable(lines[0]));
        QVERIFY2(lines[0].contains(u"refined by the hex edges"_qs), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(u"grounds: 80 of 80 hexes filled, 0 left alone"_qs),
                 qPrintable(lines[1]));

        // A new map of that size, blank but for the grounds, which are the scanned map's
        // on at least 95 % of the hexes.
        const MapReadResult read = read_map_file(out, MapSetCounts::of(tiles_));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(int(read.file.map.map_width()), kWidth);
        QCOMPARE(int(read.file.map.map_height()), kHeight);
        // Each comparison adds 1 or 0, so this counts the hexes whose ground was recognised.
        int same = 0;
        for (int c = 1; c <= kWidth; ++c) {
            for (int r = 1; r <= kHeight; ++r) {
                const hexcell& h = read.file.map.at(c, r);
                same += h.ground == map_.at(c, r).ground;
                // --features was not given, so no feature may be set, whatever the scanned map
                // shows there.
                QCOMPARE(int(h.feature), int(kNoFeature));
                QCOMPARE(int(h.level), int(kLevelZero));
            }
        }
        // Whole-number arithmetic: 95 * 80 is 7600, so at least 76 of the 80 hexes must agree and
        // four may differ.
        QVERIFY2(same * 100 >= 95 * kWidth * kHeight, qPrintable(QString::number(same)));

        // Beside it, the underlay that shows the scan under the map in the editor.
        const UnderlayReadResult side = read_underlay_file(underlay_file_for(out));
        QVERIFY2(side.underlay, qPrintable(side.error));
        QCOMPARE(side.underlay->image_path, path(u"scan.png"_qs));
        QCOMPARE(side.underlay->points.size(), std::size_t(4));
        // The points are kept in the order of the command line, where the second was the top right
        // corner.
        QCOMPARE(side.underlay->points[1].hex, (HexCoord{kWidth, 1}));
        // A round trip through a hex that was not one of the clicked points: shape_ takes its
        // centre to the scan, and the stored transform must bring it back to within one unit. This
        // shows that the fit also holds between the corners.
        const QPointF centre = hex_centre(5, 4);
        const QPointF back = side.underlay->transform.map(shape_.mapToImage().map(centre));
        QVERIFY(std::hypot(back.x() - centre.x(), back.y() - centre.y()) < 1);
    }

    // Also covers what traces() leaves out: --size joined to its value by "=", no --tileset, and a
    // fit made from the points alone.
    void features() {
        const QString out = path(u"features.qor"_qs);
        const Run run =
            runQor(QStringList{u"--trace"_qs, path(u"scan.png"_qs), u"--size=10x8"_qs,
                               u"--features"_qs, u"--tolerance"_qs, u"30"_qs, u"--no-refine"_qs} +
                   points_ + QStringList{out});
        QCOMPARE(run.exit_code, 0);
        QVERIFY2(!run.out.contains(u"refined"_qs), qPrintable(run.out));
        // The leading newline demands that the features have a line of their own after an earlier
        // one.
        QVERIFY2(run.out.contains(u"\nfeatures: "_qs), qPrintable(run.out));
        const MapReadResult read = read_map_file(out, MapSetCounts::of(tiles_));
        QVERIFY(read.ok());
        int same = 0;
        for (int c = 1; c <= kWidth; ++c)
            for (int r = 1; r <= kHeight; ++r)
                same += read.file.map.at(c, r).feature == map_.at(c, r).feature;
        // 90 * 80 is 7200, so at least 72 hexes must have the right feature and eight may differ.
        QVERIFY2(same * 100 >= 90 * kWidth * kHeight, qPrintable(QString::number(same)));
    }

    /// Exit 1 for what cannot be done, with a message and no map left behind.
    void failures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Each point takes two strings, "--align" and its value, so four strings are two points.
        const QStringList two = points_.mid(0, 4);
        QTest::newRow("missing image")
            << (QStringList{u"--trace"_qs, path(u"gone.png"_qs), u"--size"_qs, u"10x8"_qs} + two)
            << "Cannot open the underlay image";
        QTest::newRow("not a picture")
            << (QStringList{u"--trace"_qs, path(u"notes.png"_qs), u"--size"_qs, u"10x8"_qs} + two)
            << "not a picture this editor reads";
        // Going from column 1 to 8 moves down the picture and going from row 1 to 8 moves right.
        // The axes are swapped, which no turning of the sheet can produce, only a mirror image.
        QTest::newRow("points that mirror the scan")
            << QStringList{u"--trace"_qs, path(u"scan.png"_qs), u"--size"_qs,  u"10x8"_qs,
                           u"--align"_qs, u"0101=100,100"_qs,   u"--align"_qs, u"0801=100,600"_qs,
                           u"--align"_qs, u"0108=700,100"_qs}
            << "the points give no fit";
        QTest::newRow("no tileset")
            << (QStringList{u"--trace"_qs, path(u"scan.png"_qs), u"--size"_qs, u"10x8"_qs,
                            u"--tileset"_qs, path(u"none"_qs)} +
                two)
            << "cannot load the tileset";
    }
    void failures() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString out = path(u"failed.qor"_qs);
        const Run run = runQor(arguments + QStringList{out});
        QCOMPARE(run.exit_code, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // One newline means one line of message, with no second complaint after it.
        QCOMPARE(run.err.count(u'\n'), 1);
        // No row of this test succeeds, so the shared output name must stay unused through all of
        // them.
        QVERIFY(!QFile::exists(out));
        QVERIFY(!QFile::exists(underlay_file_for(out)));
    }

    /// Exit 2 for a command line that cannot be read.
    void usage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString scan = path(u"scan.png"_qs);
        // Two well-formed points at opposite corners of a 10 by 8 map. They are added to rows that
        // test something else, so that a lack of points cannot be what is reported.
        const QStringList two = {u"--align"_qs, u"0101=10,10"_qs, u"--align"_qs,
                                 u"1008=500,400"_qs};
        const QString out = path(u"x.qor"_qs);
        const auto row = [&](const char* name, const QStringList& args, const char* message) {
            QTest::newRow(name) << args << QString::fromLatin1(message);
        };
        row("no size", QStringList{u"--trace"_qs, scan} + two + QStringList{out},
            "--size WxH is needed");
        row("one point",
            {u"--trace"_qs, scan, u"--size"_qs, u"10x8"_qs, u"--align"_qs, u"0101=1,1"_qs, out},
            "at least two --align points");
        row("size 0",
            QStringList{u"--trace"_qs, scan, u"--size"_qs, u"0x8"_qs} + two + QStringList{out},
            "--size takes WxH");
        row("size 300",
            QStringList{u"--trace"_qs, scan, u"--size"_qs, u"300x8"_qs} + two + QStringList{out},
            "--size takes WxH");
        // Column 11 and row 9 are each one past the edge of the map.
        row("hex off the map",
            {u"--trace"_qs, scan, u"--size"_qs, u"10x8"_qs, u"--align"_qs, u"0101=1,1"_qs,
             u"--align"_qs, u"1109=5,5"_qs, out},
            "\"1109\" is no hex of this 10 by 8 map");
        row("point without pixel",
            QStringList{u"--trace"_qs, scan, u"--size"_qs, u"10x8"_qs, u"--align"_qs, u"0101"_qs} +
                two + QStringList{out},
            "--align takes CCRR=X,Y");
        row("negative pixel",
            QStringList{u"--trace"_qs, scan, u"--size"_qs, u"10x8"_qs, u"--align"_qs,
                        u"0101=-3,4"_qs} +
                two + QStringList{out},
            "--align takes CCRR=X,Y");
        row("no map", QStringList{u"--trace"_qs, scan, u"--size"_qs, u"10x8"_qs} + two,
            "no map file to write");
        row("not a map",
            QStringList{u"--trace"_qs, scan, u"--size"_qs, u"10x8"_qs} + two +
                QStringList{path(u"x.png"_qs)},
            "the trace writes a map");
        row("tolerance 0",
            QStringList{u"--trace"_qs, scan, u"--size"_qs, u"10x8"_qs, u"--tolerance"_qs, u"0"_qs} +
                two + QStringList{out},
            "--tolerance takes a number from 1 to 100");
        // --size is missing here too, so this row also fixes which complaint comes first: the
        // unknown option.
        row("unknown option",
            QStringList{u"--trace"_qs, scan, u"--grid"_qs} + two + QStringList{out},
            "unknown option --grid");
        // Nothing follows --trace, so there is no word to take as its value.
        row("no image", QStringList{u"--trace"_qs}, "--trace needs a value");
    }
    void usage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run run = runQor(arguments);
        QCOMPARE(run.exit_code, 2);
        // Every usage error has the same frame: the program's name in front and the pointer to
        // --help at the end.
        QVERIFY2(run.err.startsWith(u"qor: "_qs) && run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.err.trimmed().endsWith(u"(see --help)"_qs));
        QVERIFY(!QFile::exists(path(u"x.qor"_qs)));
    }

    void help() {
        // --help directly after --trace must ask for help and not be taken as the name of the
        // image.
        const Run run = runQor({u"--trace"_qs, u"--help"_qs});
        QCOMPARE(run.exit_code, 0);
        QVERIFY(run.out.startsWith(u"Usage: qor --trace IMAGE"_qs));
        for (const char* option :
             {"--align", "--size", "--tileset", "--tolerance", "--features", "--no-refine"})
            QVERIFY2(run.out.contains(QString::fromLatin1(option)), option);
    }
};

QTEST_MAIN(TestHeadlessTrace)
#include "test_headless_trace.moc"
