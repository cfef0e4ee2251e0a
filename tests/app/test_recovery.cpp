// SPDX-License-Identifier: MIT
// The window's autosave and the recovery at start-up, with fake dialogs: edits make a
// copy, saves and discards remove it, and the "Recover Map" question's three answers.
// Also the start-up rules that keep a map from being lost: no tool after a failed
// tileset, a missing map named on the command line, the map passed on a restart, and
// no earlier file name proposed for a new map.
#include "app/autosave.h"
#include "app/mainwindow.h"
#include "model/hexgeometry.h"
#include "model/mapfile.h"
#include "support/appfixture.h"
#include "support/fifowatchdog.h"
#include "support/fileio.h"
#include "support/mapwidgetinput.h"
#include "support/tilesetfixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

using namespace qor;
using namespace qor::test;

namespace {

/// The recovery copies (map files) in `folder`.
QStringList copies_in(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.qor")}, QDir::Files);
}

/// A press with `button` in the middle of hex col,row (the view at its top-left).
void press(MainWindow& form, int col, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(mapWidget(form), button, {}, hex_picture_rect(col, row).center());
}

/// Leaves a copy of `map` for `original` in `folder`, as an editor that crashed would.
bool leave_orphan(const QString& folder, const HexMap& map, const QString& original) {
    Autosave autosave(
        folder,
        [&] {
            return AutosaveSnapshot{map, QStringLiteral("x/"), original};
        },
        AutosaveTiming{10, 100});
    QSignalSpy written(&autosave, &Autosave::written);
    autosave.changed();
    return written.wait(10000) && written.at(0).at(0).toString().isEmpty();
}

HexMap levelled_map(int level) {
    hexcell fill{};
    fill.level = 100;
    fill.feature = 255;
    HexMap map(4, 3, fill);
    map.at(3, 2).level = std::uint8_t(level);
    return map;
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void editsAreCopiedUntilSaved();
    void discardAtThePromptRemovesTheCopy();
    void recoverPrompt_data();
    void recoverPrompt();
    void deadSessionLocksAreCleaned();
    void unnamedMapRecovered();
    void noToolAfterFailedTileset();
    void missingMapOnCommandLine();
    void specialFileIsNotRead();
    void restartReopensTheMap_data();
    void restartReopensTheMap();
    void newMapForgetsTheFileName();
};

void TestRecovery::editsAreCopiedUntilSaved() {
    AppFixture f;
    f.recovery_folder = f.path(QStringLiteral("recovery"));
    MainWindow& form = f.start();
    form.files().newA4Map();
    QVERIFY(copies_in(f.recovery_folder).isEmpty());
    press(form, 2, 2);
    press(form, 2, 2);
    press(form, 3, 1, Qt::RightButton);
    QVERIFY(f.doc().isModified());
    // A few seconds after the last change the copy holds the map as edited.
    const QByteArray expected = serialize_map(f.doc().mutableMap(), f.doc().tilesetFolder());
    QTRY_COMPARE_WITH_TIMEOUT(copies_in(f.recovery_folder).size(), 1, 20000);
    const QString copy = f.recovery_folder + u'/' + copies_in(f.recovery_folder)[0];
    QTRY_COMPARE_WITH_TIMEOUT(readFile(copy), expected, 20000);
    QCOMPARE(f.doc().mutableMap().at(2, 2).level, std::uint8_t(102));

    // A clean save removes it; the saved file is the map, not the copy's business.
    const QString target = f.path(QStringLiteral("saved.qor"));
    f.dialogs.save_files = {target};
    QVERIFY(form.files().save());
    QVERIFY(copies_in(f.recovery_folder).isEmpty());
    QCOMPARE(readFile(target), expected);

    // An edit after the save makes a new copy; closing the window with No at the
    // prompt removes it.
    press(form, 1, 1);
    QTRY_COMPARE_WITH_TIMEOUT(copies_in(f.recovery_folder).size(), 1, 20000);
    f.dialogs.save_answers = {SaveAnswer::No};
    form.close();
    QVERIFY(!form.isVisible());
    QVERIFY(copies_in(f.recovery_folder).isEmpty());
    QCOMPARE(f.dialogs.unexpected, 0);
}

void TestRecovery::discardAtThePromptRemovesTheCopy() {
    // No at the prompt before a new map: the copy of the discarded map goes.
    AppFixture f;
    f.recovery_folder = f.path(QStringLiteral("recovery"));
    MainWindow& form = f.start();
    form.files().newA4Map();
    press(form, 1, 1);
    QTRY_COMPARE_WITH_TIMEOUT(copies_in(f.recovery_folder).size(), 1, 20000);
    f.dialogs.save_answers = {SaveAnswer::No};
    form.files().newStandardMap();
    QCOMPARE(f.doc().map().map_width(), 15);
    QVERIFY(copies_in(f.recovery_folder).isEmpty());
    // Nothing is due any more: no copy comes back.
    QTest::qWait(4000);
    QVERIFY(copies_in(f.recovery_folder).isEmpty());
    QCOMPARE(f.dialogs.unexpected, 0);
}

void TestRecovery::recoverPrompt_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("yes opens it") << int(SaveAnswer::Yes);
    QTest::newRow("no deletes it") << int(SaveAnswer::No);
    QTest::newRow("cancel keeps it") << int(SaveAnswer::Cancel);
}

