// SPDX-License-Identifier: MIT
// Maps read with changes, in the window and in the headless export: one warning that
// says what changed, the map left unsaved, and exactly one question before a save
// replaces the original file (the save dialog's, or the window's own when Save writes
// without a dialog).
#include "app/mainwindow.h"
#include "model/mapfile.h"
#include "support/appfixture.h"
#include "support/fileio.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// A 6 by 6 map file of plain hexes, hex 1,1 raised to level 103.
QByteArray sixBySix() {
    HexMap map(6, 6);
    for (int c = 1; c <= 6; ++c)
        for (int r = 1; r <= 6; ++r)
            map.at(c, r).level = 100;
    map.at(1, 1).level = 103;
    return serialize_map(map, QStringLiteral(".\\graphics\\"));
}

/// A 2 by 2 map that names sets the tiny tileset (3 grounds, 7 features, zone sets 0
/// and 1, road sets 1 and 2) lacks: grounds on two hexes, a feature on one, zone 4 on
/// one, road set 3 on three.
QByteArray namesMissingSets() {
    HexMap map(2, 2);
    map.at(1, 1).ground = 5;
    map.at(2, 2).ground = 9;
    map.at(1, 2).feature = 8;
    map.at(2, 1).zone[4] = true;
    map.at(1, 1).road(3, 2) = true;
    map.at(1, 2).road(3, 5) = true;
    map.at(2, 2).road(3, 1) = true;
    map.at(2, 2).road(1, 1) = true; // a river the tileset has: kept
    return serialize_map(map, QStringLiteral(".\\graphics\\"));
}

} // namespace

class TestLoadWarnings : public QObject {
    Q_OBJECT

private slots:
    void cutFileWarnsAndStaysUnsaved() {
        AppFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("cut.qor"));
        const QByteArray cut = sixBySix().left(2000);
        QVERIFY(writeFile(path, cut));

        QVERIFY(form.files().open(path));
        QCOMPARE(f.dialogs.count(), 1);
        const QString warning = f.dialogs.texts(QStringLiteral("warning")).value(0);
        QVERIFY2(warning.contains(path), qPrintable(warning));
        QVERIFY2(warning.contains(QStringLiteral("at line 292: 33 of 36 hexes are incomplete")),
                 qPrintable(warning));
        QCOMPARE(f.doc().map().map_width(), 6);
        QCOMPARE(f.doc().mutableMap().at(1, 1).level, 103); // what was read stays
        QVERIFY(f.doc().isModified());
        // The caption carries the modified marker.
        QCOMPARE(form.windowTitle(), QStringLiteral("QOR - cut.qor[*]"));
        QVERIFY(form.isWindowModified());

        // Save writes to the file the map was opened from: it asks once; No leaves the
        // file alone and the map unsaved.
        f.dialogs.questions = {false};
        QVERIFY(!form.files().save());
        QCOMPARE(f.dialogs.texts(QStringLiteral("question")).size(), 1);
        QVERIFY(f.dialogs.texts(QStringLiteral("question"))[0].contains(path));
        QCOMPARE(readFile(path), cut);
        QVERIFY(f.doc().isModified());

