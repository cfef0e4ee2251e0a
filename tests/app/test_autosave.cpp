// SPDX-License-Identifier: MIT
// The autosave on its own, without a window: when copies are due, what they hold, that
// the user's file is never written, and how copies of ended editors are found, adopted
// and removed.
#include "app/autosave.h"
#include "model/mapfile.h"
#include "support/fileio.h"
#include "support/tilesetfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// A small map whose hex 2,1 stands at `level`.
HexMap small_map(int level) {
    hexcell fill{};
    fill.level = 100;
    fill.feature = 255;
    HexMap map(3, 2, fill);
    map.at(2, 1).level = std::uint8_t(level);
    return map;
}

/// The state the autosave copies, changed by the test between changes.
struct Source {
    AutosaveSnapshot snapshot{small_map(101), QStringLiteral("tiles/"), QString()};
    int calls = 0;
    Autosave::SnapshotSource function() {
        return [this] {
            ++calls;
            return snapshot;
        };
    }
};

constexpr AutosaveTiming kFast{60, 400};

} // namespace

class TestAutosave : public QObject {
    Q_OBJECT
private slots:
    void due_data();
    void due();
    void copyAfterQuietTime();
    void copyKeepsHexsidesAndSections();
    void copiesAtMostEveryInterval();
    void continuousWorkIsCopied();
    void discardRemovesTheCopy();
    void discardBeforeDueWritesNothing();
    void failedWriteIsReportedAndRetried();
    void orphansOfEndedEditors();
    void adoptAndRemove();
};

void TestAutosave::due_data() {
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<qint64>("lastWrite");
    QTest::addColumn<qint64>("due");
    // quiet 3000, interval 10000
    QTest::newRow("one change") << qint64(0) << qint64(0) << qint64(-1) << qint64(3000);
    QTest::newRow("later change moves it")
        << qint64(0) << qint64(2000) << qint64(-1) << qint64(5000);
    QTest::newRow("continuous work: interval after the first change")
        << qint64(1000) << qint64(9500) << qint64(-1) << qint64(11000);
    QTest::newRow("too soon after the last copy")
        << qint64(5000) << qint64(5000) << qint64(4000) << qint64(14000);
    QTest::newRow("long after the last copy")
        << qint64(50000) << qint64(50000) << qint64(4000) << qint64(53000);
    QTest::newRow("continuous work after a copy")
        << qint64(12000) << qint64(21000) << qint64(10000) << qint64(22000);
}

void TestAutosave::due() {
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(qint64, lastWrite);
    QFETCH(qint64, due);
    QCOMPARE(autosave_due(first, last, lastWrite, AutosaveTiming{}), due);
}

void TestAutosave::copyAfterQuietTime() {
    QTemporaryDir dir;
    // The user's own file: the autosave never writes it.
    const QString own = dir.filePath(QStringLiteral("castle.qor"));
    QVERIFY(writeFile(own, "the user's bytes"));
    Source source;
    source.snapshot.original = own;
    Autosave autosave(dir.filePath(QStringLiteral("recovery")), source.function(), kFast);
    QSignalSpy written(&autosave, &Autosave::written);
    autosave.changed();
    QVERIFY(autosave.busy());
    source.snapshot.map = small_map(107); // the state when the copy is due counts
    QVERIFY(written.wait(10000));
    QCOMPARE(written.count(), 1);
    QCOMPARE(written.at(0).at(0).toString(), QString());
    QVERIFY(!autosave.busy());
    QCOMPARE(source.calls, 1);
    QCOMPARE(readFile(autosave.copyPath()),
             serialize_map(small_map(107), QStringLiteral("tiles/")));
    const QJsonObject info = QJsonDocument::fromJson(readFile(autosave.infoPath())).object();
    QCOMPARE(info.value(QStringLiteral("original")).toString(), own);
    const QDateTime time =
        QDateTime::fromString(info.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
    QVERIFY(time.isValid());
    QVERIFY(qAbs(time.secsTo(QDateTime::currentDateTime())) < 60);
    QCOMPARE(readFile(own), QByteArray("the user's bytes"));
    // No temporary files are left beside the copy.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("recovery")))
                 .entryList(QDir::Files | QDir::Hidden)
                 .filter(QStringLiteral(".qor"))
                 .size(),
             1);
    // Nothing more is written without a change.
    QVERIFY(!written.wait(3 * kFast.quiet_ms));
}

