// SPDX-License-Identifier: MIT
// The map document: saved as the history's clean state, replacing the map as a whole or
// within the history, and the signals the views, panels and the window follow.
#include "edit/hexcommand.h"
#include "edit/hexeditcommand.h"
#include "edit/hexstroke.h"
#include "edit/mapdocument.h"
#include "edit/mapreplacecommand.h"
#include "edit/mapresize.h"
#include "model/newmap.h"
#include "support/edittileset.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace qor;
using namespace qor::test;

Q_DECLARE_METATYPE(qor::MapMargins)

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

/// Raises the hex at `hex` as one step of its own, the way every hex edit reaches the
/// history.
void raise(MapDocument& doc, HexCoord hex) {
    auto step = std::make_unique<HexEditCommand>(doc, QStringLiteral("Raise Ground"), false);
    step->record({hex}, [&] { ++doc.mutableMap().at(hex).level; });
    push_edit(doc, std::move(step));
}

/// Every hexesChanged the document sent.
struct RedrawLog {
    struct Call {
        std::vector<HexCoord> hexes;
        HexRedraw how;
        int steps; ///< steps on the history when it came
    };
    std::vector<Call> calls;
    explicit RedrawLog(MapDocument& doc) {
        QObject::connect(&doc, &MapDocument::hexesChanged,
                         [this, &doc](const std::vector<HexCoord>& hexes, HexRedraw how) {
                             calls.push_back({hexes, how, doc.undoStack().count()});
                         });
    }
};

QRect selectionRect(const HexSelection& s) {
    return s.bounds();
}

} // namespace

