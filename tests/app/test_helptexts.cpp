// SPDX-License-Identifier: MIT
// The help the program gives: "qor --help" and "qor --export --help" (also from the real
// executable), the manual page, the about box, Help > User Guide and Help > Keyboard
// Shortcuts with the list made from the menus, and Ctrl+N.
#include "app/commandline.h"
#include "app/headlessexport.h"
#include "app/helpwindow.h"
#include "app/mainwindow.h"
#include "app/qorabout.h"
#include "app/shortcutlist.h"
#include "app/userguide.h"
#include "support/appfixture.h"
#include "support/fileio.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QShortcut>
#include <QTest>
#include <QTextBrowser>

using namespace qor;
using namespace qor::test;

namespace {

/// Every long option ("--water-level") and slash option ("/c") named in a text.
QStringList options_in(const QString& text) {
    // Kept in order of first mention and without repeats, so its size is the number of different
    // options.
    QStringList options;
    // The lookbehind accepts an option only where no letter, digit, underscore or hyphen stands
    // before it, so the "/t" in "read/things" does not count. A value after "=" is left out:
    // "--export=x.bmp" gives "--export". Single-dash options such as "-h" are not collected.
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])(--[a-z][a-z-]*|/[tc])"));
    for (auto it = option.globalMatch(text); it.hasNext();) {
        const QString o = it.next().captured(1);
        if (!options.contains(o))
            options << o;
    }
    return options;
}

// The exit code stays -1 unless the program ended by itself, so a check for 0 also catches a
// program that did not start, crashed or hung.
struct Run {
    int exit_code = -1;
    QString out;
};

Run run_qor(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(QOR_EXECUTABLE), arguments);
    Run run;
    // Waits up to a minute. waitForFinished() also returns false when the program could not be
    // started, and the caller then gets the untouched Run with empty output.
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit) {
        run.exit_code = process.exitCode();
        run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    }
    return run;
}

/// The text of a README section, from its heading to the next heading of its level.
QString readme_section(const QString& heading) {
    const QString readme = QString::fromUtf8(readFile(QStringLiteral(QOR_SOURCE_DIR "/README.md")));
    // The newlines on both sides make this match the heading only as a whole line, not where the
    // same words stand inside a paragraph or a longer heading.
    const qsizetype start = readme.indexOf(u'\n' + heading + u'\n');
    if (start < 0)
        return {};
    // start is at the newline before the heading, so 2 covers that newline and the one after it.
    // For "## Using the editor", 19 characters long, the body begins 21 characters after start.
    const qsizetype body = start + heading.size() + 2;
    // The space after the two signs matters: a "### " heading does not match, so subsections stay
    // in the text. With no further heading, the length of -1 makes mid() take everything to the
    // end.
    const qsizetype end = readme.indexOf(QStringLiteral("\n## "), body);
    return readme.mid(body, end < 0 ? -1 : end - body).trimmed();
}

// Gives the keys of the first entry with that command. The text for a missing one is no key name,
// so a comparison fails with a message that says what is wrong.
QString entry_keys(const std::vector<ShortcutEntry>& entries, const QString& command) {
    for (const ShortcutEntry& e : entries)
        if (e.command == command)
            return e.keys;
    return QStringLiteral("(not listed)");
}

} // namespace

// Checks the help texts against each other and against the program, so that none can change alone.
// The texts come from the functions the program itself uses, and options_in() and readme_section()
// pick out what is compared. The class has no members: each test builds its own window or text, so
// the tests can run singly or in another order. A slot ending in _data fills the rows for the slot
// of the same name.
class TestHelpTexts : public QObject {
    Q_OBJECT
private slots:
    void editorHelpListsEveryOptionOnOneLine();
    void whichHelp_data();
    void whichHelp();
    void realExecutableHelp_data();
    void realExecutableHelp();
    void manualPageNamesEveryOption();
    void aboutBox();
    void userGuideIsTheReadmeSection();
    void commandNames_data();
    void commandNames();
    void shortcutListFollowsTheMenus();
    void shortcutsAsUsersKnowThem();
    void helpMenuWindows();
    void ctrlNMakesTheStandardMap();
};

