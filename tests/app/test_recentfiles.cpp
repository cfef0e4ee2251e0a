// SPDX-License-Identifier: MIT
// The recent files: the list's rules, keeping it in settings, and File > Recent Files in
// the window (opened and saved maps listed, a chosen file opened after the save prompt,
// a missing file removed with a message, the list kept between runs).
#include "app/mainwindow.h"
#include "app/recentfiles.h"
#include "model/mapfile.h"
#include "support/appfixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// "a" .. in a fixed folder, as the list keeps them.
QString p(const QString& name) {
    // Names come out absolute and free of "..", "." and doubled slashes, so the list stores them
    // unchanged and results can be compared with these strings directly.
    return QStringLiteral("/maps/") + name + QStringLiteral(".qor");
}

/// Runs "+name" (add) and "-name" (remove) steps on an empty list.
RecentFiles run_steps(const QStringList& steps) {
    RecentFiles recent;
    for (const QString& step : steps) {
        // A step without "+" is a removal, whatever its first character. The result of remove() is
        // dropped, so a row may remove a name that is not listed.
        if (step.startsWith(u'+'))
            recent.add(p(step.mid(1)));
        else
            recent.remove(p(step.mid(1)));
    }
    return recent;
}

QStringList paths(const QStringList& names) {
    QStringList result;
    for (const QString& n : names)
        result << p(n);
    return result;
}

/// The captions of the visible items of File > Recent Files, in menu order.
QStringList recent_menu(const MainWindow& form) {
    QStringList captions;
    const auto* menu = form.findChild<QMenu*>(QStringLiteral("RecentFiles1"));
    // A marker text instead of an empty list: several tests expect no captions, and a missing menu
    // must not pass for an empty one.
    if (!menu)
        return {QStringLiteral("no menu")};
    // The name prefix leaves out separators and actions such as ClearRecentFiles1, and the
    // visibility test leaves out hidden file items.
    for (const QAction* a : menu->actions())
        if (a->objectName().startsWith(QStringLiteral("RecentFile")) && a->isVisible())
            captions << a->text();
    return captions;
}

// n counts from 1, like the digit in the captions. The result is null if there is no such action,
// and the callers use it unchecked.
QAction* recent_item(const MainWindow& form, int n) {
    return form.findChild<QAction*>(QStringLiteral("RecentFile%1").arg(n));
}

QStringList stored_list() {
    // Goes through the settings on each call, so it shows what was stored, which can differ from
    // what a window's menu shows at that moment.
    return RecentFiles::read(*editor_settings()).files();
}

} // namespace

// The first four tests work on RecentFiles alone; the others each build their own AppFixture and
// window. Qt Test feeds the rows of listRules_data() to listRules() by the name suffix.
class TestRecentFiles : public QObject {
    Q_OBJECT
private slots:
    void listRules_data();
    void listRules();
    void pathsAreNormalised();
    void storedListIsCleaned();
    void keptInSettings();

    void openedAndSavedMapsAreListed();
    void chosenFileOpensAfterSavePrompt();
    void missingFileIsRemovedWithMessage();
    void keptBetweenRuns();
    void clearEmptiesTheMenu();
};

void TestRecentFiles::listRules_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    // A row value must have exactly the column's type, so the literals are made into a QStringList
    // before they are streamed in.
    const auto l = [](std::initializer_list<const char*> items) {
        QStringList list;
        for (const char* i : items)
            list << QString::fromLatin1(i);
        return list;
    };
    QTest::newRow("newest first") << l({"+a", "+b", "+c"}) << l({"c", "b", "a"});
    QTest::newRow("again moves to the front") << l({"+a", "+b", "+c", "+a"}) << l({"a", "c", "b"});
    QTest::newRow("first again changes nothing") << l({"+a", "+b", "+b"}) << l({"b", "a"});
    // Exactly at the limit: the eighth add must not push anything out.
    QTest::newRow("eight kept") << l({"+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8"})
                                << l({"8", "7", "6", "5", "4", "3", "2", "1"});
    // Ten adds into eight places: +9 pushes out 1 and +10 pushes out 2, leaving 10 down to 3.
    QTest::newRow("the oldest falls off")
        << l({"+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8", "+9", "+10"})
        << l({"10", "9", "8", "7", "6", "5", "4", "3"});
    // With the list full, +1 only moves 1 to the front and drops nothing. The oldest is then 2, so
    // +9 pushes out 2 and 1 stays in second place.
    QTest::newRow("re-adding the oldest keeps it")
        << l({"+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8", "+1", "+9"})
        << l({"9", "1", "8", "7", "6", "5", "4", "3"});
    QTest::newRow("remove") << l({"+a", "+b", "+c", "-b"}) << l({"c", "a"});
    QTest::newRow("remove what is not listed") << l({"+a", "-z"}) << l({"a"});
    // The removed entry's old place is not remembered: -a leaves b, and +a then goes in front of
    // it.
    QTest::newRow("removed then added") << l({"+a", "+b", "-a", "+a"}) << l({"a", "b"});
}