void TestRecovery::recoverPrompt() {
    QFETCH(int, answer);
    AppFixture f;
    f.recovery_folder = f.path(QStringLiteral("recovery"));
    const QString original = f.path(QStringLiteral("castle.qor"));
    QVERIFY(writeFile(original, "the old file"));
    QVERIFY(leave_orphan(f.recovery_folder, levelled_map(104), original));
    const QString copy = f.recovery_folder + u'/' + copies_in(f.recovery_folder).value(0);

    // The time of the copy as its side file holds it.
    QFile info(QFileInfo(copy).absolutePath() + u'/' + QFileInfo(copy).completeBaseName() +
               u".info"_qs);
    QVERIFY(info.open(QIODevice::ReadOnly));
    const QDateTime written = QDateTime::fromString(
        QJsonDocument::fromJson(info.readAll()).object().value(u"time"_qs).toString(),
        Qt::ISODateWithMs);
    info.close();
    QVERIFY(written.isValid());

    f.dialogs.recover_answers = {SaveAnswer(answer)};
    MainWindow& form = f.start();
    QCOMPARE(f.dialogs.count(), 1);
    const QString question = f.dialogs.texts(QStringLiteral("recover")).value(0);
    QVERIFY2(question.contains(original), qPrintable(question));
    // The time of the copy, as the user's locale writes it.
    const QString time = QLocale().toString(written.toLocalTime(), QLocale::LongFormat);
    QVERIFY2(question.contains(time), qPrintable(question + u" / "_qs + time));

    switch (SaveAnswer(answer)) {
    case SaveAnswer::Yes: {
        // Opened unsaved, under its own file's name; the old file is untouched so far.
        QVERIFY(f.doc().mutableMap() == levelled_map(104));
        QCOMPARE(form.windowTitle(), QStringLiteral("QOR - castle.qor[*]"));
        QVERIFY(form.isWindowModified());
        QVERIFY(f.doc().isModified());
        // An edit taken back leaves it unsaved: no undo reaches a saved state.
        press(form, 1, 1);
        form.findChild<QAction*>(QStringLiteral("Undo1"))->trigger();
        QVERIFY(f.doc().mutableMap() == levelled_map(104));
        QVERIFY(f.doc().isModified());
        QCOMPARE(f.doc().saveName(), original);
        QCOMPARE(readFile(original), QByteArray("the old file"));
        QVERIFY(QFile::exists(copy)); // kept until the map is saved
        // Save writes the user's file without asking for a name and drops the copy.
        QVERIFY(form.files().save());
        QCOMPARE(readFile(original), serialize_map(levelled_map(104), QStringLiteral("x/")));
        QVERIFY(copies_in(f.recovery_folder).isEmpty());
        QCOMPARE(f.dialogs.count(), 1);
        break;
    }
    case SaveAnswer::No:
        QCOMPARE(f.doc().map().map_width(), 0);
        QVERIFY(copies_in(f.recovery_folder).isEmpty());
        break;
    case SaveAnswer::Cancel: {
        QCOMPARE(f.doc().map().map_width(), 0);
        QVERIFY(QFile::exists(copy));
        // Left for later: the next start asks again.
        f.form.reset();
        AppFixture g;
        g.recovery_folder = f.recovery_folder;
        g.dialogs.recover_answers = {SaveAnswer::Cancel};
        g.start();
        QCOMPARE(g.dialogs.texts(QStringLiteral("recover")).size(), 1);
        break;
    }
    }
    QCOMPARE(f.dialogs.unexpected, 0);
}

/// The contents of a lock file as QLockFile writes it, naming process `pid`: the lock
/// of an editor that ran as that process.
static QByteArray lock_of_process(const QString& folder, qint64 pid) {
    const QString probe = folder + u"/probe.lock"_qs;
    QByteArray content;
    {
        QLockFile lock(probe);
        if (!lock.tryLock(0))
            return {};
        content = readFile(probe);
    } // unlocked and removed
    const qsizetype end = content.indexOf('\n');
    return end < 0 ? QByteArray() : QByteArray::number(pid) + content.mid(end);
}

