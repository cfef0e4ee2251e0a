// SPDX-License-Identifier: MIT
// The certain fixes of map problems: each fix leaves its case's map without problems,
// is one step of the history, and undo and redo bring back exactly the map before and
// after; Fix All of This Kind fixes every problem of one check in one step.
#include "edit/fixcommand.h"
#include "edit/mapdocument.h"
#include "edit/problemfixes.h"
#include "model/checkterrain.h"
#include "model/mapchecker.h"
#include "support/checkcases.h"
#include "tileset/loadgraphics.h"

#include <QTest>

#include <memory>

using namespace qor;
using namespace qor::test;

Q_DECLARE_METATYPE(qor::FixKind)

class TestProblemFixes : public QObject {
    Q_OBJECT

    std::shared_ptr<Tileset> tiles_;
    CheckTerrain terrain_;

    std::vector<MapProblem> problems(const HexMap& map) const {
        MapChecker checker;
        checker.checkAll(CheckContext(map, *tiles_, terrain_));
        return checker.problems();
    }

    std::unique_ptr<MapDocument> document(const HexMap& map) const {
        auto doc = std::make_unique<MapDocument>();
        doc->setTiles(tiles_);
        doc->openMap(map, QString(), QString());
        return doc;
    }

    const CheckCase& named(const char* name) const {
        for (const CheckCase& t : check_cases())
            if (qstrcmp(t.name, name) == 0)
                return t;
        qFatal("no case %s", name);
    }

private slots:
    void initTestCase() {
        tiles_ = std::make_shared<Tileset>();
        QCOMPARE(Loadgraphics(QStringLiteral(QOR_DEFAULT_TILESET_DIR), *tiles_), std::nullopt);
        terrain_ = CheckTerrain::of(*tiles_);
    }