// The copy is the map file as Save writes it: hexsides (sets the tileset lacks too)
// and sections kept unread go into it, and it reads back to the same map.
void TestAutosave::copyKeepsHexsidesAndSections() {
    QTemporaryDir dir;
    Source source;
    HexMap map = small_map(103);
    map.hexsides().set({2, 1}, 4, 3);
    map.hexsides().set({1, 1}, 6, 200);
    map.kept_sections().push_back({"LATER", {"1,2,3"}});
    source.snapshot.map = map;
    Autosave autosave(dir.filePath(QStringLiteral("recovery")), source.function(), kFast);
    QSignalSpy written(&autosave, &Autosave::written);
    autosave.changed();
    QVERIFY(written.wait(10000));
    const QByteArray copy = readFile(autosave.copyPath());
    QCOMPARE(copy, serialize_map(map, QStringLiteral("tiles/")));
    QVERIFY(copy.contains("\r\n[HEXSIDES]\r\n1,1,6,200\r\n2,2,1,3\r\n[END]\r\n"));
    const MapReadResult back = parse_map(copy, {3, 7, 2, 2, 4}, QStringLiteral("copy"));
    QVERIFY(back.ok());
    QCOMPARE(back.file.map, map);
}

void TestAutosave::copiesAtMostEveryInterval() {
    QTemporaryDir dir;
    Source source;
    Autosave autosave(dir.path(), source.function(), kFast);
    QSignalSpy written(&autosave, &Autosave::written);
    QElapsedTimer clock;
    clock.start();
    autosave.changed();
    QVERIFY(written.wait(10000));
    const qint64 first = clock.elapsed();
    source.snapshot.map = small_map(102);
    autosave.changed(); // at once: the copy waits for the interval
    QVERIFY(written.wait(10000));
    const qint64 second = clock.elapsed();
    // The second copy started no sooner than the interval after the first one did
    // (the first started at most `first` ms in).
    QVERIFY2(second >= kFast.interval_ms,
             qPrintable(QStringLiteral("copies at %1 and %2 ms").arg(first).arg(second)));
    QCOMPARE(readFile(autosave.copyPath()),
             serialize_map(small_map(102), QStringLiteral("tiles/")));
}

void TestAutosave::continuousWorkIsCopied() {
    // Changes that never pause still get a copy about every interval.
    QTemporaryDir dir;
    Source source;
    Autosave autosave(dir.path(), source.function(), AutosaveTiming{200, 300});
    QSignalSpy written(&autosave, &Autosave::written);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2000 && written.isEmpty()) {
        autosave.changed();
        QTest::qWait(20);
    }
    QVERIFY2(!written.isEmpty(), "no copy while the map kept changing");
}

void TestAutosave::discardRemovesTheCopy() {
    QTemporaryDir dir;
    Source source;
    Autosave autosave(dir.path(), source.function(), kFast);
    QSignalSpy written(&autosave, &Autosave::written);
    autosave.changed();
    QVERIFY(written.wait(10000));
    QVERIFY(QFile::exists(autosave.copyPath()));
    QVERIFY(QFile::exists(autosave.infoPath()));
    autosave.discard();
    QVERIFY(!QFile::exists(autosave.copyPath()));
    QVERIFY(!QFile::exists(autosave.infoPath()));
    QVERIFY(!autosave.busy());
}

void TestAutosave::discardBeforeDueWritesNothing() {
    QTemporaryDir dir;
    Source source;
    Autosave autosave(dir.path(), source.function(), kFast);
    QSignalSpy written(&autosave, &Autosave::written);
    autosave.changed();
    autosave.discard();
    QVERIFY(!written.wait(4 * kFast.quiet_ms));
    QCOMPARE(source.calls, 0);
    QVERIFY(!QFile::exists(autosave.copyPath()));
}

