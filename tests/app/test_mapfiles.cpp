// SPDX-License-Identifier: MIT
// Open, Save (in place after Open), Save As and the caption; the save prompt, naming the
// map, before closing, opening, new maps and a tileset change; rejected and broken files;
// the restart with another tileset.
#include "app/mainwindow.h"
#include "model/mapfile.h"
#include "support/appfixture.h"
#include "support/fileio.h"
#include "support/tilesetfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// Marks the map as edited: hex 1,1 one level up and the map unsaved.
void edit(MapDocument& document, int level = 101) {
    // The default 101 stands out against the 100 that an unedited map has on disk, as
    // saveAsCancelledOrFailing reads it back, so a file that still holds 100 never received the
    // edit. The cast limits usable test levels to 0 to 255.
    document.mutableMap().at(1, 1).level = std::uint8_t(level);
    document.markUnsaved();
}

/// The level of hex 1,1 in a map file, or -1 when it cannot be read.
int level_in_file(const QString& path, const Tileset& tiles) {
    const MapReadResult r = read_map_file(path, MapSetCounts::of(tiles));
    // The width test comes first because at(1, 1) needs a map with hexes in it. Levels are stored
    // as std::uint8_t, so -1 can never be mistaken for a real one and a failed read always fails
    // the comparison.
    return r.ok() && r.file.map.map_width() > 0 ? r.file.map.at(1, 1).level : -1;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table, and the slot of the same name without that ending then runs once for each row. Each test
// builds its own AppFixture, so maps, scripted dialog answers and counters do not carry over from
// one test or row to the next.
class TestMapFiles : public QObject {
    Q_OBJECT
private slots:
    void saveAsThenSave();
    void saveAfterOpenWritesInPlace();
    void saveAsCancelledOrFailing();
    void openReplacesMap();
    void rejectedFilesChangeNothing_data();
    void rejectedFilesChangeNothing();
    void savePrompt_data();
    void savePrompt();
    void noPromptWhenSaved();
    void restartWithTileset();
    void restartAbandoned_data();
    void restartAbandoned();
};

void TestMapFiles::saveAsThenSave() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    edit(f.doc());
    const QString path = f.path(QStringLiteral("first.qor"));
    // Answers to dialogs are scripted before the call that shows them. Here the next save dialog
    // returns this path.
    f.dialogs.save_files = {path};
    QVERIFY(form.files().save()); // no name yet: asks like Save As
    QCOMPARE(f.dialogs.file_kinds, std::vector<FileKind>{FileKind::Map});
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR - first.qor"));
    QCOMPARE(f.doc().saveName(), path);
    QVERIFY(!f.doc().isModified());
    // The level is read back from disk, so the test relies on what was written and not only on the
    // result of save().
    QCOMPARE(level_in_file(path, f.doc().tiles()), 101);

    // Save again writes to the same file without asking.
    edit(f.doc(), 104);
    QVERIFY(form.files().save());
    // The count still includes the dialog of the first save, so 1 means the second save showed
    // none.
    QCOMPARE(f.dialogs.count(), 1);
    QCOMPARE(level_in_file(path, f.doc().tiles()), 104);
    QVERIFY(!f.doc().isModified());
    QCOMPARE(f.dialogs.unexpected, 0);
}