void TestHelpTexts::editorHelpListsEveryOptionOnOneLine() {
    // With no text returned this becomes an empty string, and the checks for the options below
    // then fail.
    const QString help = command_line_info({QStringLiteral("--help")}).value_or(QString());
    // Every option of the export is in the editor's help as well.
    const QStringList export_options = options_in(headless_export_usage());
    // Keeps the loop below from passing just because options_in() found little or nothing.
    QVERIFY(export_options.size() >= 7);
    for (const QString& option : export_options)
        QVERIFY2(help.contains(option), qPrintable(option));
    for (const char* option : {"--tileset", "/t", "--choose-tileset", "/c", "--export", "--help",
                               "--version", "MAP.qor"})
        QVERIFY2(help.contains(QString::fromLatin1(option)), option);
    // One line each: an indented line always starts an option, never continues one.
    for (const QString& text : {help, headless_export_usage()}) {
        for (const QString& line : text.split(u'\n')) {
            // Lines with seven spaces before "qor" are further usage lines, lined up under the
            // text after "Usage: ". Other indented lines must begin with exactly two spaces and
            // then a dash, a slash or a capital, as in "  MAP.qor".
            if (line.startsWith(u' ') && !line.startsWith(QStringLiteral("       qor")))
                QVERIFY2(QRegularExpression(QStringLiteral("^  [-/A-Z]")).match(line).hasMatch(),
                         qPrintable(line));
            // Applies to every line of both texts, the usage lines included.
            QVERIFY2(line.size() <= 90, qPrintable(line));
        }
    }
}

void TestHelpTexts::whichHelp_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected"); // "editor", "export", "version" or "none"
    QTest::newRow("--help") << QStringList{u"--help"_qs} << u"editor"_qs;
    QTest::newRow("-h") << QStringList{u"-h"_qs} << u"editor"_qs;
    QTest::newRow("--export --help") << QStringList{u"--export"_qs, u"--help"_qs} << u"export"_qs;
    QTest::newRow("--export=OUT -h") << QStringList{u"--export=x.bmp"_qs, u"-h"_qs} << u"export"_qs;
    QTest::newRow("help after the map")
        << QStringList{u"--export"_qs, u"x.bmp"_qs, u"m.qor"_qs, u"--help"_qs} << u"export"_qs;
    // The order of the two does not matter: --export selects its own help even when it comes after
    // --help.
    QTest::newRow("--help before --export")
        << QStringList{u"--help"_qs, u"--export"_qs} << u"export"_qs;
    QTest::newRow("--version") << QStringList{u"--version"_qs} << u"version"_qs;
    // After "--" the word --help is no longer an option, so there is nothing to print.
    QTest::newRow("after --") << QStringList{u"--"_qs, u"--help"_qs} << u"none"_qs;
    QTest::newRow("a map") << QStringList{u"m.qor"_qs} << u"none"_qs;
}

void TestHelpTexts::whichHelp() {
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    const std::optional<QString> info = command_line_info(args);
    // An empty optional means that the command line asks for no text.
    if (expected == u"none"_qs) {
        QVERIFY(!info);
        return;
    }
    QVERIFY(info);
    // The export help must match in full. For the editor only the usage line is compared here; its
    // options are checked in editorHelpListsEveryOptionOnOneLine().
    if (expected == u"export"_qs)
        QCOMPARE(*info, headless_export_usage());
    else if (expected == u"editor"_qs)
        QVERIFY(info->startsWith(u"Usage: qor [options] [MAP.qor]\n"_qs));
    else
        QCOMPARE(*info, QStringLiteral("qor " QOR_VERSION " (built " QOR_BUILD_DATE ")\n"));
}

void TestHelpTexts::realExecutableHelp_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    // The expected text is made inside the test by the same function, so the comparison shows that
    // the executable prints it whole and unchanged.
    QTest::newRow("qor --help") << QStringList{u"--help"_qs}
                                << command_line_info({u"--help"_qs}).value_or(QString());
    QTest::newRow("qor --export --help")
        << QStringList{u"--export"_qs, u"--help"_qs} << headless_export_usage();
}

void TestHelpTexts::realExecutableHelp() {
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    const Run run = run_qor(args);
    // Compared first, so that a program that did not run shows up as -1 and not as a difference in
    // the text.
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(run.out, expected);
}