void TestAutosave::failedWriteIsReportedAndRetried() {
    QTemporaryDir dir;
    Source source;
    Autosave autosave(dir.path(), source.function(), kFast);
    // A folder where the copy should be: the write fails and says why.
    QVERIFY(QDir().mkpath(autosave.copyPath()));
    QSignalSpy written(&autosave, &Autosave::written);
    autosave.changed();
    QVERIFY(written.wait(10000));
    const QString error = written.at(0).at(0).toString();
    QVERIFY2(error.contains(autosave.copyPath()), qPrintable(error));
    QCOMPARE(autosave.lastError(), error);
    QVERIFY(autosave.busy()); // the change still waits for a copy
    // Once the place is free the next attempt succeeds, without another change.
    QVERIFY(QDir(autosave.copyPath()).removeRecursively());
    QVERIFY(written.wait(10000));
    QCOMPARE(written.at(1).at(0).toString(), QString());
    QVERIFY(QFile::exists(autosave.copyPath()));
}

void TestAutosave::orphansOfEndedEditors() {
    QTemporaryDir dir;
    Source old_source;
    old_source.snapshot.original = QStringLiteral("/maps/old.qor");
    Source new_source;
    new_source.snapshot.original = QStringLiteral("/maps/new.qor");
    QString old_copy;
    {
        Autosave first(dir.path(), old_source.function(), kFast);
        QSignalSpy written(&first, &Autosave::written);
        first.changed();
        QVERIFY(written.wait(10000));
        old_copy = first.copyPath();

        // A running editor's copy is not an orphan.
        Autosave other(dir.path(), new_source.function(), kFast);
        QVERIFY(other.orphans().empty());
        QVERIFY(other.copyPath() != old_copy);
        QSignalSpy other_written(&other, &Autosave::written);
        QTest::qWait(20); // a later time stamp
        other.changed();
        QVERIFY(other_written.wait(10000));
    } // both editors end without discarding: their copies stay, as after a crash

    Autosave next(dir.path(), Source().function(), kFast);
    const std::vector<RecoveryCopy> found = next.orphans();
    QCOMPARE(found.size(), std::size_t(2));
    QCOMPARE(found[0].original, QStringLiteral("/maps/new.qor")); // newest first
    QCOMPARE(found[1].original, QStringLiteral("/maps/old.qor"));
    QCOMPARE(QFileInfo(found[1].map_path).absoluteFilePath(),
             QFileInfo(old_copy).absoluteFilePath());
    QVERIFY(found[0].time >= found[1].time);
    QVERIFY(qAbs(found[1].time.secsTo(QDateTime::currentDateTime())) < 60);
    QCOMPARE(readFile(found[1].map_path), serialize_map(small_map(101), QStringLiteral("tiles/")));
}

void TestAutosave::adoptAndRemove() {
    QTemporaryDir dir;
    Source source;
    source.snapshot.original = QStringLiteral("/maps/a.qor");
    {
        Autosave a(dir.path(), source.function(), kFast);
        QSignalSpy w(&a, &Autosave::written);
        a.changed();
        QVERIFY(w.wait(10000));
        Autosave b(dir.path(), source.function(), kFast);
        QSignalSpy wb(&b, &Autosave::written);
        b.changed();
        QVERIFY(wb.wait(10000));
    }
    Autosave next(dir.path(), source.function(), kFast);
    std::vector<RecoveryCopy> found = next.orphans();
    QCOMPARE(found.size(), std::size_t(2));

    // Removing one deletes its map and side file.
    next.remove(found[1]);
    QVERIFY(!QFile::exists(found[1].map_path));
    QCOMPARE(next.orphans().size(), std::size_t(1));

    // Adopting makes it this editor's copy: no longer an orphan for anyone, rewritten by
    // the next change, removed by discard().
    QVERIFY(next.adopt(found[0]));
    QCOMPARE(QFileInfo(next.copyPath()).absoluteFilePath(),
             QFileInfo(found[0].map_path).absoluteFilePath());
    QVERIFY(next.orphans().empty());
    Autosave another(dir.path(), source.function(), kFast);
    QVERIFY(another.orphans().empty());
    QVERIFY(!another.adopt(found[0]));
    source.snapshot.map = small_map(120);
    QSignalSpy written(&next, &Autosave::written);
    next.changed();
    QVERIFY(written.wait(10000));
    QCOMPARE(readFile(found[0].map_path), serialize_map(small_map(120), QStringLiteral("tiles/")));
    next.discard();
    QVERIFY(!QFile::exists(found[0].map_path));
    QVERIFY(another.orphans().empty());
}

QTEST_GUILESS_MAIN(TestAutosave)
#include "test_autosave.moc"
