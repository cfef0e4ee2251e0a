// SPDX-License-Identifier: MIT
#include "model/atomicfile.h"
#include "support/tilesetfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using qor::AtomicFile;

using qor::test::readBytes;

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

} // namespace

class TestAtomicFile : public QObject {
    Q_OBJECT
private slots:
    void writesTheWholeFileInPieces_data();
    void writesTheWholeFileInPieces();
    void discardLeavesTheOldFile();
    void replacingKeepsPermissions();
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
    QCOMPARE(readBytes(path), QByteArray("old contents")); // untouched until the commit
    QVERIFY2(file.commit(), qPrintable(file.errorString()));

    QCOMPARE(readBytes(path), bytes);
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
    QCOMPARE(readBytes(path), QByteArray("QOR_3\r\n"));
    QCOMPARE(names_in(dir.path()), QStringList{QStringLiteral("map.qor")});
}

void TestAtomicFile::replacingKeepsPermissions() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.qor"));
    write_plain(path, "old");
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(path, mode));

    AtomicFile file(path);
    QVERIFY(file.open());
    QVERIFY(file.write("new"));
    QVERIFY(file.commit());
    QCOMPARE(readBytes(path), QByteArray("new"));
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), mode);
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
    QCOMPARE(readBytes(real), QByteArray("new"));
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