void TestHelpTexts::manualPageNamesEveryOption() {
    QString man = QString::fromUtf8(readFile(QStringLiteral(QOR_SOURCE_DIR "/packaging/qor.1.in")));
    QVERIFY(!man.isEmpty());
    // Undoes the manual page markup before options are looked for. "\fB\-\-export\fR" becomes
    // "--export"; with the font code left in, the "B" before the hyphens would keep options_in()
    // from seeing the option.
    man.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    man.remove(QStringLiteral("\\fR"))
        .remove(QStringLiteral("\\fP"))
        .remove(QStringLiteral("\\fB"));
    const QString help = command_line_info({u"--help"_qs}).value_or(QString());
    const QStringList help_options = options_in(help);
    // Compared in both directions, so an option added to or removed from only one of the two texts
    // is found.
    for (const QString& option : help_options)
        QVERIFY2(man.contains(option), qPrintable(option + u" is not in the manual page"_qs));
    // And the manual promises nothing the program does not take.
    for (const QString& option : options_in(man))
        QVERIFY2(help_options.contains(option), qPrintable(option + u" is not in --help"_qs));
    // Extensions are taken in any letter case, and the manual says so.
    QVERIFY(!man.contains(u"lower case"_qs, Qt::CaseInsensitive));
    QVERIFY(!man.contains(u"lowercase"_qs, Qt::CaseInsensitive));
    // A new place in the manual that uses this phrase changes the count, and the number has to
    // follow.
    QCOMPARE(man.count(u"in any letter case"_qs), 3); // maps, export files, length units
}

void TestHelpTexts::aboutBox() {
    TForm2 box;
    QStringList lines;
    for (const QLabel* label : box.findChildren<QLabel*>())
        lines << label->text();
    // Joined into one text because the check is only that each item appears somewhere, not in
    // which label.
    const QString all = lines.join(u'\n');
    for (const QString& part :
         {u"Skarnhold Map Editor"_qs, QStringLiteral(QOR_VERSION), QStringLiteral(QOR_BUILD_DATE),
          u"MIT licence"_qs, u"Qt "_qs + QString::fromLatin1(qVersion())})
        QVERIFY2(all.contains(part), qPrintable(part + u" missing from:\n"_qs + all));
    // Every line fits the fixed box.
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        // Only labels without a picture are measured, since a picture's label has no line of text
        // to fit.
        if (label->pixmap().isNull())
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
        // geometry() is given in the coordinates of the label's parent, so this compares like with
        // like for labels placed directly on the box.
        QVERIFY(QRect(QPoint(0, 0), box.size()).contains(label->geometry()));
    }
}

void TestHelpTexts::userGuideIsTheReadmeSection() {
    const QString guide = user_guide_markdown();
    const QString section = readme_section(u"## Using the editor"_qs);
    // readme_section() returns an empty string when the heading is gone, and this stops the test
    // there.
    QVERIFY(section.size() > 500);
    QVERIFY(guide.startsWith(u"# Skarnhold Map Editor User Guide\n"_qs));
    // Skips the guide's own title: the first blank line ends it, and 2 steps over the two
    // newlines. Both texts are trimmed, so only blank space at the ends may differ.
    QCOMPARE(guide.mid(guide.indexOf(u"\n\n"_qs) + 2).trimmed(), section);
    for (const char* topic : {"File > New", "Recent Files", "Keyboard Shortcuts", "Export"})
        QVERIFY2(guide.contains(QString::fromLatin1(topic)), topic);
}

void TestHelpTexts::commandNames_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("access key and dots") << u"&Open..."_qs << u"Open"_qs;
    QTest::newRow("inner access key") << u"Save &As..."_qs << u"Save As"_qs;
    // In a Qt caption a doubled ampersand stands for a real one and a single one marks the access
    // key. Simply removing all of them would lose the sign between the words.
    QTest::newRow("real ampersand") << u"Fish && &Chips"_qs << u"Fish & Chips"_qs;
    QTest::newRow("plain") << u"Hex Numbering"_qs << u"Hex Numbering"_qs;
}

void TestHelpTexts::commandNames() {
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QCOMPARE(command_name(caption), name);
}