void TestRecentFiles::listRules() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    // Both sides build their paths with p(), so the rows can use short names and the comparison
    // covers order as well as content.
    QCOMPARE(run_steps(steps).files(), paths(expected));
}

void TestRecentFiles::pathsAreNormalised() {
    RecentFiles recent;
    recent.add(QStringLiteral("/maps/x/../a.qor"));
    recent.add(QStringLiteral("/maps/./b.qor"));
    recent.add(QStringLiteral("/maps//a.qor"));
    // The third add is a second spelling of the first path. It moves a to the front instead of
    // adding a third entry, which gives a, b and not b, a.
    QCOMPARE(recent.files(), paths({QStringLiteral("a"), QStringLiteral("b")}));
    // remove() normalises its argument as well, and returns true only if it found an entry; the
    // same file under its plain name is therefore no longer there on the next line.
    QVERIFY(recent.remove(QStringLiteral("/maps/b/../b.qor")));
    QVERIFY(!recent.remove(QStringLiteral("/maps/b.qor")));

    // A relative name is listed under the current folder.
    RecentFiles relative;
    relative.add(QStringLiteral("m.qor"));
    QCOMPARE(relative.files(),
             QStringList{QDir::current().absoluteFilePath(QStringLiteral("m.qor"))});
}

void TestRecentFiles::storedListIsCleaned() {
    // Hand-edited or damaged settings: blanks, repeats and too many entries.
    const RecentFiles recent({p(QStringLiteral("a")), QString(), p(QStringLiteral("b")),
                              p(QStringLiteral("a")), p(QStringLiteral("c")),
                              p(QStringLiteral("d")), p(QStringLiteral("e")),
                              p(QStringLiteral("f")), p(QStringLiteral("g")),
                              p(QStringLiteral("h")), p(QStringLiteral("i"))});
    // Eleven entries go in. Without the blank and the second a, nine remain, and the limit of
    // eight cuts i from the end. The order is kept. Cutting to eight before cleaning would have
    // lost g and h too.
    QCOMPARE(recent.files(), paths({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                    QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"),
                                    QStringLiteral("g"), QStringLiteral("h")}));
}