void TestMapFiles::saveAfterOpenWritesInPlace() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    const QString path = f.path(QStringLiteral("m.qor"));
    f.dialogs.save_files = {path};
    QVERIFY(form.files().saveAs());
    // Another map takes the place of the saved one, so the open below has to load the file and
    // cannot pass on what was already in memory.
    form.files().newStandardMap();

    // Opened, edited, saved: the opened file is written, and nothing is asked.
    QVERIFY(form.files().open(path));
    edit(f.doc(), 112);
    // The Save As above has already shown a dialog, so the check compares with this count and not
    // with zero.
    const int shown = f.dialogs.count();
    QVERIFY(form.files().save());
    QCOMPARE(f.dialogs.count(), shown);
    QCOMPARE(level_in_file(path, f.doc().tiles()), 112);
    QVERIFY(!f.doc().isModified());
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR - m.qor"));
    // The write is atomic: no temporary file is left beside the map.
    QCOMPARE(QDir(f.dir.path()).entryList({QStringLiteral("m.qor*")}, QDir::Files),
             QStringList{QStringLiteral("m.qor")});

    // A map opened by a relative path is saved to that file too.
    const QString cwd = QDir::currentPath();
    // The current folder belongs to the whole process. It is the map's folder only while the
    // relative name is opened.
    QVERIFY(QDir::setCurrent(f.dir.path()));
    const bool opened = form.files().open(QStringLiteral("m.qor"));
    // The folder changes between opening and saving. If the document kept the bare name "m.qor",
    // the save below would resolve it against the temporary folder and miss the opened file. The
    // result of the open is checked only after this switch.
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    QVERIFY(opened);
    edit(f.doc(), 113);
    QVERIFY(form.files().save());
    QVERIFY(QDir::setCurrent(cwd));
    QCOMPARE(level_in_file(path, f.doc().tiles()), 113);
    // This is where a save through an unresolved relative name would have ended up.
    QVERIFY(!QFile::exists(QDir::temp().filePath(QStringLiteral("m.qor"))));

    // Save As still asks, and the map then belongs to the new file.
    const QString other = f.path(QStringLiteral("other.qor"));
    f.dialogs.save_files = {other};
    edit(f.doc(), 114);
    QVERIFY(form.files().saveAs());
    // Two save dialogs so far: the Save As that created m.qor and this one. The saves in between
    // added none.
    QCOMPARE(f.dialogs.texts(QStringLiteral("saveFile")).size(), 2);
    QCOMPARE(level_in_file(other, f.doc().tiles()), 114);
    // The old file keeps 113 while the new one gets 114, so Save As leaves the file it came from
    // untouched.
    QCOMPARE(level_in_file(path, f.doc().tiles()), 113);
    edit(f.doc(), 115);
    QVERIFY(form.files().save());
    QCOMPARE(level_in_file(other, f.doc().tiles()), 115);
    QCOMPARE(level_in_file(path, f.doc().tiles()), 113);
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR - other.qor"));

    // A new map asks for its name at its first save.
    form.files().newA4Map();
    edit(f.doc());
    const QString fresh = f.path(QStringLiteral("fresh.qor"));
    f.dialogs.save_files = {fresh};
    QVERIFY(form.files().save());
    QCOMPARE(f.dialogs.texts(QStringLiteral("saveFile")).size(), 3);
    QCOMPARE(level_in_file(fresh, f.doc().tiles()), 101);
    // The new map must not inherit the name of the one before it: other.qor keeps 115 while
    // fresh.qor gets 101.
    QCOMPARE(level_in_file(other, f.doc().tiles()), 115);
    QCOMPARE(f.dialogs.unexpected, 0);
}

void TestMapFiles::saveAsCancelledOrFailing() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    const QString path = f.path(QStringLiteral("kept.qor"));
    f.dialogs.save_files = {path};
    QVERIFY(form.files().saveAs());
    // From here memory and disk differ: the document holds 101 and kept.qor still holds 100, which
    // shows below whether a cancelled save wrote anything.
    edit(f.doc());

    // Cancelled: nothing written, nothing changed.
    f.dialogs.save_files = {std::nullopt};
    QVERIFY(!form.files().saveAs());
    QVERIFY(f.doc().isModified());
    QCOMPARE(level_in_file(path, f.doc().tiles()), 100);

    // A target that cannot be written: the error is shown and the name, caption and
    // saved flag stay.
    f.dialogs.save_files = {f.path(QStringLiteral("no/such/folder/x.qor"))};
    QVERIFY(!form.files().saveAs());
    QCOMPARE(f.dialogs.texts(QStringLiteral("error")).size(), 1);
    QCOMPARE(f.doc().saveName(), path);
    // Qt shows [*] as the modified mark and windowTitle() returns it unreplaced. The program puts
    // it in the caption only for an unsaved map with a name, so its presence here confirms that
    // the failed save did not clear the flag.
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR - kept.qor[*]"));
    QVERIFY(f.doc().isModified());

    // Save onto a file that has become a folder fails the same way; the map stays unsaved.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));
    QVERIFY(!form.files().save());
    // The count runs over the whole test: one error from the missing folder and one from this
    // save.
    QCOMPARE(f.dialogs.texts(QStringLiteral("error")).size(), 2);
    QVERIFY(f.doc().isModified());
}