void TestHelpTexts::shortcutListFollowsTheMenus() {
    AppFixture f;
    MainWindow& form = f.start();
    std::vector<ShortcutEntry> entries = keyboard_shortcuts(form);
    // The standard keys depend on the platform, so they are given as QKeySequence and turned into
    // native text for the comparison, as the list shows them.
    const struct {
        const char* command;
        QKeySequence keys;
    } expected[] = {
        {"File > New > Vesk Standard Map", QKeySequence::New},
        {"File > Open", QKeySequence::Open},
        {"File > Save", QKeySequence::Save},
        {"File > Save As", QKeySequence(u"Ctrl+Shift+S"_qs)},
        {"File > Exit", QKeySequence(u"Ctrl+Q"_qs)},
        {"Map > Export", QKeySequence(u"Ctrl+E"_qs)},
        {"Help > User Guide", QKeySequence::HelpContents},
        {"Edit > Copy", QKeySequence::Copy},
        {"Edit > Paste", QKeySequence::Paste},
        {"Selection tool", QKeySequence(Qt::Key_S)},
        {"Cancel the paste, clear the selection or end the road line",
         QKeySequence(Qt::Key_Escape)},
    };
    for (const auto& e : expected)
        QCOMPARE(entry_keys(entries, QString::fromLatin1(e.command)),
                 e.keys.toString(QKeySequence::NativeText));

    // Exactly one line for every action and shortcut of the window that has a key.
    int with_keys = 0;
    for (const QAction* a : form.findChildren<QAction*>())
        if (!a->shortcut().isEmpty())
            ++with_keys;
    for (const QShortcut* k : form.findChildren<QShortcut*>())
        if (!k->key().isEmpty())
            ++with_keys;
    QCOMPARE(int(entries.size()), with_keys);

    // A key added to the menus later is listed without further work.
    auto* map = form.findChild<QMenu*>(u"Map1"_qs);
    map->addAction(u"&Zoom In"_qs)->setShortcut(QKeySequence(u"Ctrl+="_qs));
    // The list is a snapshot, so it has to be made again after the menu has changed.
    entries = keyboard_shortcuts(form);
    QCOMPARE(entry_keys(entries, u"Map > Zoom In"_qs), u"Ctrl+="_qs);
    // A key outside the menus too.
    auto* hidden = new QAction(u"Pan Left"_qs, &form);
    // The form as parent only owns the action. addAction() below is what attaches it to the
    // window, without putting it in a menu.
    hidden->setShortcut(QKeySequence(Qt::Key_Left));
    form.addAction(hidden);
    QCOMPARE(entry_keys(keyboard_shortcuts(form), u"Pan Left"_qs), u"Left"_qs);

    // Commands are compared in escaped form because the menu path contains a ">", which stands in
    // the HTML as "&gt;".
    const QString html = shortcuts_html(keyboard_shortcuts(form));
    for (const ShortcutEntry& e : keyboard_shortcuts(form))
        QVERIFY(html.contains(e.command.toHtmlEscaped()) && html.contains(e.keys.toHtmlEscaped()));
}