void TestRecovery::deadSessionLocksAreCleaned() {
    AppFixture f;
    f.recovery_folder = f.path(QStringLiteral("recovery"));
    // A process that has ended: its number names no running program.
    QProcess ended;
    ended.start(QStringLiteral("/bin/true"));
    QVERIFY(ended.waitForStarted());
    const qint64 dead = ended.processId();
    QVERIFY(ended.waitForFinished());
    QVERIFY(dead > 0);

    // Two editors left copies; one of them is dead, the other still runs (this process);
    // a third died before it wrote any copy.
    QVERIFY(leave_orphan(f.recovery_folder, levelled_map(104), f.path(u"dead.qor"_qs)));
    const QString dead_copy = f.recovery_folder + u'/' + copies_in(f.recovery_folder).value(0);
    QVERIFY(leave_orphan(f.recovery_folder, levelled_map(105), f.path(u"live.qor"_qs)));
    QStringList copies = copies_in(f.recovery_folder);
    copies.removeAll(QFileInfo(dead_copy).fileName());
    QCOMPARE(copies.size(), 1);
    const QString live_copy = f.recovery_folder + u'/' + copies[0];
    const auto lock_path = [](const QString& copy) {
        return copy.left(copy.size() - 4) + u".lock"_qs;
    };
    const QString lonely_lock = f.recovery_folder + u"/4242-lonely.lock"_qs;
    QVERIFY(writeFile(lock_path(dead_copy), lock_of_process(f.recovery_folder, dead)));
    QVERIFY(writeFile(lonely_lock, lock_of_process(f.recovery_folder, dead)));
    QVERIFY(writeFile(lock_path(live_copy),
                       lock_of_process(f.recovery_folder, QCoreApplication::applicationPid())));

    f.dialogs.recover_answers = {SaveAnswer::Cancel};
    f.start();
    // Only the dead editor's copy is offered, and kept for later by Cancel.
    const QStringList asked = f.dialogs.texts(QStringLiteral("recover"));
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].contains(f.path(u"dead.qor"_qs)), qPrintable(asked[0]));
    QVERIFY(QFile::exists(dead_copy));
    // The dead editors' locks are gone; the running one's lock and copy stay.
    QVERIFY(!QFile::exists(lock_path(dead_copy)));
    QVERIFY(!QFile::exists(lonely_lock));
    QVERIFY(QFile::exists(lock_path(live_copy)));
    QVERIFY(QFile::exists(live_copy));
    // Nothing else is left behind: the copies, their side files, the running one's
    // lock and this editor's own.
    const QStringList locks =
        QDir(f.recovery_folder).entryList({u"*.lock"_qs, u"*.rmlock"_qs}, QDir::Files);
    QCOMPARE(locks.size(), 2);
    QVERIFY(locks.contains(QFileInfo(lock_path(live_copy)).fileName()));
    QCOMPARE(f.dialogs.unexpected, 0);
}

void TestRecovery::unnamedMapRecovered() {
    // A map never saved: the question says so, and Save then asks for a name.
    AppFixture f;
    f.recovery_folder = f.path(QStringLiteral("recovery"));
    QVERIFY(leave_orphan(f.recovery_folder, levelled_map(99), QString()));
    f.dialogs.recover_answers = {SaveAnswer::Yes};
    MainWindow& form = f.start();
    QVERIFY(f.dialogs.texts(QStringLiteral("recover"))
                .value(0)
                .contains(QStringLiteral("never saved")));
    QVERIFY(f.doc().mutableMap() == levelled_map(99));
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR[*]")); // unsaved
    QVERIFY(f.doc().isModified());
    const QString target = f.path(QStringLiteral("named.qor"));
    f.dialogs.save_files = {target};
    QVERIFY(form.files().save());
    QVERIFY(QFile::exists(target));
    QVERIFY(copies_in(f.recovery_folder).isEmpty());
    QCOMPARE(f.dialogs.unexpected, 0);
}