void TestRecentFiles::keptInSettings() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("qor.conf"));
    {
        QSettings settings(file, QSettings::IniFormat);
        // The file does not exist yet, and that reads as an empty list.
        QVERIFY(RecentFiles::read(settings).isEmpty());
        run_steps({QStringLiteral("+a"), QStringLiteral("+b"), QStringLiteral("+c")})
            .write(settings);
    }
    {
        // The first QSettings has gone out of scope, and its destructor writes pending changes.
        // This second object on the same file must give back the entries in the same order, newest
        // first.
        QSettings settings(file, QSettings::IniFormat);
        QCOMPARE(RecentFiles::read(settings).files(),
                 paths({QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
    }
}

void TestRecentFiles::openedAndSavedMapsAreListed() {
    AppFixture f;
    MainWindow& form = f.start();
    QCOMPARE(recent_menu(form), QStringList());
    QVERIFY(!form.findChild<QMenu*>(QStringLiteral("RecentFiles1"))->menuAction()->isEnabled());

    form.files().newA4Map();
    const QString a = f.path(QStringLiteral("a.qor"));
    const QString b = f.path(QStringLiteral("b.qor"));
    // Each saveAs() takes the next name from this queue, so a is saved first and b, the later one,
    // heads the menu.
    f.dialogs.save_files = {a, b};
    QVERIFY(form.files().saveAs());
    QVERIFY(form.files().saveAs());
    QCOMPARE(recent_menu(form),
             (QStringList{QStringLiteral("&1 b.qor"), QStringLiteral("&2 a.qor")}));

    // Opening a moves it to the front; a failed open lists nothing.
    QVERIFY(form.files().open(a));
    QVERIFY(!form.files().open(f.path(QStringLiteral("none.qor"))));
    QCOMPARE(recent_menu(form),
             (QStringList{QStringLiteral("&1 a.qor"), QStringLiteral("&2 b.qor")}));
    QCOMPARE(stored_list(), (QStringList{a, b}));
    // The caption holds just the file name, so the tooltip is where the full path can be seen.
    QCOMPARE(recent_item(form, 1)->toolTip(), QDir::toNativeSeparators(a));
    QVERIFY(form.findChild<QMenu*>(QStringLiteral("RecentFiles1"))->menuAction()->isEnabled());

    // Save As puts that file first too; Save after Open writes in place and keeps it first.
    f.dialogs.save_files = {b};
    QVERIFY(form.files().saveAs());
    QCOMPARE(stored_list(), (QStringList{b, a}));
    QVERIFY(form.files().open(a));
    QVERIFY(form.files().save()); // to a.qor, without a dialog
    QCOMPARE(stored_list(), (QStringList{a, b}));
    QVERIFY(form.files().open(b));
    // The list is now b, a. Saving other/a.qor below makes it other/a, b, a, with the two equal
    // names at both ends.
    QCOMPARE(stored_list(), (QStringList{b, a}));

    // Two files of one name are told apart by their folder.
    QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("other")));
    const QString other_a = f.path(QStringLiteral("other/a.qor"));
    f.dialogs.save_files = {other_a};
    QVERIFY(form.files().saveAs());
    const QStringList menu = recent_menu(form);
    // QCOMPARE leaves the test when it fails, so the indexes 0 to 2 below are in range. Only the
    // two a.qor entries carry a folder; b.qor, the one file of its name, stays short.
    QCOMPARE(menu.size(), 3);
    QCOMPARE(menu[0], QStringLiteral("&1 a.qor  (%1)")
                          .arg(QDir::toNativeSeparators(f.path(QStringLiteral("other")))));
    QCOMPARE(menu[1], QStringLiteral("&2 b.qor"));
    QCOMPARE(menu[2], QStringLiteral("&3 a.qor  (%1)").arg(QDir::toNativeSeparators(f.dir.path())));
    QCOMPARE(f.dialogs.unexpected, 0);
}

void TestRecentFiles::chosenFileOpensAfterSavePrompt() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    const QString a = f.path(QStringLiteral("a.qor"));
    f.dialogs.save_files = {a};
    QVERIFY(form.files().saveAs());
    // a.qor holds the A4 map, 6 hexes wide, while this one is 15 wide, so the width tells below
    // which map is loaded. The map was just saved, so no save prompt comes here.
    form.files().newStandardMap();
    f.doc().mutableMap().at(1, 1).level = 103;
    // Writing to the map directly does not go through an editing tool, so the test marks the
    // document unsaved itself; the save prompt depends on it.
    f.doc().markUnsaved();

    // Cancel at the save prompt keeps the edited map.
    f.dialogs.save_answers = {SaveAnswer::Cancel};
    recent_item(form, 1)->trigger();
    QCOMPARE(f.doc().mutableMap().map_width(), 15);
    QVERIFY(f.doc().isModified());
    // windowTitle() returns the text with Qt's [*] placeholder still in it. The title also has no
    // file name, as this map was never saved.
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR[*]"));

    // No: the chosen map replaces it.
    f.dialogs.save_answers = {SaveAnswer::No};
    recent_item(form, 1)->trigger();
    QCOMPARE(f.doc().mutableMap().map_width(), 6);
    QVERIFY(!f.doc().isModified());
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR - a.qor"));
    // One prompt for each of the two triggers, the cancelled one included.
    QCOMPARE(f.dialogs.texts(QStringLiteral("save")).size(), 2);
    QCOMPARE(f.dialogs.unexpected, 0);
}

