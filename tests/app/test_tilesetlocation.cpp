// SPDX-License-Identifier: MIT
// Where the editor looks for its default tileset: beside the executable first, then in
// the installed tree's share folder.
#include "app/tilesetlocation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qor;

class TestTilesetLocation : public QObject {
    Q_OBJECT
private slots:
    void order_data();
    void order();
    void realFolders();
};

void TestTilesetLocation::order_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("with_tileset");
    QTest::addColumn<QString>("expected");
    QTest::newRow("build folder") << u"/src/build"_qs << QStringList{u"/src/build/graphics/"_qs}
                                  << u"/src/build/graphics/"_qs;
    QTest::newRow("installed") << u"/usr/bin"_qs << QStringList{u"/usr/share/qor/graphics/"_qs}
                               << u"/usr/share/qor/graphics/"_qs;
    QTest::newRow("beside wins over installed")
        << u"/opt/q/bin"_qs
        << QStringList{u"/opt/q/bin/graphics/"_qs, u"/opt/q/share/qor/graphics/"_qs}
        << u"/opt/q/bin/graphics/"_qs;
    QTest::newRow("none: the folder beside")
        << u"/usr/bin"_qs << QStringList{} << u"/usr/bin/graphics/"_qs;
    QTest::newRow("a tileset elsewhere is not looked at")
        << u"/usr/local/bin"_qs << QStringList{u"/usr/share/qor/graphics/"_qs}
        << u"/usr/local/bin/graphics/"_qs;
}

void TestTilesetLocation::order() {
    QFETCH(QString, program);
    QFETCH(QStringList, with_tileset);
    QFETCH(QString, expected);
    QStringList asked;
    const QString folder = default_tileset_folder(program, [&](const QString& f) {
        asked << f;
        return with_tileset.contains(f);
    });
    QCOMPARE(folder, expected);
    // Always the folder beside the program first.
    QCOMPARE(asked.value(0), program + u"/graphics/"_qs);
}

void TestTilesetLocation::realFolders() {
    // An installed layout on disk, with the information file in another letter case.
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(u"bin"_qs));
    QVERIFY(QDir(root.path()).mkpath(u"share/qor/graphics"_qs));
    QFile info(root.filePath(u"share/qor/graphics/qortiles.INF"_qs));
    QVERIFY(info.open(QIODevice::WriteOnly));
    info.close();
    const QString bin = root.filePath(u"bin"_qs);
    QCOMPARE(default_tileset_folder(bin, holds_tileset), root.filePath(u"share/qor/graphics/"_qs));
    // A folder named like the file does not count.
    QVERIFY(QDir(root.path()).mkpath(u"bin/graphics/QORtiles.inf"_qs));
    QCOMPARE(default_tileset_folder(bin, holds_tileset), root.filePath(u"share/qor/graphics/"_qs));
    QVERIFY(!holds_tileset(root.filePath(u"bin/"_qs)));
}

QTEST_GUILESS_MAIN(TestTilesetLocation)
#include "test_tilesetlocation.moc"