void TestRecovery::noToolAfterFailedTileset() {
    AppFixture f;
    f.recovery_folder = f.path(QStringLiteral("recovery"));
    QVERIFY(leave_orphan(f.recovery_folder, levelled_map(104), QString()));
    MainWindow& form = f.start({QStringLiteral("/t") + f.path(QStringLiteral("missing/"))});
    // Only the tileset error: the copy waits for a start with a tileset.
    QCOMPARE(f.dialogs.texts(QStringLiteral("error")).size(), 1);
    QCOMPARE(f.dialogs.count(), 1);
    QCOMPARE(copies_in(f.recovery_folder).size(), 1);
    QVERIFY(!form.findChild<QToolButton*>(QStringLiteral("Level_Button"))->isChecked());
    form.files().newA4Map();
    const HexMap before = f.doc().mutableMap();
    press(form, 2, 2);
    press(form, 2, 2, Qt::RightButton);
    QVERIFY(f.doc().mutableMap() == before);
    QVERIFY(!f.doc().isModified());
}

void TestRecovery::missingMapOnCommandLine() {
    // A map that does not exist yet, with a name starting "/t": the tileset stays the
    // chosen one and an error box names the map.
    AppFixture f;
    const QString map = f.path(QStringLiteral("tmp/new.QOR"));
    QVERIFY(map.startsWith(QStringLiteral("/t")));
    MainWindow& form = f.start({QStringLiteral("/t") + f.tileset, map});
    QCOMPARE(f.doc().tilesetFolder(), f.tileset);
    QCOMPARE(f.tool().tool_mode, std::uint8_t(1));
    QCOMPARE(f.dialogs.texts(QStringLiteral("error")).size(), 1);
    QVERIFY2(f.dialogs.texts(QStringLiteral("error"))[0].contains(map),
             qPrintable(f.dialogs.log()));
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR"));
}

void TestRecovery::specialFileIsNotRead() {
    // A FIFO named like a map, from the command line or the open dialog: reading it
    // would wait for a writer for ever; it is refused with a message naming it.
    AppFixture f;
    const QString fifo = f.path(QStringLiteral("pipe.qor"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const FifoWatchdog watchdog(fifo, 20000);
    MainWindow& form = f.start({fifo});
    f.dialogs.open_files = {fifo};
    form.files().openDialog();
    QCOMPARE(f.dialogs.texts(QStringLiteral("error")).size(), 2);
    for (const QString& text : f.dialogs.texts(QStringLiteral("error")))
        QVERIFY2(text.contains(fifo), qPrintable(text));
    QCOMPARE(f.doc().map().map_width(), 0);
    QVERIFY(!watchdog.fired());
}

void TestRecovery::restartReopensTheMap_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("passed");
    QTest::newRow("saved with Save As") << "saveas" << true;
    QTest::newRow("loaded") << "load" << true;
    QTest::newRow("saved at the prompt") << "prompt yes" << true;
    QTest::newRow("discarded at the prompt") << "prompt no" << false;
    QTest::newRow("new map, never saved") << "new" << false;
}

void TestRecovery::restartReopensTheMap() {
    QFETCH(QString, how);
    QFETCH(bool, passed);
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    const QString path = f.path(QStringLiteral("my map.qor"));
    if (how != QStringLiteral("new")) {
        f.dialogs.save_files = {path};
        QVERIFY(form.files().saveAs());
    }
    if (how == QStringLiteral("load")) {
        form.files().newA4Map();
        QVERIFY(form.files().open(path));
    }
    if (how.startsWith(QStringLiteral("prompt"))) {
        press(form, 1, 1);
        f.dialogs.save_answers = {how.endsWith(QStringLiteral("yes")) ? SaveAnswer::Yes
                                                                      : SaveAnswer::No};
    }
    f.dialogs.questions = {true};
    f.dialogs.open_files = {f.tileset + u"QORtiles.inf"_qs};
    form.files().changeTileset();
    QCOMPARE(f.log.launches, 1);
    QStringList expected{QStringLiteral("/t") + f.tileset};
    if (passed)
        expected << QFileInfo(path).absoluteFilePath();
    QCOMPARE(f.log.arguments, expected);
    QCOMPARE(f.dialogs.unexpected, 0);
}

void TestRecovery::newMapForgetsTheFileName() {
    // The window tells the dialogs which file the map has: a saved one by name, a new
    // map by an empty name (the dialogs then offer no earlier map's name), a failed
    // save not at all.
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    const QString path = f.path(QStringLiteral("first.qor"));
    f.dialogs.save_files = {path, f.path(QStringLiteral("no/folder/x.qor"))};
    QVERIFY(form.files().saveAs());
    QVERIFY(!form.files().saveAs());
    form.files().newStandardMap();
    const QString map = QString::number(int(FileKind::Map)) + u'|';
    QCOMPARE(f.dialogs.used_files, (QStringList{map, map + path, map}));
}

QTEST_MAIN(TestRecovery)
#include "test_recovery.moc"
