// SPDX-License-Identifier: MIT
#include "app/commandline.h"

#include <QSet>
#include <QTest>

using namespace qor;

namespace {

// Paths that "exist" for the table below.
const QSet<QString> kExisting = {
    QStringLiteral("/terrain/map.qor"), QStringLiteral("/tiles/"),
    QStringLiteral("/tmp/graphics"),    QStringLiteral("/c/maps/old.qor"),
    QStringLiteral("/tmp/Upper.QOR"),
};

} // namespace

// Checks how command line arguments become a tileset folder and a map file. The table in
// rules_data feeds rules, which hands the parser a fake file system and a scripted tileset dialog,
// so no row touches the disk or opens a window. The remaining tests cover repeated dialogs, the
// folder part of a path and the help and version texts.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void chooseTilesetEachTime();
    void folderOfFile();
    void info();
};

// Each row gives the arguments, the dialog answers they must use up, and the two expected results.
// An empty folder means that no argument set one, while "DEFAULT" appears only when a dialog is
// cancelled.
void TestCommandLine::rules_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("dialog"); // answers of the tileset dialog, "" = cancel
    QTest::addColumn<QString>("folder");     // expected tileset folder ("" = default)
    QTest::addColumn<QString>("map");

    const auto L = [](std::initializer_list<const char*> items) {
        QStringList list;
        for (const char* i : items)
            list << QString::fromUtf8(i);
        return list;
    };
    QTest::newRow("nothing") << QStringList() << QStringList() << ""
                             << "";
    // What follows "/t" has no separator here, so it is taken as a folder under the current one:
    // "graphics2" gets "./" in front and "/" behind.
    QTest::newRow("/t bare name") << L({"/tgraphics2"}) << QStringList() << "./graphics2/"
                                  << "";
    // The same wrapping around an empty name leaves "./" and "/" side by side.
    QTest::newRow("/t alone") << L({"/t"}) << QStringList() << ".//"
                              << "";
    // A value that already holds a separator is passed through as it is, without even a closing
    // slash; --tileset differs, as it adds one.
    QTest::newRow("/t path unchanged")
        << L({"/t/home/me/tiles"}) << QStringList() << "/home/me/tiles"
        << "";
    QTest::newRow("/t windows path") << L({"/tC:\\tiles\\"}) << QStringList() << "C:\\tiles\\"
                                     << "";
    QTest::newRow("later folder wins")
        << L({"/tone", "/t/abs/two/"}) << QStringList() << "/abs/two/"
        << "";
    QTest::newRow("--tileset adds separator")
        << L({"--tileset", "/x/tiles"}) << QStringList() << "/x/tiles/"
        << "";
    QTest::newRow("--tileset= keeps separator")
        << L({"--tileset=/x/tiles/"}) << QStringList() << "/x/tiles/"
        << "";
    QTest::newRow("--tileset without value ignored") << L({"--tileset"}) << QStringList() << ""
                                                     << "";
    QTest::newRow("/c picks a file")
        << L({"/c"}) << L({"/picked/set/QORtiles.inf"}) << "/picked/set/"
        << "";
    // A cancel is not a no-op: it replaces the "./other/" set by the earlier argument.
    QTest::newRow("/c cancelled gives default over earlier /t")
        << L({"/tother", "/c"}) << L({""}) << "DEFAULT"
        << "";
    QTest::newRow("--choose-tileset") << L({"--choose-tileset"}) << L({"/p/QORtiles.inf"}) << "/p/"
                                      << "";
    QTest::newRow("map argument") << L({"maps/castle.qor"}) << QStringList() << ""
                                  << "maps/castle.qor";
    QTest::newRow("upper-case extension is a map") << L({"castle.QOR"}) << QStringList() << ""
                                                   << "castle.QOR";
    QTest::newRow("mixed-case extension is a map")
        << L({"/tmp/Upper.QOR", "x.Qor"}) << QStringList() << ""
        << "x.Qor";
    QTest::newRow("last map wins") << L({"a.qor", "b.qor"}) << QStringList() << ""
                                   << "b.qor";
    // Option letters are case-sensitive, so "/Tgraphics" sets no folder and "/Cx.qor" asks
    // nothing; only the .qor ending of the second counts.
    QTest::newRow("capital option only a map test")
        << L({"/Tgraphics", "/Cx.qor"}) << QStringList() << ""
        << "/Cx.qor";
    QTest::newRow("existing path starting /t is a map")
        << L({"/terrain/map.qor"}) << QStringList() << ""
        << "/terrain/map.qor";
    QTest::newRow("existing path starting /c is a map, no dialog")
        << L({"/c/maps/old.qor"}) << QStringList() << ""
        << "/c/maps/old.qor";
    // The existence test comes before the option test; otherwise this would give the folder
    // "iles/".
    QTest::newRow("existing folder starting /t is not a tileset option")
        << L({"/tiles/"}) << QStringList() << ""
        << "";
    QTest::newRow("existing file without .qor ignored")
        << L({"/tmp/graphics"}) << QStringList() << ""
        << "";
    // The .qor ending alone is enough to make this a map, since the path is not in kExisting.
    QTest::newRow("missing map starting /t is a map, not the /t option")
        << L({"/tmp/new.qor"}) << QStringList() << ""
        << "/tmp/new.qor";
    QTest::newRow("missing map starting /c is a map, no dialog")
        << L({"/c/new.QOR"}) << QStringList() << ""
        << "/c/new.QOR";
    // Only the two characters "/t" are cut off, and the slash left in "errain/other" prevents the
    // "./" wrapping.
    QTest::newRow("non-existing /t path without .qor is an option")
        << L({"/terrain/other"}) << QStringList() << "errain/other"
        << "";
    QTest::newRow("/t bare name and a map")
        << L({"/tgraphics2", "/tmp/x.qor"}) << QStringList() << "./graphics2/"
        << "/tmp/x.qor";
    QTest::newRow("unknown options ignored")
        << L({"--frobnicate", "-x", "/q"}) << QStringList() << ""
        << "";
    QTest::newRow("folder and map together") << L({"/tset", "m.qor"}) << QStringList() << "./set/"
                                             << "m.qor";
}

