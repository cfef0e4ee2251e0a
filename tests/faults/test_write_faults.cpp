// SPDX-License-Identifier: MIT
// A full or failing disk during a save or an export: every program that writes a file
// is run with the write-failure injector preloaded (tests/faults/failwrite.cpp), over a
// table of files and places to fail. Whatever fails, the run must say so (exit status 1
// or an error box, the file named with the system's reason), the old file must keep its
// bytes, no temporary file may be left, and a map must stay unsaved.
#include "model/hexmap.h"
#include "model/mapfile.h"
#include "support/fileio.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

using qor::test::readFile;

namespace {

/// What one run of a program did.
struct Run {
    int exit_code = -1;
    QByteArray out;
    QByteArray err;
    bool finished = false;
};

/// The ways a file is written.
enum class Writer {
    WindowSave,   ///< File > Save in the window (the driver program)
    WindowSaveAs, ///< File > Save As... in the window
    Export,       ///< qor --export
};

/// One file to write: who writes it, from which map, under which name.
struct Target {
    const char* name;
    Writer writer;
    QString file;      ///< the file name written, inside the case's folder
    QStringList extra; ///< the driver's size arguments or the export's map
};

/// Every target of the tables, by name.
const char* const kTargetNames[] = {"map 1x1 saved", "map 6x6 saved as", "small bitmap",
                                    "large bitmap",  "small png",        "small pdf",
                                    "large pdf"};

const QByteArray kOldBytes =
    QByteArray("the old file, which a failed write must leave alone\n").repeated(40);

QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

class TestWriteFaults : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QHash<QString, Target> targets_;
    QHash<QString, qint64> clean_sizes_; ///< the whole file of each target, written cleanly
    int case_number_ = 0;

    QString path(const QString& name) const { return dir_.filePath(name); }

