// SPDX-License-Identifier: MIT
// The map document: what replacing the map does to the file state, the history and
// what goes with the map.
#include "edit/mapdocument.h"
#include "model/newmap.h"
#include "support/edittileset.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace qor;
using namespace qor::test;

namespace {

/// A tileset whose zone set k is on by default when defaults[k] is.
std::shared_ptr<const Tileset> tilesetWithZones(std::initializer_list<bool> defaults) {
    auto t = std::make_shared<Tileset>();
    for (bool on : defaults) {
        zoneset z;
        z.default_on = on;
        t->zonesets.push_back(z);
    }
    return t;
}

} // namespace

class TestMapDocument : public QObject {
    Q_OBJECT

private slots:
    void newMapReplacesTheGridAndResetsFileState() {
        MapDocument doc;
        doc.setTiles(tilesetWithZones({true, true}));
        doc.openMap(blankMap(3, 3), QStringLiteral("graphics/"), QStringLiteral("/tmp/old.qor"));
        doc.setSaveName(QStringLiteral("/tmp/old.qor"));
        doc.setChangedOriginal(QStringLiteral("/tmp/old.qor"));
        doc.markUnsaved();
        MapLook look;
        look.water_level = 5;
        doc.setLook(look);
        QSignalSpy replaced(&doc, &MapDocument::mapReplaced);

        doc.newMap(15, 17);
        QCOMPARE(doc.map().map_width(), 15);
        QCOMPARE(doc.map().map_height(), 17);
        QVERIFY(!doc.isModified());
        QVERIFY(doc.saveName().isEmpty());
        QVERIFY(doc.filePath().isEmpty());
        QVERIFY(doc.changedOriginal().isEmpty());
        // The views go back to the map's top-left on this signal.
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(doc.map().at(15, 17), blank_hex(doc.tiles()));
        QVERIFY(doc.map().at(1, 1).zone[1]);
        // The options and the tileset folder stay.
        QCOMPARE(doc.look().water_level, 5);
        QCOMPARE(doc.tilesetFolder(), QStringLiteral("graphics/"));
    }
};

QTEST_GUILESS_MAIN(TestMapDocument)
#include "test_mapdocument.moc"
