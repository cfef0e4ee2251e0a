// SPDX-License-Identifier: MIT
// The checks file beside a map: the checks switched off, written and read back, what a
// broken file is told, and a file that goes when every check is on again.
#include "model/checksfile.h"
#include "support/fileio.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace qor::test;

// Takes a set of check switches through text and through a file on disk, and feeds the parser
// inputs it must refuse. Qt Test runs each private slot on its own, and brokenFiles once for each
// row that brokenFiles_data adds. A read result carries either switches or an error text, so the
// tests look at the switches before dereferencing them. The write function returns an empty
// optional on success.
class TestChecksFile : public QObject {
    Q_OBJECT

private slots:
    void roundTrip() {
        CheckSwitches off;
        off.set(CheckId::LinkDeadEnd, false);
        off.set(CheckId::ZoneParts, false);
        const QByteArray text = serialize_checks(off);
        // Pins the layout as well as the content: one name per line, indented by eight spaces, and
        // no comma after the last.
        QVERIFY(text.contains("\"off\": [\n        \"link-dead-end\",\n        \"zone-parts\"\n"));
        const ChecksReadResult read = parse_checks(text, QStringLiteral("m.qor.checks"));
        // QVERIFY2 returns from the test on failure, so the dereference below never meets an empty
        // optional.
        QVERIFY2(read.switches, qPrintable(read.error));
        QCOMPARE(*read.switches, off);
        // Without "off", every check is on; keys it does not know are passed over.
        const ChecksReadResult bare = parse_checks(
            R"({"format": "qor-checks", "version": 1, "note": "x"})", QStringLiteral("m"));
        QVERIFY(bare.switches && bare.switches->allOn());
    }

    void brokenFiles_data() {
        // The column names and types must match the QFETCH calls in brokenFiles. The error column
        // holds only the middle of the message: "[]" gives "The checks file /maps/m.qor.checks
        // holds no JSON object."
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("not JSON") << QByteArray("off: zone-parts")
                                  << QStringLiteral("is not JSON (illegal value at byte 1)");
        QTest::newRow("array") << QByteArray("[]") << QStringLiteral("holds no JSON object");
        // The version is a valid 1 here, so the format alone causes the refusal.
        QTest::newRow("format") << QByteArray(R"({"format": "qor-underlay", "version": 1})")
                                << QStringLiteral("is not of the format \"qor-checks\"");
        QTest::newRow("version") << QByteArray(R"({"format": "qor-checks", "version": 2})")
                                 << QStringLiteral("is of a version this program does not read");
        QTest::newRow("off not a list")
            << QByteArray(R"({"format": "qor-checks", "version": 1, "off": "zone-parts"})")
            << QStringLiteral("has an \"off\" that is not a list");
        QTest::newRow("a number") << QByteArray(
                                         R"({"format": "qor-checks", "version": 1, "off": [3]})")
                                  << QStringLiteral("names a check by something other than text");
        // One letter short of "zone-parts", which roundTrip reads back: a near match is refused,
        // not skipped as an unknown key is.
        QTest::newRow("unknown check")
            << QByteArray(R"({"format": "qor-checks", "version": 1, "off": ["zone-part"]})")
            << QStringLiteral("names no check \"zone-part\"");
    }
    void brokenFiles() {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        const ChecksReadResult read = parse_checks(text, QStringLiteral("/maps/m.qor.checks"));
        QVERIFY(!read.switches);
        QCOMPARE(read.error, QStringLiteral("The checks file /maps/m.qor.checks %1.").arg(error));
    }

    void writtenBesideTheMapAndRemovedWhenAllAreOn() {
        QTemporaryDir dir;
        const QString file = checks_file_for(dir.filePath(QStringLiteral("board.qor")));
        // The suffix goes after the whole map name, so ".qor" stays.
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("board.qor.checks"));
        CheckSwitches off;
        off.set(CheckId::SetupUnreachable, false);
        // Puts a real file in place first; without it the removal checked below would prove
        // nothing.
        QCOMPARE(write_checks_file(file, off), std::nullopt);
        const ChecksReadResult read = read_checks_file(file);
        QVERIFY(read.switches);
        QCOMPARE(*read.switches, off);
        QCOMPARE(write_checks_file(file, CheckSwitches{}), std::nullopt);
        QVERIFY(!QFileInfo::exists(file));
        // Nothing to remove is no error either.
        QCOMPARE(write_checks_file(file, CheckSwitches{}), std::nullopt);
        // A folder in its place is refused by name.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("board.qor.checks")));
        QVERIFY(read_checks_file(file).error.contains(QStringLiteral("it is a folder")));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestChecksFile)
#include "test_checksfile.moc"