void TestMapFiles::openReplacesMap() {
    AppFixture f;
    MainWindow& form = f.start();
    // The two kinds of new map differ in size: a standard map is 15 hexes wide and an A4 map 6.
    // The width alone therefore tells which map is loaded.
    form.files().newStandardMap();
    const QString path = f.path(QStringLiteral("big.qor"));
    f.dialogs.save_files = {path};
    QVERIFY(form.files().saveAs());
    form.files().newA4Map();
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR"));

    // Taken after the new map was made, so a higher count later can only come from the open.
    const int redraws = form.mapView().fullRedraws();
    f.dialogs.open_files = {path};
    form.files().openDialog();
    QCOMPARE(f.dialogs.file_kinds.back(), FileKind::Map);
    QCOMPARE(f.doc().map().map_width(), 15);
    QCOMPARE(f.doc().map().map_height(), 17);
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR - big.qor"));
    QVERIFY(!f.doc().isModified());
    QVERIFY(form.mapView().fullRedraws() > redraws);

    // A cancelled open dialog changes nothing.
    f.dialogs.open_files = {std::nullopt};
    // The width stays at 15 and no answer was missing, so cancelling ends the action before the
    // map is touched.
    form.files().openDialog();
    QCOMPARE(f.doc().map().map_width(), 15);
    QCOMPARE(f.dialogs.unexpected, 0);
}

