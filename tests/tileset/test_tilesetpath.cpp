// SPDX-License-Identifier: MIT
#include "support/fileio.h"
#include "support/tilesetfixture.h"
#include "tileset/tilesetpath.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace Qt::StringLiterals;

// Checks the two steps that lead from a name in the information file to a file on disk.
// tileset_path joins folder and name and turns backslashes into slashes; find_tileset_file then
// looks for that path regardless of letter case and returns it as spelled on disk. initTestCase,
// which Qt Test runs first, creates the files that the find tests search for, while the join rows
// are pure text and touch no disk.
class TestTilesetPath : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString root_; ///< dir_ with a trailing "/"

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // The slash is needed because tileset_path puts no separator between folder and name.
        root_ = dir_.path() + u'/';
        // Files on disk, as a tileset made on Windows might have them.
        for (const QString& name :
             {u"icons/raise.bmp"_s, u"Sprites/Grass.BMP"_s, u"masks/ground.bmp"_s,
              u"masks/Ground.bmp"_s, u"toolbar/a b.bmp"_s, u"QORtiles.inf"_s})
            QVERIFY(test::writeFile(root_ + name, "x"));
    }

    void join_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("path");

        QTest::newRow("backslash prefix and name")
            << u"C:\\tiles\\"_s << u"masks\\ground.bmp"_s << u"C:/tiles/masks/ground.bmp"_s;
        QTest::newRow("slash prefix")
            << u"/opt/tiles/"_s << u"icons\\clear.bmp"_s << u"/opt/tiles/icons/clear.bmp"_s;
        // The folder is a plain prefix: without a separator at its end the two parts run together.
        QTest::newRow("appended directly")
            << u"/opt/tiles"_s << u"QORtiles.inf"_s << u"/opt/tilesQORtiles.inf"_s;
        // An empty prefix must leave the path relative; an added slash would point it at the root
        // folder.
        QTest::newRow("empty prefix") << u""_s << u"sprites\\a.bmp"_s << u"sprites/a.bmp"_s;
        QTest::newRow("mixed separators")
            << u"graphics\\"_s << u"sprites/sub\\a.bmp"_s << u"graphics/sprites/sub/a.bmp"_s;
    }

    void join() {
        QFETCH(QString, folder);
        QFETCH(QString, relative);
        QFETCH(QString, path);
        QCOMPARE(tileset_path(folder, relative), path);
    }

    void find_data() {
        QTest::addColumn<QString>("relative"); // as the information file gives it
        QTest::addColumn<QString>("found");    // relative to the folder; empty: not found

        QTest::newRow("exact") << u"QORtiles.inf"_s << u"QORtiles.inf"_s;
        QTest::newRow("exact with backslash") << u"masks\\ground.bmp"_s << u"masks/ground.bmp"_s;
        // Two files differ only in the case of one letter, so the exact spelling has to be tried
        // before any search that ignores case.
        QTest::newRow("exact wins over other case")
            << u"masks\\Ground.bmp"_s << u"masks/Ground.bmp"_s;
        QTest::newRow("file name in other case") << u"icons\\Raise.bmp"_s << u"icons/raise.bmp"_s;
        // Every part of the path is matched this way, not just the last: "sprites" has to lead to
        // "Sprites" before the file can be found.
        QTest::newRow("folder and name in other case")
            << u"sprites\\grass.bmp"_s << u"Sprites/Grass.BMP"_s;
        QTest::newRow("all upper case") << u"SPRITES/GRASS.BMP"_s << u"Sprites/Grass.BMP"_s;
        QTest::newRow("blank in the name") << u"TOOLBAR\\A B.bmp"_s << u"toolbar/a b.bmp"_s;
        QTest::newRow("information file in other case") << u"qortiles.INF"_s << u"QORtiles.inf"_s;
        QTest::newRow("missing file") << u"icons\\lower.bmp"_s << QString();
        QTest::newRow("missing folder") << u"nothing\\raise.bmp"_s << QString();
        QTest::newRow("other name, not only case") << u"icons\\raise1.bmp"_s << QString();
        // The folder exists in another letter case, but no file is called ".bmp". The path must
        // come back as "sprites/.bmp", as asked, without the folder corrected.
        QTest::newRow("empty base name") << u"sprites\\.bmp"_s << QString();
    }

    void find() {
        QFETCH(QString, relative);
        QFETCH(QString, found);
        const QString asked = tileset_path(root_, relative);
        const QString got = find_tileset_file(asked);
        // Nothing found: the path asked for comes back, for the error message.
        QCOMPARE(got, found.isEmpty() ? asked : root_ + found);
    }

    void findWithBackslashFolder() {
        // The folder prefix itself may be written Windows style.
        const QString asked = tileset_path(dir_.path() + u'\\', u"ICONS\\RAISE.BMP"_s);
        // The expected path begins with root_ because the trailing backslash of the prefix has
        // become a slash.
        QCOMPARE(find_tileset_file(asked), root_ + u"icons/raise.bmp"_s);
    }

    void findRelativeToTheWorkingFolder() {
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
        const QString got = find_tileset_file(tileset_path(u""_s, u"sprites\\grass.bmp"_s));
        // Restored before the comparison, since a failing QCOMPARE returns at once and would leave
        // the process in the temporary folder.
        QDir::setCurrent(previous);
        // A relative question gets a relative answer, with the spelling on disk and no working
        // folder in front.
        QCOMPARE(got, u"Sprites/Grass.BMP"_s);
    }
};

QTEST_GUILESS_MAIN(TestTilesetPath)
#include "test_tilesetpath.moc"