    /// Runs the writer of `target` into `folder` with the injector loaded; `fault` holds
    /// the injector's settings (none: it is loaded but fails nothing).
    Run write(const Target& target, const QString& folder, const QProcessEnvironment& fault) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& key : fault.keys())
            env.insert(key, fault.value(key));
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QOR_FAILWRITE_LIBRARY));
        // A sanitizer build's runtime wants to come first; the injector comes before it,
        // which is safe here since it only passes calls on.
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), (asan.isEmpty() ? QString() : asan + u':') +
                                                       QStringLiteral("verify_asan_link_order=0"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        const QString out = QDir(folder).filePath(target.file);
        QString program;
        QStringList args;
        if (target.writer == Writer::Export) {
            program = QStringLiteral(QOR_EXECUTABLE);
            args << QStringLiteral("--export") << out << QStringLiteral("--tileset")
                 << QStringLiteral(QOR_DEFAULT_TILESET_DIR) << target.extra;
        } else {
            program = QStringLiteral(QOR_FAULT_DRIVER);
            args << (target.writer == Writer::WindowSave ? QStringLiteral("save")
                                                         : QStringLiteral("saveas"))
                 << out << target.extra;
        }
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, args);
        Run run;
        run.finished =
            process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
        run.exit_code = process.exitCode();
        run.out = process.readAllStandardOutput();
        run.err = process.readAllStandardError();
        return run;
    }

    /// A fresh, empty folder for one case, as a canonical path (the injector compares
    /// the folder of each written file with it).
    QString freshFolder() {
        const QString folder = path(QStringLiteral("case%1").arg(++case_number_));
        if (!QDir().mkpath(folder))
            return {};
        return QDir(folder).canonicalPath();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY2(QFile::exists(QStringLiteral(QOR_FAILWRITE_LIBRARY)), QOR_FAILWRITE_LIBRARY);

        // A one-hex map for the small pictures; the sample map for the large bitmap.
        qor::HexMap one(1, 1);
        one.at(1, 1).level = 100;
        one.at(1, 1).feature = 255;
        const QString small_map = path(QStringLiteral("one.qor"));
        QCOMPARE(qor::write_map_file(small_map, one, QStringLiteral(".\\graphics\\")),
                 std::nullopt);
        const QString sample = QStringLiteral(QOR_SOURCE_DIR "/examples/sample.qor");

        const Target all[] = {
            {"map 1x1 saved",
             Writer::WindowSave,
             QStringLiteral("map.qor"),
             {QStringLiteral("1"), QStringLiteral("1")}},
            {"map 6x6 saved as",
             Writer::WindowSaveAs,
             QStringLiteral("map.qor"),
             {QStringLiteral("6"), QStringLiteral("6")}},
            {"small bitmap", Writer::Export, QStringLiteral("map.bmp"), {small_map}},
            {"large bitmap", Writer::Export, QStringLiteral("map.bmp"), {sample}},
            {"small png", Writer::Export, QStringLiteral("map.png"), {small_map}},
            {"small pdf", Writer::Export, QStringLiteral("map.pdf"), {small_map}},
            {"large pdf",
             Writer::Export,
             QStringLiteral("map.pdf"),
             {QStringLiteral("--marks"), sample}},
        };
        // Each target written once cleanly, with the injector loaded but idle: the size
        // of the whole file tells where "the middle" and "the last 16 KB" are.
        for (const Target& target : all) {
            targets_.insert(QString::fromLatin1(target.name), target);
            const QString folder = freshFolder();
            const Run run = write(target, folder, {});
            QVERIFY2(run.finished && run.exit_code == 0, run.err.constData());
            QVERIFY2(run.err.isEmpty(), run.err.constData());
            if (target.writer != Writer::Export)
                QVERIFY2(run.out.startsWith("completed=1 saved=1"), run.out.constData());
            const qint64 size = QFileInfo(QDir(folder).filePath(target.file)).size();
            QVERIFY2(size > 0, target.name);
            clean_sizes_.insert(QString::fromLatin1(target.name), size);
        }
        // The sizes the table is meant to cover: maps inside and past Qt's 16 KB buffer,
        // a bitmap far past it.
        QVERIFY(clean_sizes_.value(QStringLiteral("map 1x1 saved")) < 16 * 1024);
        QVERIFY(clean_sizes_.value(QStringLiteral("map 6x6 saved as")) > 16 * 1024);
        QVERIFY(clean_sizes_.value(QStringLiteral("large bitmap")) > 1024 * 1024);
        // A PDF of many sheets is written in several pieces, past the writer's buffer.
        QVERIFY(clean_sizes_.value(QStringLiteral("large pdf")) > 1024 * 1024);
    }

    void failedWriteIsReportedAndLosesNothing_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("where"); ///< for writes: "start", "middle", "end"
        QTest::addColumn<int>("error");
        for (const char* t : kTargetNames) {
            const QString target = QString::fromLatin1(t);
            QTest::addRow("%s, write fails at byte 0", t)
                << target << QStringLiteral("write") << QStringLiteral("start") << ENOSPC;
            QTest::addRow("%s, write fails in the middle", t)
                << target << QStringLiteral("write") << QStringLiteral("middle") << ENOSPC;
            QTest::addRow("%s, write fails in the last 16 KB", t)
                << target << QStringLiteral("write") << QStringLiteral("end") << EIO;
            QTest::addRow("%s, sync fails", t)
                << target << QStringLiteral("sync") << QString() << EIO;
            QTest::addRow("%s, close fails", t)
                << target << QStringLiteral("close") << QString() << ENOSPC;
        }
    }

    void failedWriteIsReportedAndLosesNothing() {
        QFETCH(QString, target);
        QFETCH(QString, op);
        QFETCH(QString, where);
        QFETCH(int, error);
        const Target t = targets_.value(target);
        const qint64 size = clean_sizes_.value(target);
        QVERIFY(size > 0);

        // The bytes that reach the disk before it fails.
        qint64 after = 0;
        if (where == QStringLiteral("middle"))
            after = size / 2;
        else if (where == QStringLiteral("end"))
            after = size - 100; // inside the last 16 KB of every target

        const QString folder = freshFolder();
        const QString out = QDir(folder).filePath(t.file);
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write(kOldBytes), kOldBytes.size());
        old.close();

        QProcessEnvironment fault;
        fault.insert(QStringLiteral("QOR_FAIL_DIR"), folder);
        fault.insert(QStringLiteral("QOR_FAIL_OP"), op);
        fault.insert(QStringLiteral("QOR_FAIL_AFTER"), QString::number(after));
        fault.insert(QStringLiteral("QOR_FAIL_ERRNO"),
                     error == EIO ? QStringLiteral("EIO") : QStringLiteral("ENOSPC"));
        const Run run = write(t, folder, fault);
        QVERIFY2(run.finished, run.err.constData());
        checkFailureReported(t, run, out, error);
        if (QTest::currentTestFailed())
            return;
        // The old file keeps every byte, and nothing else is left in the folder.
        QCOMPARE(readFile(out), kOldBytes);
        QCOMPARE(namesIn(folder), QStringList{t.file});
    }

    // The rename is made durable by a sync of the folder. A file system that cannot sync
    // a folder says EINVAL: the save has succeeded all the same. Any other failure, such
    // as EIO, is reported, although the complete new file already stands in the old
    // one's place.
    void folderSyncFailure_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("error");
        for (const char* t : kTargetNames) {
            QTest::addRow("%s, folder sync says EINVAL", t) << QString::fromLatin1(t) << EINVAL;
            QTest::addRow("%s, folder sync fails with EIO", t) << QString::fromLatin1(t) << EIO;
        }
    }

    void folderSyncFailure() {
        QFETCH(QString, target);
        QFETCH(int, error);
        const Target t = targets_.value(target);
        const qint64 size = clean_sizes_.value(target);
        QVERIFY(size > 0);
        const QString folder = freshFolder();
        const QString out = QDir(folder).filePath(t.file);
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write(kOldBytes), kOldBytes.size());
        old.close();

        QProcessEnvironment fault;
        fault.insert(QStringLiteral("QOR_FAIL_DIR"), folder);
        fault.insert(QStringLiteral("QOR_FAIL_OP"), QStringLiteral("folder-sync"));
        fault.insert(QStringLiteral("QOR_FAIL_ERRNO"),
                     error == EIO ? QStringLiteral("EIO") : QStringLiteral("EINVAL"));
        const Run run = write(t, folder, fault);
        QVERIFY2(run.finished, run.err.constData());
        if (error == EINVAL) {
            if (t.writer == Writer::Export) {
                QCOMPARE(run.exit_code, 0);
                QVERIFY2(run.err.isEmpty(), run.err.constData());
            } else {
                QVERIFY2(run.out.startsWith("completed=1 saved=1 file=" + out.toUtf8() + ' '),
                         run.out.constData());
            }
            QCOMPARE(QFileInfo(out).size(), size);
        } else {
            checkFailureReported(t, run, out, error);
            if (QTest::currentTestFailed())
                return;
            // Never a cut file: the old bytes or the whole new file.
            QVERIFY(readFile(out) == kOldBytes || QFileInfo(out).size() == size);
        }
        QCOMPARE(namesIn(folder), QStringList{t.file});
    }