// The box depends on how far reading gets. A file whose first line is not exactly QOR_3 gives an
// information box. A file that starts correctly but fails further on, or that cannot be read at
// all, gives an error.
void TestMapFiles::rejectedFilesChangeNothing_data() {
    QTest::addColumn<QByteArray>("content"); // "" with `kind` below for special files
    QTest::addColumn<QString>("kind");       // file, missing, folder
    QTest::addColumn<QString>("box");        // information or error
    QTest::newRow("magic in other case") << QByteArray("qor_3\r\n1\r\n1\r\nx\r\n") << "file"
                                         << "information";
    QTest::newRow("magic with trailing blank") << QByteArray("QOR_3 \r\n1\r\n1\r\nx\r\n") << "file"
                                               << "information";
    QTest::newRow("empty file") << QByteArray() << "file"
                                << "information";
    // The length is given because the data ends in zero bytes: 8 bytes up to the last line feed
    // plus 3 zeros make 11. Without it the array would stop at the first zero.
    QTest::newRow("binary garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << "file"
                                    << "information";
    // The first line is right, so the file counts as a map, and the word where a number belongs
    // then makes reading fail.
    QTest::newRow("letters in a number line")
        << QByteArray("QOR_3\r\n2\r\n2\r\ngraphics/\r\n100\r\nzero\r\n") << "file"
        << "error";
    QTest::newRow("missing file") << QByteArray() << "missing"
                                  << "error";
    QTest::newRow("folder") << QByteArray() << "folder"
                            << "error";
}

void TestMapFiles::rejectedFilesChangeNothing() {
    QFETCH(QByteArray, content);
    QFETCH(QString, kind);
    QFETCH(QString, box);
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    const QString saved = f.path(QStringLiteral("current.qor"));
    f.dialogs.save_files = {saved};
    QVERIFY(form.files().saveAs());
    // The map is left edited, so the checks below can also tell whether a rejected open resets the
    // unsaved flag or reloads the saved file, which still has the old level.
    edit(f.doc(), 107);
    // A full copy, because the document's own map is what a failed open might change.
    const HexMap before = f.doc().mutableMap();
    const QString folder = f.doc().tilesetFolder();
    const int redraws = form.mapView().fullRedraws();
    const QImage picture = f.view().fullSizePicture().image();

    const QString bad = f.path(QStringLiteral("bad.qor"));
    if (kind == QStringLiteral("file"))
        QVERIFY(writeFile(bad, content));
    else if (kind == QStringLiteral("folder"))
        QVERIFY(QDir().mkpath(bad));
    // For the kind "missing" neither branch above creates anything, so the path does not exist.
    QVERIFY(!form.files().open(bad));

    QCOMPARE(f.dialogs.texts(box).size(), 1);
    QVERIFY(f.dialogs.texts(box)[0].contains(QStringLiteral("bad.qor")));
    QCOMPARE(f.doc().map().map_width(), 6);
    QCOMPARE(f.doc().mutableMap().at(1, 1).level, std::uint8_t(107));
    QVERIFY(f.doc().mutableMap() == before);
    QCOMPARE(f.doc().saveName(), saved);
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR - current.qor[*]"));
    QVERIFY(f.doc().isModified());
    QCOMPARE(f.doc().tilesetFolder(), folder);
    // The same count means the rejected file did not even cause a repaint. The picture is compared
    // as well, to catch a change in what is drawn.
    QCOMPARE(form.mapView().fullRedraws(), redraws);
    QCOMPARE(f.view().fullSizePicture().image(), picture);
}

// Six triggers with six rows each give 36 runs. An action proceeds when the map was saved or its
// changes were discarded, and stops when the prompt or the save dialog is cancelled or the write
// fails.
void TestMapFiles::savePrompt_data() {
    QTest::addColumn<QString>("trigger");  // close, exit, open, recent, new, tileset
    QTest::addColumn<QString>("before");   // the end of the question
    QTest::addColumn<int>("answer");       // SaveAnswer
    QTest::addColumn<QString>("file");     // the map's file: none, saved, broken (a folder now)
    QTest::addColumn<bool>("dialogGives"); // the save dialog gives a name (a map without one)
    QTest::addColumn<bool>("proceeds");
    QTest::addColumn<bool>("written");
    const struct {
        const char* trigger;
        const char* before;
    } triggers[] = {
        {"close", "closing"},
        {"exit", "closing"},
        {"open", "opening another map"},
        {"recent", "opening another map"},
        {"new", "starting a new map"},
        {"tileset", "changing the tileset"},
    };
    for (const auto& [trigger, before] : triggers) {
        const QString t = QString::fromUtf8(trigger);
        const QString b = QString::fromUtf8(before);
        // The answer travels as an int because the column is declared as one; savePrompt() casts
        // it back.
        const int save = int(SaveAnswer::Save);
        QTest::addRow("%s: save a new map", trigger)
            << t << b << save << "none" << true << true << true;
        QTest::addRow("%s: save, dialog cancelled", trigger)
            << t << b << save << "none" << false << false << false;
        QTest::addRow("%s: save in place", trigger)
            << t << b << save << "saved" << false << true << true;
        QTest::addRow("%s: save in place fails", trigger)
            << t << b << save << "broken" << false << false << false;
        // The map has a file here so that the test can look into it: after a discard it must still
        // hold the unedited level.
        QTest::addRow("%s: discard", trigger)
            << t << b << int(SaveAnswer::Discard) << "saved" << false << true << false;
        QTest::addRow("%s: cancel", trigger)
            << t << b << int(SaveAnswer::Cancel) << "saved" << false << false << false;
    }
}

void TestMapFiles::savePrompt() {
    QFETCH(QString, trigger);
    QFETCH(QString, before);
    QFETCH(int, answer);
    QFETCH(QString, file);
    QFETCH(bool, dialogGives);
    QFETCH(bool, proceeds);
    QFETCH(bool, written);
    AppFixture f;
    MainWindow& form = f.start();
    // A map to open through the recent files.
    form.files().newA4Map();
    const QString elsewhere = f.path(QStringLiteral("elsewhere.qor"));
    f.dialogs.save_files = {elsewhere};
    // Saving puts this file in place as the target of the "recent" trigger and leaves the map
    // unmodified before the next one is made.
    QVERIFY(form.files().saveAs());

    form.files().newStandardMap();
    const QString own = f.path(QStringLiteral("sample.qor"));
    if (file != QStringLiteral("none")) {
        f.dialogs.save_files = {own};
        QVERIFY(form.files().saveAs());
    }
    // The edit comes after any save, so the file on disk holds 100 and the document 101.
    edit(f.doc());
    // The document still has its name, so saving goes to this path without a dialog and fails on
    // the folder.
    if (file == QStringLiteral("broken")) {
        QVERIFY(QFile::remove(own));
        QVERIFY(QDir().mkpath(own));
    }
    const QString target = f.path(QStringLiteral("saved.qor"));
    f.dialogs.save_answers = {SaveAnswer(answer)};
    // Only a map without a file needs a name, and only when the answer is Save. In the other rows
    // a save dialog would be a mistake, so no answer is provided for one.
    if (SaveAnswer(answer) == SaveAnswer::Save && file == QStringLiteral("none"))
        f.dialogs.save_files = {dialogGives ? std::optional<QString>(target) : std::nullopt};
    // Setup has already shown save dialogs: one for elsewhere.qor and, unless the map has no file,
    // a second for sample.qor.
    const int save_dialogs = f.dialogs.texts(QStringLiteral("saveFile")).size();

    bool went_on = false;
    if (trigger == QStringLiteral("close")) {
        form.close();
        went_on = !form.isVisible();
    } else if (trigger == QStringLiteral("exit")) {
        // Qualified because the local string named trigger hides the helper function.
        qor::test::trigger(form, "Exit1");
        went_on = !form.isVisible();
    } else if (trigger == QStringLiteral("open")) {
        // The dialog appearing is proof enough that the action went on. Cancelling it keeps the
        // map, so the checks below still see the edited one.
        f.dialogs.open_files = {std::nullopt};
        form.files().openDialog();
        went_on = !f.dialogs.texts(QStringLiteral("open")).isEmpty();
        if (!went_on)
            f.dialogs.open_files.clear();
    } else if (trigger == QStringLiteral("recent")) {
        form.files().openRecent(elsewhere);
        went_on = f.doc().filePath() == elsewhere;
    } else if (trigger == QStringLiteral("tileset")) {
        // Changing the tileset first asks whether to restart, then shows the save prompt, then the
        // file dialog. That last one is cancelled, so no row reaches a launch.
        f.dialogs.questions = {true};
        f.dialogs.open_files = {std::nullopt};
        form.files().changeTileset();
        went_on = !f.dialogs.texts(QStringLiteral("open")).isEmpty();
        if (!went_on)
            f.dialogs.open_files.clear();
    } else {
        form.files().newA4Map();
        // The map was 15 wide before, so 6 means the new one replaced it.
        went_on = f.doc().map().map_width() == 6;
    }
    // The question names the map and what is about to happen.
    const QString name = file == QStringLiteral("none") ? QStringLiteral("the new map")
                                                        : QStringLiteral("sample.qor");
    // Comparing the whole list also checks that the prompt came exactly once.
    QCOMPARE(f.dialogs.texts(QStringLiteral("save")),
             QStringList{QStringLiteral("Save changes to %1 before %2?").arg(name, before)});
    QCOMPARE(went_on, proceeds);
    // A map with a file is saved in place: no save dialog.
    const int asked_for_name =
        file == QStringLiteral("none") && SaveAnswer(answer) == SaveAnswer::Save ? 1 : 0;
    // For example, a map without a file answered with Save goes from 1 to 2, while one with a file
    // stays at 2.
    QCOMPARE(f.dialogs.texts(QStringLiteral("saveFile")).size(), save_dialogs + asked_for_name);
    if (file == QStringLiteral("none")) {
        QCOMPARE(QFile::exists(target), written);
        // Reading happens only when a file is expected. Empty tileset counts are enough here
        // because only the width is compared.
        if (written) // the map as it was, 15 by 17 and edited
            QCOMPARE(read_map_file(target, {}).file.map.map_width(), 15);
    } else if (file == QStringLiteral("saved")) {
        QCOMPARE(level_in_file(own, f.doc().tiles()), written ? 101 : 100);
    } else {
        QCOMPARE(f.dialogs.texts(QStringLiteral("error")).size(), 1);
    }
    QCOMPARE(f.dialogs.unexpected, 0);
    // When the action stops, whether by a cancel or a failed save, the user must still have the
    // same map, unsaved, in an open window.
    if (!proceeds) {
        QVERIFY(f.doc().isModified());
        QCOMPARE(f.doc().map().map_width(), 15);
        QVERIFY(form.isVisible());
    }
    QCOMPARE(f.log.launches, 0);
}

// Neither kind of new map counts as modified although it has no file. Replacing, opening and
// closing therefore go through with no save prompt.
void TestMapFiles::noPromptWhenSaved() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    form.files().newA4Map();
    f.dialogs.open_files = {std::nullopt};
    form.files().openDialog();
    form.close();
    QVERIFY(!form.isVisible());
    QCOMPARE(f.dialogs.texts(QStringLiteral("save")).size(), 0);
    QCOMPARE(f.dialogs.unexpected, 0);
}