class TestMapDocument : public QObject {
    Q_OBJECT

private slots:
    // Saved is the history standing at the step last saved, and nothing else: a script
    // of steps, undos, redos and saves, with whether the map is modified after each.
    // p: push a step, u: undo, r: redo, s: mark saved, x: mark unsaved;
    // M: modified, -: saved.
    void savedIsTheCleanHistory_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("modified");
        QTest::newRow("a step, undone") << "pu"
                                        << "M-";
        QTest::newRow("undo past the save and back") << "pspurr"
                                                     << "M-M-MM";
        QTest::newRow("saved in the middle") << "ppsuurr"
                                             << "MM-MMM-";
        QTest::newRow("saved after an undo") << "ppusru"
                                             << "MMM-M-";
        QTest::newRow("undo with nothing to undo") << "uus"
                                                   << "---";
        // A new step after undoing past the save drops the saved step from the history:
        // nothing reaches it again.
        QTest::newRow("saved step dropped") << "psupuu"
                                            << "M-MMMM";
        // Unsaved stays unsaved whatever is undone or redone, until the next save.
        QTest::newRow("unsaved at the start") << "xpuu"
                                              << "MMMM";
        QTest::newRow("unsaved after a step") << "pxurr"
                                              << "MMMMM";
        QTest::newRow("unsaved, then saved") << "pxsupr"
                                             << "MM-MMM";
        QTest::newRow("saved twice") << "ss"
                                     << "--";
    }
    void savedIsTheCleanHistory() {
        QFETCH(QString, script);
        QFETCH(QString, modified);
        MapDocument doc;
        doc.openMap(blankMap(4, 4), QString(), QString());
        QVERIFY(!doc.isModified());
        QSignalSpy changes(&doc, &MapDocument::modifiedChanged);
        bool was = false;
        int row = 1;
        for (int i = 0; i < script.size(); ++i) {
            changes.clear();
            switch (script[i].toLatin1()) {
            case 'p':
                raise(doc, {row++, 1});
                break;
            case 'u':
                doc.undo();
                break;
            case 'r':
                doc.redo();
                break;
            case 's':
                doc.markSaved();
                break;
            case 'x':
                doc.markUnsaved();
                break;
            }
            const bool now = modified[i] == u'M';
            const QByteArray at = script.left(i + 1).toLatin1();
            QVERIFY2(doc.isModified() == now, at.constData());
            // modifiedChanged comes exactly when the state flips, with the new state.
            QVERIFY2(changes.count() == (now != was ? 1 : 0), at.constData());
            if (now != was)
                QCOMPARE(changes.at(0).at(0).toBool(), now);
            was = now;
        }
    }

    // Every step pushed or merged, undone or redone is an edit; asking for an undo or
    // redo with nothing there, or pushing no step, is none.
    void editedOnEveryChangeOfTheHistory() {
        MapDocument doc;
        doc.openMap(blankMap(6, 6), QString(), QString());
        QSignalSpy edited(&doc, &MapDocument::edited);
        const ToolChoice raise_tool{RaiseGround, 0};

        HexStroke stroke(doc, raise_tool, MouseButton::Left);
        stroke.press({1, 1});
        QCOMPARE(edited.count(), 1);
        stroke.moveTo({1, 2}); // merges into the press's step
        QCOMPARE(doc.undoStack().count(), 1);
        QCOMPARE(edited.count(), 2);
        stroke.moveTo({1, 2}); // the same hex: nothing happens
        QCOMPARE(edited.count(), 2);
        doc.undo();
        QCOMPARE(edited.count(), 3);
        doc.undo(); // nothing left to undo
        QCOMPARE(edited.count(), 3);
        doc.redo();
        QCOMPARE(edited.count(), 4);
        doc.redo(); // nothing left to redo
        QCOMPARE(edited.count(), 4);
        doc.push(nullptr, {{1, 1}});
        QVERIFY(!push_edit(doc, nullptr));
        QCOMPARE(edited.count(), 4);
        // A press that changes nothing is no edit.
        HexStroke(doc, raise_tool, MouseButton::Middle).press({3, 3});
        QCOMPARE(edited.count(), 4);
    }

    // A pushed step is drawn as composed before it reaches the history; a click's press
    // is drawn as clicked (its hex, then the neighbours over it), and then the step is
    // pushed without drawing again. Undo and redo draw as composed.
    void hexesChangedAsComposedOrAsClicked() {
        MapDocument doc;
        doc.openMap(blankMap(6, 6), QString(), QString());
        RedrawLog log(doc);

        raise(doc, {2, 2});
        QCOMPARE(log.calls.size(), std::size_t(1));
        QVERIFY(log.calls[0].how == HexRedraw::AsComposed);
        QCOMPARE(log.calls[0].hexes, (std::vector<HexCoord>{{2, 2}}));
        QCOMPARE(log.calls[0].steps, 0); // announced first, then pushed
        QCOMPARE(doc.undoStack().count(), 1);

        log.calls.clear();
        HexStroke(doc, ToolChoice{RaiseGround, 0}, MouseButton::Left).press({4, 3});
        QCOMPARE(log.calls.size(), std::size_t(1));
        QVERIFY(log.calls[0].how == HexRedraw::AsClicked);
        QCOMPARE(log.calls[0].hexes, command_redraw_order(4, 3, 6, 6));

        log.calls.clear();
        doc.undo();
        doc.redo();
        QCOMPARE(log.calls.size(), std::size_t(2));
        for (const RedrawLog::Call& call : log.calls) {
            QVERIFY(call.how == HexRedraw::AsComposed);
            QCOMPARE(call.hexes, (std::vector<HexCoord>{{4, 3}}));
        }

        // Nothing to draw, nothing sent.
        log.calls.clear();
        doc.announceHexes({}, HexRedraw::AsClicked);
        doc.push(new QUndoCommand(QStringLiteral("Nothing drawn")), {});
        QVERIFY(log.calls.empty());
    }

    // A new or opened map starts a fresh history in which it is saved, with nothing
    // selected (a selection of its own size) and no road line, and tells the views.
    void replacingTheMapStartsAFreshHistory_data() {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("before"); // edited, saved, or marked unsaved
        for (const bool open : {false, true})
            for (const char* before : {"edited", "saved", "marked unsaved"})
                QTest::addRow("%s, from a map %s", open ? "open" : "new", before)
                    << open << QString::fromLatin1(before);
    }
    void replacingTheMapStartsAFreshHistory() {
        QFETCH(bool, open);
        QFETCH(QString, before);
        MapDocument doc;
        doc.openMap(blankMap(8, 8), QStringLiteral("old/"), QStringLiteral("old.qor"));
        if (before == u"marked unsaved") {
            doc.markUnsaved(); // a recovered map: unsaved without a step
        } else {
            raise(doc, {1, 1});
            raise(doc, {2, 2});
            doc.undo(); // a step to redo as well
            if (before == u"saved")
                doc.markSaved();
        }
        const bool modifiedBefore = before != u"saved";
        doc.setChangedOriginal(QStringLiteral("old.qor"));
        HexSelection selection(8, 8);
        selection.addRect(QRect(2, 2, 3, 3));
        doc.setSelection(selection);
        doc.setRoadLine({3, 4, 4});
        QCOMPARE(doc.isModified(), modifiedBefore);

        QSignalSpy replaced(&doc, &MapDocument::mapReplaced);
        QSignalSpy resized(&doc, &MapDocument::mapResized);
        QSignalSpy modified(&doc, &MapDocument::modifiedChanged);
        QSignalSpy selected(&doc, &MapDocument::selectionChanged);
        QSignalSpy road(&doc, &MapDocument::roadLineChanged);
        QSignalSpy file(&doc, &MapDocument::filePathChanged);
        if (open)
            doc.openMap(numberedMap(5, 3), QStringLiteral("graphics/"),
                        QStringLiteral("maps/new.qor"));
        else
            doc.newMap(5, 3);

        QCOMPARE(doc.map().map_width(), 5);
        QCOMPARE(doc.map().map_height(), 3);
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(resized.count(), 0);
        QCOMPARE(doc.undoStack().count(), 0);
        QVERIFY(!doc.undoStack().canRedo());
        QVERIFY(!doc.isModified());
        // The window hears of the flip to saved once, and of nothing when it was saved.
        QCOMPARE(modified.count(), modifiedBefore ? 1 : 0);
        if (modifiedBefore)
            QCOMPARE(modified.at(0).at(0).toBool(), false);
        QVERIFY(doc.selection().empty());
        QCOMPARE(doc.selection().width(), 5);
        QCOMPARE(doc.selection().height(), 3);
        QVERIFY(selected.count() >= 1);
        // The road line outlives the map.
        QCOMPARE(doc.roadLine(), (RoadLine{3, 4, 4}));
        QCOMPARE(road.count(), 0);
        QVERIFY(file.count() >= 1);
        QVERIFY(doc.changedOriginal().isEmpty());
        if (open) {
            QCOMPARE(doc.map(), numberedMap(5, 3));
            QCOMPARE(doc.filePath(), QFileInfo(QStringLiteral("maps/new.qor")).absoluteFilePath());
            QCOMPARE(doc.tilesetFolder(), QStringLiteral("graphics/"));
        } else {
            QVERIFY(doc.filePath().isEmpty());
            QCOMPARE(doc.tilesetFolder(), QStringLiteral("old/"));
        }
        // The old history is gone for good: undo reaches none of its steps.
        const HexMap now = doc.map();
        doc.undo();
        QCOMPARE(doc.map(), now);
    }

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

    // A resize or a crop within the history: the map changes size, the views hear how
    // far the hexes moved (and back on undo), the road line ends and comes back with the
    // old map, and the selection starts again empty at the size of the map it belongs to.
    void mapResizedWithinTheHistory_data() {
        QTest::addColumn<MapMargins>("m");
        QTest::newRow("grown on every side") << MapMargins{2, 1, 1, 3};
        QTest::newRow("cropped on every side") << MapMargins{-2, -1, -1, -2};
        QTest::newRow("grown left, cropped bottom") << MapMargins{4, 0, 0, -3};
        QTest::newRow("grown right only") << MapMargins{0, 3, 0, 0};
    }
    void mapResizedWithinTheHistory() {
        QFETCH(MapMargins, m);
        MapDocument doc;
        doc.openMap(numberedMap(6, 5), QString(), QString());
        raise(doc, {3, 3});
        const HexMap before = doc.map();
        const RoadLine road_before{5, 3, 3};
        doc.setRoadLine(road_before);
        HexSelection selection(6, 5);
        selection.addRect(QRect(3, 3, 2, 2));
        doc.setSelection(selection);
        QSignalSpy resized(&doc, &MapDocument::mapResized);
        QSignalSpy replaced(&doc, &MapDocument::mapReplaced);
        QSignalSpy edited(&doc, &MapDocument::edited);

        const HexMap after = resized_map(before, m, blankMap(1, 1).at(1, 1));
        doc.push(new MapReplaceCommand(doc, QStringLiteral("Resize"), after, m.left, m.top), {});
        QCOMPARE(doc.map(), after);
        QCOMPARE(int(doc.map().map_width()), 6 + m.left + m.right);
        QCOMPARE(int(doc.map().map_height()), 5 + m.top + m.bottom);
        QCOMPARE(resized.count(), 1);
        QCOMPARE(resized.at(0), (QList<QVariant>{m.left, m.top}));
        QCOMPARE(replaced.count(), 0); // the history stays
        QCOMPARE(edited.count(), 1);
        QCOMPARE(doc.undoStack().count(), 2);
        QVERIFY(doc.isModified());
        QCOMPARE(doc.roadLine(), RoadLine{});
        QVERIFY(doc.selection().empty());
        QCOMPARE(doc.selection().width(), doc.map().map_width());
        QCOMPARE(doc.selection().height(), doc.map().map_height());
        // The hex that stood at 4, 4 stands where the shift says, if it stayed.
        const HexCoord moved{4 + m.left, 4 + m.top};
        if (doc.map().contains(moved))
            QCOMPARE(int(doc.map().at(moved).ground), 4);

        doc.undo();
        QCOMPARE(doc.map(), before);
        QCOMPARE(resized.count(), 2);
        QCOMPARE(resized.at(1), (QList<QVariant>{-m.left, -m.top}));
        QCOMPARE(doc.roadLine(), road_before);
        QCOMPARE(doc.selection().width(), 6);
        QCOMPARE(doc.selection().height(), 5);
        // The step before the resize addresses hexes of the old map: it undoes on it.
        doc.undo();
        QCOMPARE(doc.map(), numberedMap(6, 5));
        QVERIFY(!doc.isModified());

        doc.redo();
        doc.redo();
        QCOMPARE(doc.map(), after);
        QCOMPARE(resized.count(), 3);
        QCOMPARE(resized.at(2), (QList<QVariant>{m.left, m.top}));
        QCOMPARE(doc.roadLine(), RoadLine{});
        QCOMPARE(replaced.count(), 0);
    }

    // The selection always belongs to the map as it stands; setting the same selection
    // again tells nobody.
    void selectionSignals() {
        MapDocument doc;
        doc.openMap(blankMap(5, 5), QString(), QString());
        QSignalSpy selected(&doc, &MapDocument::selectionChanged);
        HexSelection selection(5, 5);
        selection.addRect(QRect(1, 1, 2, 2));
        doc.setSelection(selection);
        doc.setSelection(selection);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selectionRect(doc.selection()), QRect(1, 1, 2, 2));
        doc.clearSelection();
        doc.clearSelection();
        QCOMPARE(selected.count(), 2);
        QVERIFY(doc.selection().empty());
        QCOMPARE(doc.selection().width(), 5);
    }

    // The look travels as a value: every setLook is announced, even the same look again
    // (a cancelled font dialog redraws too), and it changes nothing on the map or the
    // history.
    void lookChanged() {
        MapDocument doc;
        doc.openMap(blankMap(3, 3), QString(), QString());
        QSignalSpy looks(&doc, &MapDocument::lookChanged);
        QSignalSpy edited(&doc, &MapDocument::edited);
        MapLook look;
        look.water_level = -7;
        look.hex_grid = true;
        doc.setLook(look);
        QCOMPARE(looks.count(), 1);
        QCOMPARE(doc.look().water_level, -7);
        QVERIFY(doc.look().hex_grid);
        doc.setLook(look);
        QCOMPARE(looks.count(), 2);
        QCOMPARE(edited.count(), 0);
        QVERIFY(!doc.isModified());
    }
};

QTEST_GUILESS_MAIN(TestMapDocument)
#include "test_mapdocument.moc"