private:
    /// Checks that the run reported the failure to write `out` with the system's reason
    /// for `error`: exit status 1 and one error line from the command line, or an
    /// unsaved map and one error box from the window.
    void checkFailureReported(const Target& t, const Run& run, const QString& out, int error) {
        const QString cause = reason(error);
        if (t.writer == Writer::Export) {
            // Exit status 1 and exactly one error line, naming the file and the cause.
            QCOMPARE(run.exit_code, 1);
            const QList<QByteArray> lines = run.err.trimmed().split('\n');
            QVERIFY2(lines.size() == 1, run.err.constData());
            const QString line = QString::fromLocal8Bit(lines[0]);
            QVERIFY2(line.startsWith(QStringLiteral("qor: ")), qPrintable(line));
            QVERIFY2(line.contains(out), qPrintable(line));
            QVERIFY2(line.contains(cause), qPrintable(line));
        } else {
            // The save did not complete, the map stays unsaved, its file name and the
            // caption are as before, and one error box names the file and the cause.
            QCOMPARE(run.exit_code, 0);
            const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
            QVERIFY2(lines.size() == 2, run.out.constData());
            const QString file_before = t.writer == Writer::WindowSave ? out : QString();
            QCOMPARE(lines[0],
                     QStringLiteral("completed=0 saved=0 file=%1 caption=QOR[*]").arg(file_before));
            QVERIFY2(lines[1].startsWith(QStringLiteral("error: ")), qPrintable(lines[1]));
            QVERIFY2(lines[1].contains(out), qPrintable(lines[1]));
            QVERIFY2(lines[1].contains(cause), qPrintable(lines[1]));
        }
    }

    /// Every name in `folder`: a temporary file left behind shows here.
    static QStringList namesIn(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    }
};

QTEST_GUILESS_MAIN(TestWriteFaults)
#include "test_write_faults.moc"
