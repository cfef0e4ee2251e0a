// SPDX-License-Identifier: MIT
#include "app/headlessexport.h"
#include "model/hexgeometry.h"
#include "model/mapfile.h"
#include "support/fileio.h"
#include "support/renderfixture.h"
#include "support/tilesetfixture.h"
#include "tileset/loadgraphics.h"
#include "view/hexgrid.h"
#include "view/mapexport.h"
#include "view/mapscene.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// What one run of the real executable did.
struct Run {
    // Stays -1 when the program could not be started, ran too long or crashed. The tests expect 0,
    // 1 or 2, so such a run cannot pass for a result.
    int exit_code = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the built program with the given arguments and blocks until it ends, then collects its
// exit code and both output channels. Passing an environment replaces the inherited one
// completely, which is how the display variables can be withheld from the program.
Run runQor(const QStringList& arguments,
           const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QOR_EXECUTABLE), arguments);
    Run run;
    // waitForFinished is false both when the program fails to start and when it runs past 60
    // seconds; a crash shows up only in exitStatus. In each case the untouched Run is returned,
    // and the QProcess destructor kills a program that is still running.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exit_code = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

/// The options a command line sets, to build the expected picture in process.
struct Options {
    // The tests fill this struct by position, as in {3, true, true, false}, so the order of the
    // fields matters. Fields left off the end keep their defaults: that example leaves the grid
    // off.
    int water_level = 0;
    bool roads = false;
    bool features = false;
    bool numbers = false;
    bool grid = false;
};

} // namespace

// Qt Test runs the private slots in order of declaration and feeds each test the rows of the slot
// with the same name plus "_data". The tests share one temporary folder, tileset and map, all made
// in initTestCase, and write to file names of their own so that one test's output is not taken for
// another's.
class TestHeadlessExport : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString tileset_; ///< with its trailing separator
    QString map_;

    // Only builds a name inside the temporary folder; nothing is created. The folder and what is
    // in it go away with dir_.
    QString path(const QString& name) const { return dir_.filePath(name); }

    /// The picture the window's Export would write for the map and options.
    QByteArray expectedExport(const Options& o) {
        SceneFixture s;
        // Loadgraphics returns an error when it fails and nullopt when it succeeds, so a true
        // condition here is the failure. Export_Map below is tested the same way.
        if (Loadgraphics(tileset_, s.tiles))
            return {};
        // The map is read against the set counts of the loaded tiles, so the tileset has to be
        // loaded first.
        MapReadResult read = read_map_file(map_, MapSetCounts::of(s.tiles));
        if (!read.ok())
            return {};
        s.hexmap = read.file.map;
        s.look.water_level = o.water_level;
        s.look.underwater_roads = o.roads;
        s.look.underwater_features = o.features;
        s.look.hex_numbering = o.numbers;
        s.look.hex_grid = o.grid;
        // Each call overwrites the same file and reads it back before returning, so two results
        // can be compared in one expression.
        const QString file = path(QStringLiteral("expected.bmp"));
        if (Export_Map(s, file))
            return {};
        return readFile(file);
    }