void TestHelpTexts::shortcutsAsUsersKnowThem() {
    AppFixture f;
    MainWindow& form = f.start();
    // Undo shows the key of the platform's standard, without the aliases some platforms
    // add for keys a common keyboard lacks (F14, the Undo key).
    const QString undo = QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText);
    // Fixes the expected key itself; without it, the next check would accept whatever the platform
    // gives.
    QCOMPARE(undo, u"Ctrl+Z"_qs);
    QCOMPARE(entry_keys(keyboard_shortcuts(form), u"Edit > Undo"_qs), undo);
    auto* aliases = new QAction(u"Take Back"_qs, &form);
    // Five keys go in and two come out: F14, the Undo key and Shift+F20 are dropped, so a modifier
    // does not make a high function key acceptable. The others keep their order.
    aliases->setShortcuts({QKeySequence(u"Ctrl+Z"_qs), QKeySequence(Qt::Key_F14),
                           QKeySequence(Qt::Key_Undo), QKeySequence(Qt::SHIFT | Qt::Key_F20),
                           QKeySequence(Qt::Key_Delete)});
    form.addAction(aliases);
    QCOMPARE(entry_keys(keyboard_shortcuts(form), u"Take Back"_qs), u"Ctrl+Z, Del"_qs);
    // No listed key is one of those.
    for (const ShortcutEntry& e : keyboard_shortcuts(form))
        for (const QString& key : e.keys.split(u", "_qs)) {
            // Turns the shown text back into a key. The empty check must come first, as
            // sequence[0] needs at least one key. Qt numbers F13 and up after F12, and the Undo
            // key higher still, so one comparison rules them all out.
            const QKeySequence sequence = QKeySequence::fromString(key, QKeySequence::NativeText);
            QVERIFY2(!sequence.isEmpty() && sequence[0].key() < Qt::Key_F13,
                     qPrintable(e.command + u": "_qs + e.keys));
        }
    // The limit lies between F12 and F13.
    QVERIFY(!listed_key(QKeySequence(Qt::Key_F13)));
    QVERIFY(listed_key(QKeySequence(Qt::Key_F12)));
    QVERIFY(listed_key(QKeySequence(Qt::CTRL | Qt::Key_Plus)));

    // The map's gestures, with the modifiers written as the keys are.
    form.findChild<QAction*>(u"KeyboardShortcuts1"_qs)->trigger();
    auto* window = form.findChild<HelpWindow*>(u"KeyboardShortcuts"_qs);
    QVERIFY(window && window->isVisible());
    // Reads the rendered text, so escaped signs appear as the user sees them.
    const QString list = window->browser()->toPlainText();
    for (const char* gesture :
         {"Space+drag", "Left, Right, Up, Down", "Page Up, Page Down", "Home", "End", "Shift+click",
          "Alt+click", "Alt+right click", "Ctrl+mouse wheel", "Shift+mouse wheel", "Right click",
          "Shift+drag", "Ctrl+drag", "Esc", "Move the map with the pointer",
          "Fill: the tool on the whole region", "Zoom in or out around the pointer",
          "Selection tool", "Cancel the paste, clear the selection or end the road line"})
        QVERIFY2(list.contains(QLatin1StringView(gesture)), gesture);
    // The names above are written out by hand; this loop adds every entry of map_gestures(), so a
    // gesture added there must reach the window too.
    for (const ShortcutEntry& e : map_gestures())
        QVERIFY2(list.contains(e.command) && list.contains(e.keys), qPrintable(e.command));
    QVERIFY(!list.contains(u"F14"_qs));
    QCOMPARE(f.dialogs.count(), 0);
}

void TestHelpTexts::helpMenuWindows() {
    AppFixture f;
    MainWindow& form = f.start();
    form.findChild<QAction*>(u"UserGuide1"_qs)->trigger();
    auto* guide = form.findChild<HelpWindow*>(u"UserGuide"_qs);
    QVERIFY(guide);
    QVERIFY(guide->isVisible());
    // Not modal, so the map can still be used while the guide is open.
    QVERIFY(!guide->isModal());
    const QString text = guide->browser()->toPlainText();
    QVERIFY2(text.contains(u"Vesk Standard Map"_qs), qPrintable(text.left(300)));
    QVERIFY(!text.contains(u"**"_qs)); // rendered, not shown as Markdown source

    // Chosen again, the same window comes back.
    guide->hide();
    form.findChild<QAction*>(u"UserGuide1"_qs)->trigger();
    QCOMPARE(form.findChildren<HelpWindow*>(u"UserGuide"_qs).size(), 1);
    QVERIFY(guide->isVisible());

    form.findChild<QAction*>(u"KeyboardShortcuts1"_qs)->trigger();
    auto* keys = form.findChild<HelpWindow*>(u"KeyboardShortcuts"_qs);
    QVERIFY(keys && keys->isVisible());
    const QString list = keys->browser()->toPlainText();
    // The window must show the same entries that keyboard_shortcuts() gives for this form.
    for (const ShortcutEntry& e : keyboard_shortcuts(form))
        QVERIFY2(list.contains(e.command) && list.contains(e.keys), qPrintable(e.command));
    QCOMPARE(f.dialogs.count(), 0);
}

void TestHelpTexts::ctrlNMakesTheStandardMap() {
    AppFixture f;
    MainWindow& form = f.start();
    form.activateWindow();
    // Qt delivers a shortcut only in the active window, so the key press has to wait until the
    // window system has made it active.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    // Ctrl+N must lead straight to a map of 15 by 17 hexes, with no dialog that the fixture did
    // not expect.
    QCOMPARE(f.doc().mutableMap().map_width(), 15);
    QCOMPARE(f.doc().mutableMap().map_height(), 17);
    QCOMPARE(f.dialogs.unexpected, 0);
}

// As in the other test program, the .moc file is needed because the Q_OBJECT class is declared
// here in the .cpp file.
QTEST_MAIN(TestHelpTexts)
#include "test_helptexts.moc"