void TestMapFiles::restartWithTileset() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    edit(f.doc());
    // The folder name contains a blank on purpose, to show that the path reaches the new process
    // in one piece.
    const QString info = f.path(QStringLiteral("other set/QORtiles.inf"));
    f.dialogs.questions = {true};
    f.dialogs.save_answers = {SaveAnswer::No};
    f.dialogs.open_files = {info};
    form.files().changeTileset();
    QCOMPARE(f.dialogs.texts(QStringLiteral("question")),
             QStringList{QStringLiteral(
                 "Loading a tileset will cause QOR to restart. Do you want to continue?")});
    QCOMPARE(f.dialogs.file_kinds, std::vector<FileKind>{FileKind::Tileset});
    // The fixture records the launch in its log, so program, arguments and folder can be checked
    // from there.
    QCOMPARE(f.log.launches, 1);
    QCOMPARE(f.log.program, QCoreApplication::applicationFilePath());
    // One argument, blanks and all: never a shell command line.
    QCOMPARE(f.log.arguments,
             QStringList{QStringLiteral("/t") + f.path(QStringLiteral("other set")) + u'/'});
    QCOMPARE(f.log.working_folder, QCoreApplication::applicationDirPath());
    // One quit is requested after the launch. The log only counts it, so the window is still there
    // to be closed below.
    QCOMPARE(f.log.quits, 1);
    // The prompt was answered already: ending this copy asks nothing more.
    form.close();
    QVERIFY(!form.isVisible());
    // The single prompt is the one from changeTileset(). The map was never saved, so without
    // remembering that answer the close would ask a second time.
    QCOMPARE(f.dialogs.texts(QStringLiteral("save")).size(), 1);
    QCOMPARE(f.dialogs.unexpected, 0);
}