private slots:
    // Runs once before the tests. If a check in it fails, Qt Test runs none of them, so they can
    // rely on the tileset and map being there.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // The slash is added here because filePath does not supply one;
        // tilesetWithOrWithoutTrailingSeparator cuts exactly this character off again.
        tileset_ = dir_.filePath(QStringLiteral("tiles")) + u'/';
        TinyTilesetOptions options = TinyTilesetOptions::withZones(3);
        QCOMPARE(writeTinyTileset(tileset_, options), QString());
        // Loaded only to give busyMap the tiles it builds the map from; the tests load their own
        // copy from the folder.
        Tileset tiles;
        QCOMPARE(Loadgraphics(tileset_, tiles), std::nullopt);
        // A busy map whose folder line names some other tileset: it must not be used.
        map_ = path(QStringLiteral("busy.qor"));
        QCOMPARE(write_map_file(map_, busyMap(7, 6, tiles, 3), QStringLiteral("nowhere\\")),
                 std::nullopt);
    }

    void recognisesTheExportOption_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("headless");
        QTest::newRow("--export OUT")
            << QStringList{u"--export"_qs, u"a.bmp"_qs, u"m.qor"_qs} << true;
        // Here the option comes after the map, so looking at the first argument alone would not be
        // enough to recognise it.
        QTest::newRow("--export=OUT") << QStringList{u"m.qor"_qs, u"--export=a.bmp"_qs} << true;
        QTest::newRow("a map only") << QStringList{u"m.qor"_qs} << false;
        QTest::newRow("window options") << QStringList{u"--tileset"_qs, u"dir"_qs} << false;
        // The name begins with "--export" but goes on with neither an end nor "=", so a plain
        // prefix match would wrongly answer true.
        QTest::newRow("a file named like it") << QStringList{u"--exported.qor"_qs} << false;
    }
    void recognisesTheExportOption() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, headless);
        QCOMPARE(is_headless_export(arguments), headless);
    }

    // In process: each option changes the picture just as the window's option does.
    void optionsGiveTheWindowsPicture_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("waterLevel");
        QTest::addColumn<bool>("roads");
        QTest::addColumn<bool>("features");
        QTest::addColumn<bool>("numbers");
        QTest::newRow("defaults") << QStringList{} << 0 << false << false << false;
        QTest::newRow("--water-level 3")
            << QStringList{u"--water-level"_qs, u"3"_qs} << 3 << false << false << false;
        // As a separate argument "-5" begins with a dash like an option, yet it must be taken as
        // the value of --water-level. The next row gives the same level in the "=" form.
        QTest::newRow("--water-level -5")
            << QStringList{u"--water-level"_qs, u"-5"_qs} << -5 << false << false << false;
        QTest::newRow("--water-level=-5")
            << QStringList{u"--water-level=-5"_qs} << -5 << false << false << false;
        // 50 must still be accepted; usageErrors has 51 and -51 refused.
        QTest::newRow("--water-level=50")
            << QStringList{u"--water-level=50"_qs} << 50 << false << false << false;
        QTest::newRow("underwater roads and features")
            << QStringList{u"--water-level=2"_qs, u"--underwater-roads"_qs,
                           u"--underwater-features"_qs}
            << 2 << true << true << false;
        QTest::newRow("--hex-numbers")
            << QStringList{u"--hex-numbers"_qs} << 0 << false << false << true;
    }
    void optionsGiveTheWindowsPicture() {
        QFETCH(QStringList, options);
        QFETCH(int, waterLevel);
        QFETCH(bool, roads);
        QFETCH(bool, features);
        QFETCH(bool, numbers);
        const QString out = path(QStringLiteral("out.bmp"));
        // Every row writes to out.bmp. Without the removal, a run that wrote nothing could be
        // compared against the picture of an earlier row.
        QFile::remove(out);
        const QStringList arguments = QStringList{u"--export"_qs, out, u"--tileset"_qs, tileset_} +
                                      options + QStringList{map_};
        QCOMPARE(run_headless_export(arguments), 0);
        // The four values land in Options in the order of its fields; the grid is not named and so
        // stays off.
        const QByteArray expected = expectedExport({waterLevel, roads, features, numbers});
        // Rules out a failed reference export before its bytes are compared with the output.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(readFile(out), expected);
    }

    // The options change the picture: the table above is not comparing like with like.
    void optionsMatter() {
        QVERIFY(expectedExport({}) != expectedExport({3, false, false, false}));
        QVERIFY(expectedExport({}) != expectedExport({0, false, false, true}));
        // Both sides use water level 3, so the difference can come only from the underwater roads
        // and features and not from the water itself.
        QVERIFY(expectedExport({3, false, false, false}) != expectedExport({3, true, true, false}));
    }

    // --grid darkens exactly the grid's pixels; without it the picture is the plain one,
    // hex by hex, as before there was a grid.
    void gridOptionDrawsTheGridOnly() {
        // Makes two exports that differ only in --grid, then rebuilds both pictures in memory. The
        // file with the grid must equal the plain picture with draw_hex_grid_pixels applied, which
        // shows that nothing but the grid changed.
        const QString plain_file = path(QStringLiteral("plain.bmp"));
        const QString grid_file = path(QStringLiteral("grid.bmp"));
        QCOMPARE(run_headless_export({u"--export"_qs, plain_file, u"--tileset"_qs, tileset_,
                                      u"--hex-numbers"_qs, map_}),
                 0);
        QCOMPARE(run_headless_export({u"--export"_qs, grid_file, u"--grid"_qs, u"--tileset"_qs,
                                      tileset_, u"--hex-numbers"_qs, map_}),
                 0);
        QCOMPARE(readFile(grid_file), expectedExport({0, false, false, true, true}));

        SceneFixture s;
        QCOMPARE(Loadgraphics(tileset_, s.tiles), std::nullopt);
        MapReadResult read = read_map_file(map_, MapSetCounts::of(s.tiles));
        QVERIFY(read.ok());
        s.hexmap = read.file.map;
        // Both command lines pass --hex-numbers, so the scene has to number its hexes as well or
        // the plain pictures would differ.
        s.look.hex_numbering = true;
        const QImage plain = composeWholeMap(s);
        // QImage equality also compares the pixel format, so the loaded file is converted to
        // RGB32, the format that the composed picture is compared in.
        QCOMPARE(QImage(plain_file).convertToFormat(QImage::Format_RGB32), plain);
        QImage gridded = plain;
        draw_hex_grid_pixels(gridded, {0, 0}, s);
        // Guards the comparison below: if the grid drew nothing, gridded would equal plain and an
        // export that ignored --grid would pass.
        QVERIFY(differingPixels(gridded, plain) > 1000);
        QCOMPARE(QImage(grid_file).convertToFormat(QImage::Format_RGB32), gridded);
    }

    void tilesetWithOrWithoutTrailingSeparator() {
        const QString out = path(QStringLiteral("sep.bmp"));
        QString bare = tileset_;
        // Takes the final slash off the tileset path; the folder must load all the same.
        bare.chop(1);
        QCOMPARE(run_headless_export({u"--export"_qs, out, u"--tileset"_qs, bare, map_}), 0);
        QCOMPARE(readFile(out), expectedExport({}));
        // The second export goes to the same name, so the first picture must be gone for its own
        // output to be proved. That run also covers the "=" form of both options.
        QFile::remove(out);
        QCOMPARE(run_headless_export({u"--export="_qs + out, u"--tileset="_qs + tileset_, map_}),
                 0);
        QCOMPARE(readFile(out), expectedExport({}));
    }

    // Usage errors: exit 2, one line on standard error, nothing on standard output, no file.
    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        // usageErrors builds the same path again to check that the file is absent, so the two
        // names must stay equal. No row passes --tileset: exit 2 has to come from the arguments,
        // whether or not the default tileset could be loaded.
        const QString out = path(QStringLiteral("usage.bmp"));
        QTest::newRow("water level 51")
            << QStringList{u"--export"_qs, out, u"--water-level"_qs, u"51"_qs, map_};
        QTest::newRow("water level -51")
            << QStringList{u"--export"_qs, out, u"--water-level=-51"_qs, map_};
        QTest::newRow("water level not a number")
            << QStringList{u"--export"_qs, out, u"--water-level=abc"_qs, map_};
        QTest::newRow("water level with junk")
            << QStringList{u"--export"_qs, out, u"--water-level"_qs, u"5x"_qs, map_};
        // The option stands last so that nothing follows it. With the map after it, the map's name
        // would be there to take as the value. The rows for --export and --scale without a value
        // are ordered likewise.
        QTest::newRow("water level without value")
            << QStringList{u"--export"_qs, out, map_, u"--water-level"_qs};
        QTest::newRow("unknown option") << QStringList{u"--export"_qs, out, u"--bogus"_qs, map_};
        QTest::newRow("flag with a value")
            << QStringList{u"--export"_qs, out, u"--hex-numbers=1"_qs, map_};
        QTest::newRow("no map") << QStringList{u"--export"_qs, out};
        QTest::newRow("two maps") << QStringList{u"--export"_qs, out, map_, map_};
        QTest::newRow("export without a name") << QStringList{map_, u"--export"_qs};
        QTest::newRow("export with an empty name") << QStringList{u"--export="_qs, map_};
        // addRow formats the row name like printf, giving each value of the loop a name of its own
        // in the test output. Zero, 5, a fraction and a signed number are all refused;
        // scaleAndHexSize has the scales 1, 2 and 3 accepted.
        for (const char* scale : {"0", "5", "2.5", "x", "", "+2"})
            QTest::addRow("--scale \"%s\"", scale) << QStringList{
                u"--export"_qs, out, u"--scale"_qs, QString::fromLatin1(scale), map_};
        QTest::newRow("--scale without value")
            << QStringList{u"--export"_qs, out, map_, u"--scale"_qs};
        // A hex size needs a number above zero, a decimal point rather than a comma, and a known
        // unit. So "16" fails for want of a unit and "16pt" for the wrong one, while
        // scaleAndHexSize has 19mm and 1.25in accepted.
        for (const char* size : {"0mm", "-16mm", "16", "16pt", "1,25in", "big"})
            QTest::addRow("--hex-size %s", size) << QStringList{
                u"--export"_qs, out, u"--hex-size="_qs + QString::fromLatin1(size), map_};
    }
    // Each row runs twice, by a direct call and through the executable, because only the second
    // shows what reaches the two output channels. The file is looked for after each run.
    void usageErrors() {
        QFETCH(QStringList, arguments);
        const QString out = path(QStringLiteral("usage.bmp"));
        QCOMPARE(run_headless_export(arguments), 2);
        QVERIFY(!QFile::exists(out));
        const Run run = runQor(arguments);
        QCOMPARE(run.exit_code, 2);
        QVERIFY(run.out.isEmpty());
        // Ending in a newline and holding just one newline together mean exactly one complete
        // line.
        QVERIFY2(run.err.endsWith('\n') && run.err.count('\n') == 1, run.err.constData());
        QVERIFY(!QFile::exists(out));
    }

    // Failed loads and writes: exit 1, one line naming the file, no output file.
    void failures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        const QString out = path(QStringLiteral("failed.bmp"));
        const QString missingTiles = path(QStringLiteral("no-tiles/"));
        const QString missingMap = path(QStringLiteral("no-map.qor"));
        const QString notAMap = path(QStringLiteral("not-a-map.qor"));
        const QString badOut = path(QStringLiteral("no-folder/out.bmp"));
        // Each row spoils a single thing and keeps the rest valid, so the path expected in the
        // message can only be that of the spoiled part.
        QTest::newRow("tileset folder missing")
            << QStringList{u"--export"_qs, out, u"--tileset"_qs, missingTiles, map_}
            << missingTiles;
        QTest::newRow("map missing")
            << QStringList{u"--export"_qs, out, u"--tileset"_qs, tileset_, missingMap}
            << missingMap;
        QTest::newRow("not a map")
            << QStringList{u"--export"_qs, out, u"--tileset"_qs, tileset_, notAMap} << notAMap;
        QTest::newRow("cannot write")
            << QStringList{u"--export"_qs, badOut, u"--tileset"_qs, tileset_, map_} << badOut;
    }
    void failures() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        // Creates the file that the "not a map" row points at, which failures_data only names. It
        // holds three short lines that the map reader has to refuse.
        QVERIFY(writeFile(path(QStringLiteral("not-a-map.qor")), "QOR_2\r\n3\r\n3\r\n"));
        const QString out = path(QStringLiteral("failed.bmp"));
        QCOMPARE(run_headless_export(arguments), 1);
        QVERIFY(!QFile::exists(out));
        const Run run = runQor(arguments);
        QCOMPARE(run.exit_code, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.endsWith('\n') && run.err.count('\n') == 1, run.err.constData());
        // The program writes its messages in the local 8-bit encoding, so they are decoded before
        // the path is looked for.
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(named), run.err.constData());
        QVERIFY(!QFile::exists(out));
        // The "cannot write" row has an output name of its own, which the checks on failed.bmp do
        // not cover.
        QVERIFY(!QFile::exists(path(QStringLiteral("no-folder/out.bmp"))));
    }

    // The output's extension chooses the format; one the export cannot write is a usage
    // error that names the ones it can, and no file is made under either name.
    void outputExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("jpg") << "ext.jpg" << 2;
        QTest::newRow("no extension") << "ext" << 2;
        // Only the last extension counts: ".bmp" in the middle of the name does not make this a
        // bitmap.
        QTest::newRow("bmp then another") << "ext.bmp.txt" << 2;
        QTest::newRow("bare dot") << "ext." << 2;
        QTest::newRow("BMP in capitals") << "EXT.BMP" << 0;
        QTest::newRow("Png mixed case") << "ext.Png" << 0;
    }
    void outputExtension() {
        QFETCH(QString, name);
        QFETCH(int, exitCode);
        const QString out = path(name);
        const Run run = runQor({u"--export"_qs, out, u"--tileset"_qs, tileset_, map_});
        QCOMPARE(run.exit_code, exitCode);
        // One check for both outcomes: the file exists if, and only if, the run was expected to
        // succeed.
        QCOMPARE(QFile::exists(out), exitCode == 0);
        if (exitCode == 0) {
            QVERIFY(run.err.isEmpty());
            const bool png = name.endsWith(u".png"_qs, Qt::CaseInsensitive);
            // Looks at the first bytes of the file, since the name alone does not show which
            // format was written: a PNG starts with byte 0x89 and "PNG", a bitmap with "BM".
            QVERIFY(readFile(out).startsWith(png ? QByteArray("\x89PNG") : QByteArray("BM")));
            // Leaves the folder free of names matching "ext*", which the check for refused names
            // depends on. QDir matches such patterns without regard to case by default, so EXT.BMP
            // would count too.
            QFile::remove(out);
            return;
        }
        QVERIFY2(run.err.count('\n') == 1, run.err.constData());
        QVERIFY2(run.err.contains(".bmp, .png and .pdf"), run.err.constData());
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(out), run.err.constData());
        // The pattern also catches a file written under an altered name, such as ext.bmp for a
        // requested "ext".
        QVERIFY(QDir(dir_.path()).entryList({u"ext*"_qs}).isEmpty());
    }

    // The real program: silent success without any display, same bytes as in process.
    void theExecutableExportsWithoutADisplay() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A platform chosen for the test run itself must not be inherited; the program has to
        // manage without that help.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("XDG_RUNTIME_DIR")); // Qt would note that on stderr
        const QString out = path(QStringLiteral("process.bmp"));
        const Run run = runQor({u"--export"_qs, out, u"--tileset"_qs, tileset_, u"--hex-numbers"_qs,
                                u"--water-level"_qs, u"-1"_qs, map_},
                               env);
        QCOMPARE(run.exit_code, 0);
        QVERIFY2(run.out.isEmpty() && run.err.isEmpty(), run.err.constData());
        QCOMPARE(readFile(out), expectedExport({-1, false, false, true}));
    }

    // --scale and --hex-size reach the picture; --scale 1 alone changes no byte.
    void scaleAndHexSize_data() {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("scale");
        // In millimetres; 0 stands for a row that passes no --hex-size.
        QTest::addColumn<double>("hexMm");
        QTest::newRow("--scale 1")
            << QStringList{u"--scale"_qs, u"1"_qs} << u"s1.bmp"_qs << 1 << 0.0;
        QTest::newRow("--scale 3 png") << QStringList{u"--scale=3"_qs} << u"s3.png"_qs << 3 << 0.0;
        QTest::newRow("--scale 2 --hex-size 19mm bmp")
            << QStringList{u"--scale"_qs, u"2"_qs, u"--hex-size"_qs, u"19mm"_qs} << u"s2.bmp"_qs
            << 2 << 19.0;
        // 1.25 inches times 25.4 gives the 31.75 mm expected here.
        QTest::newRow("--hex-size 1.25in png")
            << QStringList{u"--hex-size=1.25in"_qs} << u"h.png"_qs << 1 << 31.75;
    }
    void scaleAndHexSize() {
        QFETCH(QStringList, extra);
        QFETCH(QString, name);
        QFETCH(int, scale);
        QFETCH(double, hexMm);
        const QString out = path(name);
        QCOMPARE(run_headless_export(QStringList{u"--export"_qs, out, u"--tileset"_qs, tileset_} +
                                     extra + QStringList{map_}),
                 0);
        SceneFixture s;
        QCOMPARE(Loadgraphics(tileset_, s.tiles), std::nullopt);
        MapReadResult read = read_map_file(map_, MapSetCounts::of(s.tiles));
        QVERIFY(read.ok());
        s.hexmap = read.file.map;
        ExportOptions options;
        options.scale = scale;
        // hex_size_mm is assigned only when the row gives a size, so the other rows keep what
        // ExportOptions starts with.
        if (hexMm > 0)
            options.hex_size_mm = hexMm;
        // The prefix goes in front of the name so that the extension, and with it the format,
        // stays the same as the output's.
        const QString expected = path(QStringLiteral("expected-") + name);
        QCOMPARE(export_map_with(s, expected, options), std::nullopt);
        QCOMPARE(readFile(out), readFile(expected));
        const QImage image(out);
        // The scale multiplies width and height alike: at scale 3 the picture is three times as
        // wide and three times as high.
        QCOMPARE(image.size(), export_size(s.map_width(), s.map_height()) * scale);
        // With a hex size, the resolution stored in the file follows from that size and the scale.
        // Without one it is 3780 dots per metre, at scale 1 and at scale 3 alike.
        if (hexMm > 0)
            QCOMPARE(image.dotsPerMeterX(), export_pixels_per_metre(hexMm, scale));
        else
            QCOMPARE(image.dotsPerMeterX(), 3780);
        // Holds only for the "--scale 1" row, whose file must match the export made without any of
        // these options byte for byte.
        if (scale == 1 && hexMm == 0)
            QCOMPARE(readFile(out), expectedExport({}));
    }

    // Without --tileset the folder "graphics" beside the executable is used.
    void defaultTilesetIsBesideTheExecutable() {
        const QString graphics = QStringLiteral(QOR_BINARY_DIR "/graphics/");
        const QString a = path(QStringLiteral("default-a.bmp"));
        const QString b = path(QStringLiteral("default-b.bmp"));
        const Run implicit = runQor({u"--export"_qs, a, map_});
        const Run explicitFolder = runQor({u"--export"_qs, b, u"--tileset"_qs, graphics, map_});
        QCOMPARE(implicit.exit_code, explicitFolder.exit_code);
        QCOMPARE(readFile(a), readFile(b));
        if (implicit.exit_code != 0)
            QVERIFY2(QString::fromLocal8Bit(implicit.err).contains(graphics),
                     implicit.err.constData());
    }

    void helpAndVersion() {
        // No map is given, which would otherwise be a usage error with exit 2; --help has to win
        // over that.
        const Run help = runQor({u"--export"_qs, u"x.bmp"_qs, u"--help"_qs});
        QCOMPARE(help.exit_code, 0);
        for (const char* option :
             {"--export", "--tileset", "--water-level", "--underwater-roads",
              "--underwater-features", "--hex-numbers", "--grid", "--help", "--version"})
            QVERIFY2(help.out.contains(option), option);
        // The name is relative, so it refers to the working directory, which the started program
        // inherits from the test.
        QVERIFY(!QFile::exists(u"x.bmp"_qs));
        const Run version = runQor({u"--export=x.bmp"_qs, u"--version"_qs});
        QCOMPARE(version.exit_code, 0);
        QVERIFY(version.out.contains(QOR_VERSION));
        QCOMPARE(run_headless_export({u"--export"_qs, u"x.bmp"_qs, u"--version"_qs}), 0);
    }
};

// QTEST_MAIN creates the application object before any test runs, so the direct calls take place
// inside a running application. The class with Q_OBJECT is defined in this source file, hence the
// moc output included after it.
QTEST_MAIN(TestHeadlessExport)
#include "test_headless_export.moc"
