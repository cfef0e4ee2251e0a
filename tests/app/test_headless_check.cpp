// SPDX-License-Identifier: MIT
// `qor --check` through the real executable: the table of small maps as files, in text
// and JSON; exit codes; the whole map's problems of reading a file; water options; a
// map's checks file; usage errors.
#include "app/headlesscheck.h"
#include "model/checksfile.h"
#include "model/mapfile.h"
#include "support/checkcases.h"
#include "support/fileio.h"
#include "support/qorprocess.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace qor;
using namespace qor::test;

namespace {

using Run = QorRun;

/// The case's expected problems without the sides, as text lines tell them.
QStringList without_sides(const QStringList& keys) {
    // A key reads "check-id CCRR", with "/side" after it when the problem belongs to an edge.
    // Taking the part before the first slash turns "link-one-sided 0303/1" into "link-one-sided
    // 0303" and leaves a key without a side whole. Two sides of one hex give two equal keys, and
    // both stay, since the text output has a line for each problem.
    QStringList out;
    for (const QString& key : keys)
        out << key.section(u'/', 0, 0);
    // The lines found in the output are sorted before they are compared, so this list has to be
    // sorted as well.
    out.sort();
    return out;
}

} // namespace

// Each test writes map files into one temporary directory, runs the executable on them as a
// separate process and compares its exit code, standard output and standard error. The directory
// lasts for the whole test program, so a file left beside a map is still there when a later test
// uses the same case name.
class TestHeadlessCheck : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // theTilesetsRolesAndRules() joins this to file names with a plain +, so the configured
    // directory has to end in a slash.
    const QString tileset_ = QStringLiteral(QOR_DEFAULT_TILESET_DIR);

    QString path(const QString& name) const { return dir_.filePath(name); }

    /// Writes the case's map as a file and returns its path.
    QString writeCase(const CheckCase& t, const QString& name) const {
        // The case's build step edits a plain map of the wanted size in place, so a case only
        // describes what differs from plain.
        HexMap map = plain_map(t.width, t.height);
        t.build(map);
        const QString file = path(name);
        // QCOMPARE leaves the function with a bare return when it fails, which does not compile in
        // a function that returns a QString. Inside the lambda it leaves only the lambda: the
        // failure is recorded and the path is still returned.
        [&] { QCOMPARE(write_map_file(file, map, QStringLiteral("graphics\\")), std::nullopt); }();
        return file;
    }

    // Finds a case by its exact name in the table. Spaces become dashes in the file name, so
    // "plain map" is written as plain-map.qor; a second call with the same name writes the same
    // path again.
    QString writeNamedCase(const char* name) const {
        for (const CheckCase& t : check_cases())
            if (qstrcmp(t.name, name) == 0)
                return writeCase(t, QString::fromLatin1(name).replace(u' ', u'-') +
                                        QStringLiteral(".qor"));
        // A misspelt name ends the whole test program here. qFatal does not return, which is why
        // no return statement follows.
        qFatal("no case %s", name);
    }

    // Puts --check first and the default tileset last, on a copy of the caller's list. Tests that
    // need another tileset, or the bare command line, call runQor() themselves.
    Run check(QStringList arguments) const {
        arguments.prepend(QStringLiteral("--check"));
        arguments << QStringLiteral("--tileset") << tileset_;
        return runQor(arguments);
    }

