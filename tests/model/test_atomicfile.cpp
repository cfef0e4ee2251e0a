// SPDX-License-Identifier: MIT
#include "model/atomicfile.h"
#include "support/fileio.h"
#include "support/tilesetfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

using qor::AtomicFile;

using qor::test::readFile;

namespace {

void write_plain(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

/// Every name in the folder: a temporary file left behind shows here.
QStringList names_in(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

/// Bytes of a recognisable pattern, larger than the writer's buffer when asked.
QByteArray pattern(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

/// Lowers this process's file size limit while it lives: a write past it fails with
/// EFBIG (the signal it would also raise is ignored meanwhile), as a full disk fails one.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &old_) != 0)
            return;
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        if (set_)
            ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isSet() const { return set_; }

private:
    rlimit old_{};
    bool set_ = false;
    void (*old_handler_)(int) = SIG_DFL;
};

} // namespace

class TestAtomicFile : public QObject {
    Q_OBJECT
private slots:
    void writesTheWholeFileInPieces_data();
    void writesTheWholeFileInPieces();
    void discardLeavesTheOldFile();
    void replacingKeepsPermissions_data();
    void replacingKeepsPermissions();
    void failedWriteLeavesNothingToCommit_data();
    void failedWriteLeavesNothingToCommit();
    void replacesTheFileBehindALink();
    void refusesWithTheSystemsReason_data();
    void refusesWithTheSystemsReason();
};

void TestAtomicFile::writesTheWholeFileInPieces_data() {
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<qsizetype>("piece");
    QTest::newRow("empty") << qsizetype(0) << qsizetype(1);
    QTest::newRow("small") << qsizetype(100) << qsizetype(7);
    QTest::newRow("one large write") << qsizetype(3'000'000) << qsizetype(3'000'000);
    QTest::newRow("pieces across the buffer") << qsizetype(1'000'003) << qsizetype(100'001);
}

void TestAtomicFile::writesTheWholeFileInPieces() {
    QFETCH(qsizetype, size);
    QFETCH(qsizetype, piece);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.bin"));
    write_plain(path, "old contents");
    const QByteArray bytes = pattern(size);

    AtomicFile file(path);
    QVERIFY2(file.open(), qPrintable(file.errorString()));
    for (qsizetype at = 0; at < size; at += piece)
        QVERIFY(file.write(QByteArrayView(bytes).sliced(at, std::min(piece, size - at))));
    QCOMPARE(readFile(path), QByteArray("old contents")); // untouched until the commit
    QVERIFY2(file.commit(), qPrintable(file.errorString()));

    QCOMPARE(readFile(path), bytes);
    QCOMPARE(names_in(dir.path()), QStringList{QStringLiteral("out.bin")});
}

void TestAtomicFile::discardLeavesTheOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.qor"));
    write_plain(path, "QOR_3\r\n");
    {
        AtomicFile file(path);
        QVERIFY(file.open());
        QVERIFY(file.write(pattern(600'000))); // past the buffer: bytes reach the disk
        file.discard();
        QCOMPARE(names_in(dir.path()), QStringList{QStringLiteral("map.qor")});
    }
    {
        AtomicFile abandoned(path); // destroyed without a commit
        QVERIFY(abandoned.open());
        QVERIFY(abandoned.write("half"));
    }
    QCOMPARE(readFile(path), QByteArray("QOR_3\r\n"));
    QCOMPARE(names_in(dir.path()), QStringList{QStringLiteral("map.qor")});
}

// 0644 is what a new file gets anyway under the usual umask; the others only show when
// the old file's mode is carried over.
void TestAtomicFile::replacingKeepsPermissions_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("0644") << 0644;
    QTest::newRow("0600, private") << 0600;
    QTest::newRow("0664, group may write") << 0664;
    QTest::newRow("0640") << 0640;
    QTest::newRow("0755, executable") << 0755;
}

void TestAtomicFile::replacingKeepsPermissions() {
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.qor"));
    write_plain(path, "old");
    const QByteArray native = QFile::encodeName(path);
    QCOMPARE(::chmod(native.constData(), mode_t(mode)), 0);

    AtomicFile file(path);
    QVERIFY(file.open());
    QVERIFY(file.write("new"));
    QVERIFY(file.commit());
    QCOMPARE(readFile(path), QByteArray("new"));
    struct stat st {};
    QCOMPARE(::stat(native.constData(), &st), 0);
    QCOMPARE(QString::number(st.st_mode & 07777, 8), QString::number(mode, 8));
}

// A write the system refuses (here: past the process's file size limit, EFBIG) removes
// the temporary file at once, and the object stays failed: a commit later, even with
// room again, must not put the cut file in the old one's place.
void TestAtomicFile::failedWriteLeavesNothingToCommit_data() {
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("failsInWrite");
    // Past the buffer, the write itself reaches the disk and fails.
    QTest::newRow("large write fails in write()") << qsizetype(600'000) << true;
    // Inside the buffer, nothing reaches the disk before the commit.
    QTest::newRow("buffered bytes fail in commit()") << qsizetype(200'000) << false;
}

void TestAtomicFile::failedWriteLeavesNothingToCommit() {
    QFETCH(qsizetype, size);
    QFETCH(bool, failsInWrite);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.qor"));
    write_plain(path, "QOR_3\r\n");
    const QString too_large = qt_error_string(EFBIG);

    AtomicFile file(path);
    QVERIFY(file.open());
    QCOMPARE(names_in(dir.path()).size(), 2); // the map and the temporary file
    {
        const FileSizeLimit limit(100'000);
        QVERIFY(limit.isSet());
        QCOMPARE(file.write(pattern(size)), !failsInWrite);
        if (!failsInWrite)
            QVERIFY(!file.commit());
        QCOMPARE(file.errorString(), too_large);
        // The object still lives, and the temporary file is gone already.
        QCOMPARE(names_in(dir.path()), QStringList{QStringLiteral("map.qor")});
    }
    // Room again: the failed file stays failed.
    QVERIFY(!file.write("more"));
    QVERIFY(!file.commit());
    QCOMPARE(file.errorString(), too_large); // the first failure is the one reported
    QCOMPARE(readFile(path), QByteArray("QOR_3\r\n"));
    QCOMPARE(names_in(dir.path()), QStringList{QStringLiteral("map.qor")});
}

void TestAtomicFile::replacesTheFileBehindALink() {
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.qor"));
    const QString link = dir.filePath(QStringLiteral("link.qor"));
    write_plain(real, "old");
    QVERIFY(QFile::link(real, link));

    AtomicFile file(link);
    QVERIFY(file.open());
    QVERIFY(file.write("new"));
    QVERIFY(file.commit());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(real), QByteArray("new"));
}

void TestAtomicFile::refusesWithTheSystemsReason_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder")
        << QStringLiteral("gone/map.qor") << QStringLiteral("No such file or directory");
    QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("Is a directory");
}

void TestAtomicFile::refusesWithTheSystemsReason() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QStringList before = names_in(dir.path());

    AtomicFile file(dir.filePath(name));
    QVERIFY(!file.open());
    QCOMPARE(file.errorString(), reason);
    QVERIFY(!file.write("x"));
    QVERIFY(!file.commit());
    QCOMPARE(file.errorString(), reason); // the first failure is the one reported
    QCOMPARE(names_in(dir.path()), before);
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "test_atomicfile.moc"
