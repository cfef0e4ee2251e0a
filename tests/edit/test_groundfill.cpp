// SPDX-License-Identifier: MIT
// Fill Ground from Underlay: many hexes written as one step of the history.
#include "edit/groundfill.h"
#include "edit/mapdocument.h"
#include "model/hexcell.h"
#include "support/edittileset.h"

#include <QTest>

#include <memory>

using namespace qor;
using namespace qor::test;

Q_DECLARE_METATYPE(qor::HexCoord)

class TestGroundFill : public QObject {
    Q_OBJECT
    MapDocument doc_;

private slots:
    void init() {
        doc_.setTiles(std::make_shared<const Tileset>(makeEditTileset(4, 3, 2, 2)));
        HexMap map = numberedMap(4, 3); // ground = column, feature = row
        for (int c = 1; c <= 4; ++c)
            for (int r = 1; r <= 3; ++r)
                map.at(c, r).ground = std::uint8_t(c - 1);
        doc_.openMap(std::move(map), QString(), QString());
    }

    void oneStep() {
        const HexMap before = doc_.map();
        const std::vector<HexFill> fills = {
            {{1, 1}, 3, -1}, // another ground, the feature kept
            {{2, 2}, 0, 0},  // another ground and feature
            {{3, 1}, 2, -1}, // ground 2 is what column 3 has: nothing to do
            {{4, 3}, 3, 1},  // the ground it has, another feature
            {{9, 9}, 1, -1}, // off the map
            {{2, 1}, 4, -1}, // a ground the tileset lacks
            {{2, 3}, 1, 3},  // a feature it lacks
        };
        const std::vector<HexCoord> changed = push_ground_fill(doc_, fills);
        QCOMPARE(changed, (std::vector<HexCoord>{{1, 1}, {2, 2}, {4, 3}}));
        QCOMPARE(doc_.undoStack().count(), 1);
        QCOMPARE(doc_.undoStack().undoText(), kFillFromUnderlayStep);
        QVERIFY(doc_.isModified());
        QCOMPARE(int(doc_.map().at(1, 1).ground), 3);
        QCOMPARE(int(doc_.map().at(1, 1).feature), 1);
        QCOMPARE(int(doc_.map().at(2, 2).ground), 0);
        QCOMPARE(int(doc_.map().at(2, 2).feature), 0);
        QCOMPARE(int(doc_.map().at(4, 3).feature), 1);
        for (const HexCoord h : {HexCoord{3, 1}, HexCoord{2, 1}, HexCoord{2, 3}})
            QVERIFY(doc_.map().at(h) == before.at(h));
        const HexMap after = doc_.map();

        doc_.undo();
        QVERIFY(doc_.map() == before);
        QVERIFY(!doc_.isModified());
        doc_.redo();
        QVERIFY(doc_.map() == after);
    }

    void nothingToDo() {
        QVERIFY(push_ground_fill(doc_, {{{3, 2}, 2, -1}, {{1, 1}, 0, 1}}).empty());
        QVERIFY(push_ground_fill(doc_, {}).empty());
        QCOMPARE(doc_.undoStack().count(), 0);
        QVERIFY(!doc_.isModified());
    }
};

QTEST_GUILESS_MAIN(TestGroundFill)
#include "test_groundfill.moc"