        // Yes replaces it; saving again later asks nothing more.
        f.dialogs.questions = {true};
        QVERIFY(form.files().save());
        QVERIFY(!f.doc().isModified());
        QCOMPARE(readFile(path), serialize_map(f.doc().mutableMap(), f.doc().tilesetFolder()));
        f.doc().mutableMap().at(2, 2).level = 90;
        f.doc().markUnsaved();
        QVERIFY(form.files().save());
        QCOMPARE(f.dialogs.texts(QStringLiteral("question")).size(), 2);
        QCOMPARE(f.dialogs.unexpected, 0);
    }

    void saveAsOverTheOriginalAsksOnlyInTheDialog() {
        // Save As asks for a file name; the save dialog asks before replacing a file, and
        // that is the one question.
        AppFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("cut.qor"));
        QVERIFY(writeFile(path, sixBySix().left(2000)));
        QVERIFY(form.files().open(path));
        f.dialogs.save_files = {path};
        QVERIFY(form.files().saveAs());
        QCOMPARE(f.dialogs.texts(QStringLiteral("saveFile")).size(), 1);
        QCOMPARE(f.dialogs.texts(QStringLiteral("question")).size(), 0);
        QVERIFY(!f.doc().isModified());
        QCOMPARE(readFile(path), serialize_map(f.doc().mutableMap(), f.doc().tilesetFolder()));
        QCOMPARE(f.dialogs.unexpected, 0);
    }

    void missingSetsWarnOnceInOneMessage() {
        AppFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("rich.qor"));
        QVERIFY(writeFile(path, namesMissingSets()));

        QVERIFY(form.files().open(path));
        QCOMPARE(f.dialogs.count(), 1);
        const QString warning = f.dialogs.texts(QStringLiteral("warning")).value(0);
        for (const char* line : {"2 hexes name a ground set", "1 hex names a feature set",
                                 "1 hex names zone sets", "3 hexes name road sets"})
            QVERIFY2(warning.contains(QLatin1StringView(line)), qPrintable(warning));
        QVERIFY(!warning.contains(QStringLiteral("ends early")));
        QVERIFY(f.doc().isModified());
        QVERIFY(f.doc().mutableMap().at(2, 2).road(1, 1));

        // Saving elsewhere asks nothing; the original stays as it was.
        const QString other = f.path(QStringLiteral("other.qor"));
        f.dialogs.save_files = {other};
        QVERIFY(form.files().saveAs());
        QCOMPARE(f.dialogs.texts(QStringLiteral("question")).size(), 0);
        QCOMPARE(readFile(path), namesMissingSets());
        // The map now belongs to the other file: a later Save there asks nothing either.
        QVERIFY(form.files().save());
        QCOMPARE(f.dialogs.texts(QStringLiteral("question")).size(), 0);
        QCOMPARE(f.dialogs.unexpected, 0);
    }

    void cleanLoadAsksNothing() {
        AppFixture f;
        MainWindow& form = f.start();
        const QString warned = f.path(QStringLiteral("cut.qor"));
        const QString clean = f.path(QStringLiteral("clean.qor"));
        QVERIFY(writeFile(warned, sixBySix().left(3000)));
        QVERIFY(writeFile(clean, sixBySix()));
        QVERIFY(form.files().open(warned));
        f.dialogs.save_answers = {SaveAnswer::No};
        f.dialogs.open_files = {clean};
        form.files().openDialog();
        QCOMPARE(f.dialogs.texts(QStringLiteral("warning")).size(), 1); // the first load only
        QVERIFY(!f.doc().isModified());
        // The map now comes from a clean file: Save straight over the cut one asks nothing.
        f.doc().setSaveName(warned);
        QVERIFY(form.files().save());
        QCOMPARE(readFile(warned), sixBySix());
        QCOMPARE(f.dialogs.texts(QStringLiteral("question")).size(), 0);
        QCOMPARE(f.dialogs.unexpected, 0);
    }

    void exportPrintsWarningLines_data() {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("whole map") << sixBySix() << QStringList();
        QTest::newRow("cut map") << sixBySix().left(2000)
                                 << QStringList{QStringLiteral(
                                        "the file ends early, at line 292: 33 of 36 hexes are "
                                        "incomplete")};
        QTest::newRow("width 262")
            << sixBySix().replace("QOR_3\r\n6\r\n", "QOR_3\r\n262\r\n")
            << QStringList{QStringLiteral("the width 262 is past 255 and was read as 6")};
        QTest::newRow("missing sets")
            << namesMissingSets()
            << QStringList{
                   QStringLiteral("2 hexes name a ground set this tileset does not have "
                                  "(ground 0 is used)"),
                   QStringLiteral("1 hex names a feature set this tileset does not have "
                                  "(left out)"),
                   QStringLiteral("1 hex names zone sets this tileset does not have (left out)"),
                   QStringLiteral("3 hexes name road sets this tileset does not have "
                                  "(left out)")};
    }
    void exportPrintsWarningLines() {
        QFETCH(QByteArray, map);
        QFETCH(QStringList, lines);
        AppFixture f; // for the tiny tileset in a temporary folder
        const QString path = f.path(QStringLiteral("in.qor"));
        const QString out = f.path(QStringLiteral("out.bmp"));
        QVERIFY(writeFile(path, map));
        QProcess qor;
        qor.start(QStringLiteral(QOR_EXECUTABLE),
                  {QStringLiteral("--export"), out, QStringLiteral("--tileset"), f.tileset, path});
        QVERIFY(qor.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(qor.readAllStandardError());
        QCOMPARE(qor.exitCode(), 0);
        QStringList expected;
        for (const QString& line : lines)
            expected << QStringLiteral("warning: %1: %2").arg(path, line);
        QCOMPARE(err.split(u'\n', Qt::SkipEmptyParts), expected);
        QVERIFY(QFileInfo(out).size() > 0);
    }
};

QTEST_MAIN(TestLoadWarnings)
#include "test_loadwarnings.moc"