void TestCommandLine::rules() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, dialog);
    QFETCH(QString, folder);
    QFETCH(QString, map);

    CommandLineContext context;
    context.default_folder = QStringLiteral("DEFAULT");
    // The match is exact, including case and a closing slash: "/tiles/" exists but "/tiles" does
    // not.
    context.exists = [](const QString& a) { return kExisting.contains(a); };
    int asked = 0;
    // Hands out the row's answers in order. A call beyond the list is not counted but acts as a
    // cancel, so an unwanted dialog shows up as "DEFAULT" in the folder.
    context.choose_tileset_file = [&]() -> std::optional<QString> {
        if (asked >= dialog.size())
            return std::nullopt;
        const QString answer = dialog[asked++];
        if (answer.isEmpty())
            return std::nullopt;
        return answer;
    };
    const StartupArguments result = parse_command_line(args, context);
    QCOMPARE(result.tileset_folder, folder);
    QCOMPARE(result.map_file, map);
    // Catches the opposite case, a dialog that should have been shown but was not.
    QCOMPARE(asked, dialog.size());
}

void TestCommandLine::chooseTilesetEachTime() {
    // Every "/c" shows the dialog again; the last answer counts.
    CommandLineContext context;
    context.default_folder = QStringLiteral("DEFAULT");
    int asked = 0;
    context.choose_tileset_file = [&]() -> std::optional<QString> {
        ++asked;
        // The first answer alone would give "/first/"; the cancel that follows must override it
        // with the default.
        return asked == 1 ? std::optional<QString>(QStringLiteral("/first/QORtiles.inf"))
                          : std::nullopt;
    };
    const StartupArguments result =
        parse_command_line({QStringLiteral("/c"), QStringLiteral("/c")}, context);
    QCOMPARE(asked, 2);
    QCOMPARE(result.tileset_folder, QStringLiteral("DEFAULT"));
}

// The closing slash stays in the result, so a file in the root gives "/" and not an empty string.
void TestCommandLine::folderOfFile() {
    QCOMPARE(folder_of_file(QStringLiteral("/a/b/QORtiles.inf")), QStringLiteral("/a/b/"));
    QCOMPARE(folder_of_file(QStringLiteral("/QORtiles.inf")), QStringLiteral("/"));
}

// Ordinary arguments give no text at all, which is how a caller tells them from a request for
// information.
void TestCommandLine::info() {
    QVERIFY(!command_line_info({QStringLiteral("map.qor")}));
    const auto help = command_line_info({QStringLiteral("--help")});
    QVERIFY(help);
    // The option is also the failure message, so a failed check names the one missing from the
    // help.
    for (const char* option : {"--tileset", "--choose-tileset", "--export", "--version", "/c"})
        QVERIFY2(help->contains(QString::fromUtf8(option)), option);
    const auto version = command_line_info({QStringLiteral("--version")});
    QVERIFY(version);
    QVERIFY(version->contains(QStringLiteral(QOR_VERSION)));
}

// No GUI application is needed, because the dialog is only a callback here.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