private slots:
    // Qt Test runs this first and skips the other tests if it fails, so none of them has to check
    // the directory again.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void everyCaseInOneRun() {
        // All the table's maps in one run, in the manner of a compiler: one line each
        // problem, "FILE:CCRR: severity: message [check-id]", the maps in the order given.
        QStringList files;
        // Keyed by the path as passed on the command line, which is also how the output names the
        // map. Cases with no problems get an entry with an empty list.
        std::map<QString, QStringList> expected;
        for (std::size_t i = 0; i < check_cases().size(); ++i) {
            const CheckCase& t = check_cases()[i];
            if (t.water_level != 0)
                continue; // a water option for the whole run: waterOptions()
            // The number is the case's index in the table, gaps included where cases are skipped,
            // so the JSON part below can work out the same path again.
            const QString file = writeCase(t, QStringLiteral("case%1.qor").arg(i));
            files << file;
            expected[file] = without_sides(t.expectedKeys());
        }
        const Run run = check(files);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exit_code, 1); // some cases show errors
        // Captures the file, the hex, the severity, the message and the check id. The hex is
        // required, so a problem of the whole map would fail the match; four or more digits leave
        // room for columns or rows above 99.
        static const QRegularExpression line(
            QStringLiteral("^(.*):([0-9]{4,}): (error|warning|note): (.+) \\[([a-z-]+)\\]$"));
        std::map<QString, QStringList> found;
        QString last_file;
        for (const QString& text : run.out.split(u'\n', Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = line.match(text);
            QVERIFY2(m.hasMatch(), qPrintable(text));
            // Several lines for one map give equal indexes and pass; going back to an earlier map
            // gives a smaller one and fails. Before the first line last_file is empty, is not in
            // the list and counts as -1.
            QVERIFY2(files.indexOf(m.captured(1)) >= files.indexOf(last_file), "maps in order");
            last_file = m.captured(1);
            // Puts the parts back in the order of the table's keys: "link-one-sided 0303".
            found[m.captured(1)] << m.captured(5) + u' ' + m.captured(2);
        }
        // Walks the maps and not the output, so a map that printed nothing is compared too, as an
        // empty list.
        for (const QString& file : files) {
            QStringList keys = found[file];
            keys.sort();
            QCOMPARE(keys, expected[file]);
        }
        // The keys leave out severity and wording, so one full line of each severity is compared
        // here as text.
        QVERIFY(run.out.contains(
            QStringLiteral(":0303: error: road link to 0302 has no road back [link-one-sided]\n")));
        QVERIFY(run.out.contains(QStringLiteral(
            ":0201: warning: drops 3 levels to 0101 with no cliff or crest (the limit is 2) "
            "[level-step]\n")));
        QVERIFY(run.out.contains(
            QStringLiteral(":0101: note: Minefield lies in 2 separate parts; the smallest, of 1 "
                           "hex, starts here [zone-parts]\n")));

        // The same as one JSON array, with the sides of the edges.
        const Run json = check(files << QStringLiteral("--format=json"));
        // The << in the call above added the option to `files` itself, so the list no longer holds
        // only maps. The loops below do not use it.
        QCOMPARE(json.exit_code, 1);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(json.out.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        std::map<QString, QStringList> from_json;
        for (const QJsonValue& v : doc.array()) {
            const QJsonObject o = v.toObject();
            QString key = o[u"check"].toString() + u' ' + o[u"hex"].toString();
            // A problem of a hex and not of an edge must carry an explicit null. A side left out
            // altogether is undefined, not null, and would end up in the key as "/0".
            if (!o[u"side"].isNull())
                key += u'/' + QString::number(o[u"side"].toInt());
            // The hex text must agree with the separate numbers: column 3 and row 2 give "0302".
            QCOMPARE(o[u"hex"].toString(), QStringLiteral("%1%2")
                                               .arg(o[u"column"].toInt(), 2, 10, QChar(u'0'))
                                               .arg(o[u"row"].toInt(), 2, 10, QChar(u'0')));
            QVERIFY(!o[u"message"].toString().isEmpty());
            QVERIFY(o[u"severity"].toString() == u"error" ||
                    o[u"severity"].toString() == u"warning" ||
                    o[u"severity"].toString() == u"note");
            from_json[o[u"file"].toString()] << key;
        }
        for (std::size_t i = 0; i < check_cases().size(); ++i) {
            const CheckCase& t = check_cases()[i];
            if (t.water_level != 0)
                continue;
            QStringList keys = from_json[path(QStringLiteral("case%1.qor").arg(i))];
            keys.sort();
            // Only the found keys are sorted here, so expectedKeys() has to return its list
            // already in sorted order.
            QCOMPARE(keys, t.expectedKeys());
        }
    }

    void exitCodes() {
        // A clean map prints nothing and exits 0; warnings alone exit 0; an error 1.
        const Run clean = check({writeNamedCase("plain map")});
        QCOMPARE(clean.exit_code, 0);
        QCOMPARE(clean.out, QString());
        QCOMPARE(clean.err, QString());
        const Run warning = check({writeNamedCase("road that stops inside the map")});
        QCOMPARE(warning.exit_code, 0);
        QCOMPARE(warning.out.count(u'\n'), 1);
        const Run error = check({writeNamedCase("road link with no road back")});
        QCOMPARE(error.exit_code, 1);
        // A clean map as an empty JSON array.
        const Run empty = check(
            {writeNamedCase("plain map"), QStringLiteral("--format"), QStringLiteral("json")});
        QCOMPARE(empty.exit_code, 0);
        QCOMPARE(QJsonDocument::fromJson(empty.out.toUtf8()).array().size(), 0);
    }

    void unreadableMapsAndTilesets() {
        // A file that is not a map is said on standard error and fails the run; the maps
        // after it are still checked.
        const QString bad = path(QStringLiteral("notamap.qor"));
        QVERIFY(writeFile(bad, "hello\r\n"));
        const QString good = writeNamedCase("road that stops inside the map");
        const Run run = check({bad, good});
        // The failure comes from the unreadable file: the other map has only a warning, which
        // exits 0 by itself, as exitCodes() shows.
        QCOMPARE(run.exit_code, 1);
        QVERIFY2(run.err.startsWith(QStringLiteral("qor: ")) && run.err.contains(u"notamap.qor"),
                 qPrintable(run.err));
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY(run.out.contains(good + QStringLiteral(":0303: warning:")));
        // Calls runQor() directly because check() would add a second --tileset.
        const Run missing = runQor({QStringLiteral("--check"), good, QStringLiteral("--tileset"),
                                    path(QStringLiteral("no-tileset"))});
        QCOMPARE(missing.exit_code, 1);
        QVERIFY(missing.err.startsWith(QStringLiteral("qor: cannot load the tileset")));
        QCOMPARE(missing.out, QString());
    }

    void setsTheFileNamesButTheTilesetLacks() {
        // The reader leaves them out: one problem of the whole map per kind, an error.
        HexMap map = plain_map(3, 3);
        QByteArray text = serialize_map(map, QStringLiteral("graphics\\"));
        // The second hex's ground line (line 5 + 74 + 1) names ground 42.
        QList<QByteArray> lines = text.split('\n');
        lines[4 + 74 + 1] = "42\r";
        const QString file = path(QStringLiteral("lacking.qor"));
        QVERIFY(writeFile(file, lines.join('\n')));
        const Run run = check({file});
        QCOMPARE(run.exit_code, 1);
        // No hex number follows the file name, as the problem belongs to the whole map.
        QCOMPARE(run.out, file + QStringLiteral(": error: 1 hex of the file names ground sets "
                                                "the tileset lacks; they were read as ground 0 "
                                                "[unknown-set]\n"));
    }

    void theTilesetsRolesAndRules() {
        // A tileset of its own: a terrain file that makes every orchard an error on any
        // ground but fields, and says what it could not take on standard error.
        QTemporaryDir tileset;
        QVERIFY(QDir().mkpath(tileset.path()));
        for (const QString& name :
             QDir(tileset_).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (name == u"QORterrain.inf")
                continue;
            // Copies with the system's cp, directories included, and waits for it to end; a
            // missing cp or a failed copy gives a result other than 0.
            QVERIFY(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), tileset_ + name,
                                                             tileset.path()}) == 0);
        }
        QVERIFY(writeFile(tileset.filePath(QStringLiteral("QORterrain.inf")),
                          "[RULES]\nOrchard on set 0, Sand: error: only in fields\n"
                          "Orchard on Nowhere\n"));
        const QString sand = writeNamedCase("orchard on sand");
        const Run run =
            runQor({QStringLiteral("--check"), sand, QStringLiteral("--tileset"), tileset.path()});
        QCOMPARE(run.exit_code, 1);
        QCOMPARE(run.out, sand + QStringLiteral(":0101: error: Orchard on Sand: only in fields "
                                                "[tileset-rule]\n"));
        QVERIFY2(run.err.startsWith(QStringLiteral("warning: ")) &&
                     run.err.contains(QStringLiteral("QORterrain.inf line 3: a rule is")),
                 qPrintable(run.err));
        // The same tileset with the same refused rule exits 0 here, so a warning about the terrain
        // file does not fail a run.
        QCOMPARE(runQor({QStringLiteral("--check"), writeNamedCase("orchard on fields"),
                         QStringLiteral("--tileset"), tileset.path()})
                     .exit_code,
                 0);
    }

    void waterOptions() {
        // Woods at level -1: under water at level 0, not at -1, shown with the option.
        const QString file = writeNamedCase("woods under water");
        QCOMPARE(check({file}).out.count(u'\n'), 1);
        // The value starts with a dash and stands as an argument of its own; it must be read as
        // the level and not as another option. The wall case below uses the form with an equals
        // sign.
        QCOMPARE(check({file, QStringLiteral("--water-level"), QStringLiteral("-1")}).out,
                 QString());
        QCOMPARE(check({file, QStringLiteral("--underwater-features")}).out, QString());
        const QString wall = writeNamedCase("wall between two hexes under water");
        QCOMPARE(check({wall, QStringLiteral("--underwater-roads")}).out, QString());
        QCOMPARE(check({wall, QStringLiteral("--water-level=-1")}).out, QString());
    }

    void checksFileSwitchesChecksOff() {
        const QString file = writeNamedCase("minefield in two parts");
        // Shows that the problem is reported before anything is switched off; without this the
        // empty output below would prove nothing.
        QCOMPARE(check({file}).out.count(u'\n'), 1);
        CheckSwitches off;
        off.set(CheckId::ZoneParts, false);
        // The runs below are not told about this file; the executable has to find it from the
        // map's path.
        QCOMPARE(write_checks_file(checks_file_for(file), off), std::nullopt);
        QCOMPARE(check({file}).out, QString());
        QCOMPARE(check({file, QStringLiteral("--all-checks")}).out.count(u'\n'), 1);
        // A checks file that cannot be read: said once, and every check runs.
        QVERIFY(writeFile(checks_file_for(file), "{\"format\": \"qor-checks\", \"version\": 1, "
                                                 "\"off\": [\"no-such-check\"]}"));
        const Run broken = check({file});
        QCOMPARE(broken.out.count(u'\n'), 1);
        QVERIFY2(broken.err.startsWith(QStringLiteral("warning: The checks file")) &&
                     broken.err.contains(u"no-such-check") &&
                     broken.err.contains(u"Every check runs"),
                 qPrintable(broken.err));
        QCOMPARE(broken.exit_code, 0);
    }

    // Each row is a complete command line, run without the additions of check(). No test creates
    // m.qor, so the usage error has to be reported before the map is missed.
    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no map") << QStringList{QStringLiteral("--check")}
                                << QStringLiteral("no map file given");
        QTest::newRow("format") << QStringList{QStringLiteral("--check"), QStringLiteral("m.qor"),
                                               QStringLiteral("--format"), QStringLiteral("xml")}
                                << QStringLiteral("--format takes text or json, not \"xml\"");
        QTest::newRow("format without value")
            << QStringList{QStringLiteral("--check"), QStringLiteral("m.qor"),
                           QStringLiteral("--format")}
            << QStringLiteral("--format needs a value");
        QTest::newRow("water level")
            << QStringList{QStringLiteral("--check"), QStringLiteral("m.qor"),
                           QStringLiteral("--water-level=51")}
            << QStringLiteral("--water-level takes a whole number from "
                              "-50 to 50, not \"51\"");
        QTest::newRow("value for --check") << QStringList{QStringLiteral("--check=m.qor")}
                                           << QStringLiteral("--check takes no value");
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--check"), QStringLiteral("m.qor"),
                           QStringLiteral("--scale"), QStringLiteral("2")}
            << QStringLiteral("unknown option --scale");
    }
    void usageErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run run = runQor(arguments);
        // Usage errors have a code of their own, 2, apart from the 1 of a map with errors or a
        // file that cannot be read.
        QCOMPARE(run.exit_code, 2);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QStringLiteral("qor: %1 (see --help)\n").arg(message));
    }

    void help() {
        // Without --help this command line would be the "no map" usage error, so help has to take
        // precedence over the missing map.
        const Run run = runQor({QStringLiteral("--check"), QStringLiteral("--help")});
        QCOMPARE(run.exit_code, 0);
        QCOMPARE(run.out, headless_check_usage());
        QVERIFY(run.out.startsWith(QStringLiteral("Usage: qor --check")));
        // The editor's own help lists the check's options too.
        const Run editor = runQor({QStringLiteral("--help")});
        QVERIFY(editor.out.contains(QStringLiteral("  --all-checks ")));
    }
};

// Makes an application object without a GUI, so the test program itself needs no display.
QTEST_GUILESS_MAIN(TestHeadlessCheck)
#include "test_headless_check.moc"