void TestRecentFiles::missingFileIsRemovedWithMessage() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    const QString a = f.path(QStringLiteral("a.qor"));
    const QString gone = f.path(QStringLiteral("gone.qor"));
    f.dialogs.save_files = {a, gone};
    QVERIFY(form.files().saveAs());
    QVERIFY(form.files().saveAs());
    QVERIFY(QFile::remove(gone));
    // An unsaved map is not touched, and not even asked about, for a file that is gone.
    f.doc().mutableMap().at(1, 1).level = 103;
    f.doc().markUnsaved();

    // Makes sure that item 1 is the deleted file, saved last, before it is triggered.
    QCOMPARE(recent_item(form, 1)->data().toString(), gone);
    recent_item(form, 1)->trigger();
    QCOMPARE(f.dialogs.texts(QStringLiteral("information")),
             QStringList{
                 QDir::toNativeSeparators(gone) +
                 QStringLiteral(" no longer exists. It has been removed from the recent files.")});
    // The check for the file comes before the save prompt: asking first could make the user
    // discard edits for a map that cannot be opened.
    QCOMPARE(f.dialogs.texts(QStringLiteral("save")).size(), 0);
    QCOMPARE(recent_menu(form), QStringList{QStringLiteral("&1 a.qor")});
    QCOMPARE(stored_list(), QStringList{a});
    QCOMPARE(f.doc().mutableMap().at(1, 1).level, 103);
    QVERIFY(f.doc().isModified());
    // The open map was itself saved as gone.qor. Dropping the list entry leaves the document its
    // name and its unsaved mark.
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR - gone.qor[*]"));
    QCOMPARE(f.dialogs.unexpected, 0);
}

void TestRecentFiles::keptBetweenRuns() {
    AppFixture f;
    const QString a = f.path(QStringLiteral("a.qor"));
    {
        MainWindow& form = f.start();
        form.files().newA4Map();
        f.dialogs.save_files = {a};
        QVERIFY(form.files().saveAs());
        // Destroys the window but not the fixture, so the second start() finds the settings of the
        // first. The inner scope keeps the dangling form reference out of reach.
        f.form.reset();
    }
    // The next run lists it, and opens it from the menu.
    MainWindow& again = f.start();
    QCOMPARE(recent_menu(again), QStringList{QStringLiteral("&1 a.qor")});
    recent_item(again, 1)->trigger();
    QCOMPARE(again.windowTitle(), QStringLiteral("QOR - a.qor"));

    // A list written by another copy of the editor shows when the File menu opens.
    RecentFiles other = RecentFiles::read(*editor_settings());
    other.add(f.path(QStringLiteral("elsewhere.qor")));
    // This goes past the window, which is not told of the change, so its menu still shows the old
    // list on the next line.
    other.write(*editor_settings());
    QCOMPARE(recent_menu(again), QStringList{QStringLiteral("&1 a.qor")});
    // Emitted by hand in place of a user opening the File menu; this is when the window reads the
    // stored list again. elsewhere.qor is listed although the test never creates it: a missing
    // file is noticed when it is chosen.
    emit again.findChild<QMenu*>(QStringLiteral("File1"))->aboutToShow();
    QCOMPARE(recent_menu(again),
             (QStringList{QStringLiteral("&1 elsewhere.qor"), QStringLiteral("&2 a.qor")}));
}

void TestRecentFiles::clearEmptiesTheMenu() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    f.dialogs.save_files = {f.path(QStringLiteral("a.qor"))};
    QVERIFY(form.files().saveAs());
    form.findChild<QAction*>(QStringLiteral("ClearRecentFiles1"))->trigger();
    QCOMPARE(recent_menu(form), QStringList());
    // The stored list has to be emptied too, or the entries would come back when the File menu
    // next opens.
    QCOMPARE(stored_list(), QStringList());
    QVERIFY(!form.findChild<QMenu*>(QStringLiteral("RecentFiles1"))->menuAction()->isEnabled());
}

// Creates the QApplication that the window tests need for their widgets.
QTEST_MAIN(TestRecentFiles)
#include "test_recentfiles.moc"