    void eachFixCleansItsCase_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<FixKind>("kind");
        QTest::addColumn<int>("changed_hexes");
        QTest::newRow("link back") << "road link with no road back" << FixKind::AddLinkBack << 1;
        QTest::newRow("remove link") << "stray road link" << FixKind::RemoveLink << 1;
        QTest::newRow("mark cliff") << "three-level step" << FixKind::MarkCliff << 2;
        QTest::newRow("mark cliff, told from 0201")
            << "three-level step told from the higher hex" << FixKind::MarkCliff << 2;
        QTest::newRow("remove cliff") << "cliff on level ground" << FixKind::RemoveCliff << 2;
    }
    void eachFixCleansItsCase() {
        QFETCH(QString, name);
        QFETCH(FixKind, kind);
        QFETCH(int, changed_hexes);
        const CheckCase& t = named(name.toLatin1().constData());
        HexMap before = plain_map(t.width, t.height);
        t.build(before);
        const std::vector<MapProblem> found = problems(before);
        QCOMPARE(found.size(), std::size_t(1));
        QVERIFY(!fixes_for(found[0], before, *tiles_, terrain_).empty());
        QCOMPARE(fixes_for(found[0], before, *tiles_, terrain_).front(),
                 kind == FixKind::RemoveLink ? FixKind::AddLinkBack : kind);

        auto doc = document(before);
        std::vector<std::vector<HexCoord>> redraws;
        connect(doc.get(), &MapDocument::hexesChanged,
                [&redraws](const std::vector<HexCoord>& hexes, HexRedraw) {
                    redraws.push_back(hexes);
                });
        QVERIFY(push_fixes(*doc, terrain_, found, kind, fix_text(kind)));
        QCOMPARE(doc->undoStack().count(), 1);
        QCOMPARE(doc->undoStack().undoText(), fix_text(kind));
        QVERIFY(doc->isModified());
        // Every hex the fix wrote is drawn again, both hexes of an edge.
        QCOMPARE(redraws.size(), std::size_t(1));
        QCOMPARE(int(redraws[0].size()), changed_hexes);
        const HexMap after = doc->map();
        QVERIFY(!(after == before));
        QVERIFY(problems(after).empty());

        doc->undo();
        QVERIFY(doc->map() == before);
        QVERIFY(!doc->isModified());
        doc->redo();
        QVERIFY(doc->map() == after);
        // The same fix again finds nothing to do and pushes nothing.
        QVERIFY(!push_fixes(*doc, terrain_, found, kind, fix_text(kind)));
        QCOMPARE(doc->undoStack().count(), 1);
    }

    void fixAllOfThisKind() {
        // Three one-sided links, two of them from one hex: removing them all is one step.
        HexMap before = plain_map(5, 5);
        road_path(before, {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}, dt::Road);
        before.at(3, 3).road(dt::Road, NorthEast) = true;
        before.at(3, 3).road(dt::Road, SouthWest) = true;
        before.at(1, 1).road(dt::River, SouthEast) = true;
        before.at(2, 1).road(dt::River, NorthWest) = true; // 0101 and 0201 linked both ways
        before.at(5, 2).road(dt::DirtTrack, North) = true;
        std::vector<MapProblem> found = problems(before);
        std::erase_if(found, [](const MapProblem& p) { return p.check != CheckId::LinkOneSided; });
        QCOMPARE(found.size(), std::size_t(3));

        auto doc = document(before);
        QVERIFY(push_fixes(*doc, terrain_, found, FixKind::RemoveLink, QStringLiteral("Fix All")));
        QCOMPARE(doc->undoStack().count(), 1);
        QVERIFY(doc->map().at(3, 3).road(dt::Road, North) &&
                doc->map().at(3, 3).road(dt::Road, South));
        QVERIFY(!doc->map().at(3, 3).road(dt::Road, NorthEast));
        QVERIFY(!doc->map().at(3, 3).road(dt::Road, SouthWest));
        for (const MapProblem& p : problems(doc->map()))
            QVERIFY(p.check != CheckId::LinkOneSided);
        const HexMap after = doc->map();
        doc->undo();
        QVERIFY(doc->map() == before);
        doc->redo();
        QVERIFY(doc->map() == after);

        // Adding every link back instead: three hexes across get their flags.
        auto other = document(before);
        QVERIFY(
            push_fixes(*other, terrain_, found, FixKind::AddLinkBack, QStringLiteral("Fix All")));
        QCOMPARE(other->undoStack().count(), 1);
        for (const MapProblem& p : problems(other->map()))
            QVERIFY(p.check != CheckId::LinkOneSided);
        QVERIFY(other->map().at(5, 1).road(dt::DirtTrack, South));
    }

    void noFixWhereNoneIsCertain() {
        // A step on an edge that holds a wall: a cliff would take the wall's place.
        const char* names[] = {"three-level step with a wall",
                               "road that stops inside the map",
                               "bridge over no river",
                               "minefield in two parts",
                               "woods on water",
                               "setup areas behind water"};
        for (const char* name : names) {
            const CheckCase& t = named(name);
            HexMap map = plain_map(t.width, t.height);
            t.build(map);
            const std::vector<MapProblem> found = problems(map);
            QCOMPARE(found.size(), std::size_t(1));
            QVERIFY2(fixes_for(found[0], map, *tiles_, terrain_).empty(), name);
        }
        // Without a cliff set in the tileset, no cliff can be marked.
        const CheckCase& t = named("three-level step");
        HexMap map = plain_map(t.width, t.height);
        t.build(map);
        CheckTerrain without = terrain_;
        without.hexsides[dt::Cliff].role = HexsideRole::None;
        QVERIFY(fixes_for(problems(map)[0], map, *tiles_, without).empty());
    }

    void staleProblemsWriteNothing() {
        // A problem found before the map changed: its fix finds the cause gone.
        const CheckCase& t = named("road link with no road back");
        HexMap map = plain_map(t.width, t.height);
        t.build(map);
        const MapProblem p = problems(map)[0];
        map.at(3, 2).road(dt::Road, South) = true;
        QVERIFY(fix_writes(p, FixKind::AddLinkBack, map, *tiles_, terrain_).empty());
        QVERIFY(fix_writes(p, FixKind::RemoveLink, map, *tiles_, terrain_).empty());
    }
};

QTEST_GUILESS_MAIN(TestProblemFixes)
#include "test_problemfixes.moc"