// Each row stops the restart one step later. The last column counts all dialogs up to that point:
// the question alone gives 1, with the save prompt or the file dialog 2, and question, file dialog
// and launch error 3.
void TestMapFiles::restartAbandoned_data() {
    QTest::addColumn<bool>("continue_");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("saveAnswer");
    QTest::addColumn<bool>("picks");
    QTest::addColumn<bool>("launchWorks");
    QTest::addColumn<int>("dialogsShown");
    QTest::newRow("question no") << false << true << 0 << false << true << 1;
    QTest::newRow("save prompt cancel")
        << true << true << int(SaveAnswer::Cancel) << false << true << 2;
    QTest::newRow("dialog cancelled") << true << false << 0 << false << true << 2;
    QTest::newRow("program does not start") << true << false << 0 << true << false << 3;
}

void TestMapFiles::restartAbandoned() {
    QFETCH(bool, continue_);
    QFETCH(bool, unsaved);
    QFETCH(int, saveAnswer);
    QFETCH(bool, picks);
    QFETCH(bool, launchWorks);
    QFETCH(int, dialogsShown);
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    if (unsaved) {
        edit(f.doc());
        f.dialogs.save_answers = {SaveAnswer(saveAnswer)};
    }
    f.dialogs.questions = {continue_};
    // The file dialog is reached only after a yes to the question and, for an edited map, a save
    // prompt that was not cancelled. Only then is an answer scripted for it.
    if (continue_ && (!unsaved || SaveAnswer(saveAnswer) != SaveAnswer::Cancel))
        f.dialogs.open_files = {picks ? std::optional<QString>(f.tileset + u"QORtiles.inf"_qs)
                                      : std::nullopt};
    // Makes the recorded launch report success or failure to the program.
    f.log.launch_result = launchWorks;
    form.files().changeTileset();
    QCOMPARE(f.dialogs.count(), dialogsShown);
    // A launch is tried once a file has been picked, even in the row where it fails. The program
    // must quit only after a successful start, or the user would be left with no running copy.
    QCOMPARE(f.log.launches, picks ? 1 : 0);
    QCOMPARE(f.log.quits, 0);
    if (!launchWorks)
        QCOMPARE(f.dialogs.texts(QStringLiteral("error")).size(), 1);
    QCOMPARE(f.dialogs.unexpected, 0);
    QVERIFY(form.isVisible());
}

// Supplies main() with a Qt application object and runs the slots. The class is declared in a
// source file, so the moc output has to be included below it.
QTEST_MAIN(TestMapFiles)
#include "test_mapfiles.moc"
