// SPDX-License-Identifier: MIT
// Hexsides in the window: the tool chosen by its key, its tool bar button and its menu;
// the status bar naming the edge under the pointer; a drag and its undo; Map > Mark
// Cliffs... answered through the dialogs; and hexsides on the clipboard between two
// windows.
#include "app/mainwindow.h"
#include "edit/hexsidetool.h"
#include "model/hexgeometry.h"
#include "model/hexshape.h"
#include "model/hexsidegeometry.h"
#include "support/appfixture.h"
#include "support/mapwidgetinput.h"
#include "support/tilesetfixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

using namespace qor;
using namespace qor::test;

namespace {

/// The editor on the tiny tileset with three hexside sets ("Hexside 0" to "Hexside 2"),
/// on the standard map.
MainWindow& startWithHexsides(AppFixture& f, int sets = 3) {
    TinyTilesetOptions options;
    options.hexsides = sets;
    if (const QString error = writeTinyTileset(f.tileset, options); !error.isEmpty())
        qFatal("%s", qPrintable(error));
    MainWindow& form = f.start();
    form.files().newStandardMap();
    return form;
}

/// The point of the map picture near the middle of side s of hex h, inside the hex.
QPoint nearSide(const MapView& view, HexCoord h, int s) {
    const QPointF at = hex_picture_rect(h.col, h.row).topLeft();
    const QPointF middle =
        at + (kHexCorners[std::size_t(s - 1)] + kHexCorners[std::size_t(s % 6)]) / 2;
    const QPointF centre = QRectF(hex_picture_rect(h.col, h.row)).center();
    const QPointF offset = (centre + 0.8 * (middle - centre)) - centre;
    return centreOf(view, h) + offset.toPoint();
}

QString hexStatus(MainWindow& form) {
    return form.findChild<QLabel*>(QStringLiteral("HexStatus"))->text();
}

QString statusMessage(MainWindow& form) {
    return form.findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->currentMessage();
}

void select(MainWindow& form, const QRect& cols_rows) {
    form.toolPanels().chooseSelectTool();
    QWidget* map = mapWidget(form);
    const MapView& view = form.mapView();
    QTest::mousePress(map, Qt::LeftButton, {}, centreOf(view, {cols_rows.left(), cols_rows.top()}));
    QTest::mouseMove(map, centreOf(view, {cols_rows.right(), cols_rows.bottom()}));
    QTest::mouseRelease(map, Qt::LeftButton, {},
                        centreOf(view, {cols_rows.right(), cols_rows.bottom()}));
}

} // namespace

class TestHexsides : public QObject {
    Q_OBJECT

private slots:
    // H chooses the tool with the set chosen last; the Hexsides button is down while it
    // is current and its menu offers the tileset's sets.
    void keyButtonAndMenu() {
        AppFixture f;
        MainWindow& form = startWithHexsides(f);
        activate(form);
        auto* button = form.findChild<QToolButton*>(QStringLiteral("Hexsides_Button"));
        QVERIFY(button && !button->isChecked());
        QTest::keyClick(&form, Qt::Key_H);
        QCOMPARE(f.tool(), (ToolChoice{HexsideFromMenu, 0}));
        QVERIFY(button->isChecked());
        QVERIFY(!form.findChild<QToolButton*>(QStringLiteral("Level_Button"))->isChecked());
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("MapStatus"))->text().left(17),
                 u"Tool: Hexside 0  "_qs);

        QMenu* menu = button->menu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), u"hexside_menu"_qs);
        QStringList captions;
        for (QAction* item : menu->actions())
            captions << item->text();
        QCOMPARE(captions, (QStringList{u"Hexside 0"_qs, u"Hexside 1"_qs, u"Hexside 2"_qs}));
        menu->actions().at(2)->trigger();
        QCOMPARE(f.tool(), (ToolChoice{HexsideFromMenu, 2}));
        // Another tool and H again: the same set.
        QTest::keyClick(&form, Qt::Key_S);
        QVERIFY(!button->isChecked());
        QTest::keyClick(&form, Qt::Key_H);
        QCOMPARE(f.tool(), (ToolChoice{HexsideFromMenu, 2}));
    }

    // A tileset without hexside sets: the menu says so, Mark Cliffs is not offered.
    void tilesetWithoutHexsides() {
        AppFixture f;
        MainWindow& form = f.start();
        form.files().newStandardMap();
        QMenu* menu = form.findChild<QToolButton*>(QStringLiteral("Hexsides_Button"))->menu();
        QCOMPARE(menu->actions().size(), 1);
        QVERIFY(!menu->actions().at(0)->isEnabled());
        QMenu* map = form.findChild<QMenu*>(QStringLiteral("Map1"));
        emit map->aboutToShow();
        QVERIFY(!form.findChild<QAction*>(QStringLiteral("MarkCliffs1"))->isEnabled());
    }

    // Over the map the status bar names the edge under the pointer and what it holds; a
    // drag draws, one undo takes it back and the status follows.
    void statusDragAndUndo() {
        AppFixture f;
        MainWindow& form = startWithHexsides(f);
        form.toolPanels().chooseHexsideTool();
        QWidget* map = mapWidget(form);
        const MapView& view = form.mapView();
        QTest::mouseMove(map, nearSide(view, {3, 4}, 4));
        QCOMPARE(hexStatus(form), u"hexside 0304-0305, south of 0304: none"_qs);
        QTest::mousePress(map, Qt::LeftButton, {}, nearSide(view, {3, 4}, 4));
        QTest::mouseMove(map, nearSide(view, {3, 4}, 3));
        QTest::mouseMove(map, nearSide(view, {4, 4}, 4));
        QTest::mouseRelease(map, Qt::LeftButton, {}, nearSide(view, {4, 4}, 4));
        QCOMPARE(hexStatus(form), u"hexside 0404-0405, south of 0404: Hexside 0"_qs);
        const HexsideMap& sides = f.doc().map().hexsides();
        QCOMPARE(sides.at({3, 4}, 4), std::uint8_t(0));
        QCOMPARE(sides.at({3, 4}, 3), std::uint8_t(0));
        QCOMPARE(sides.at({4, 4}, 4), std::uint8_t(0));
        QCOMPARE(f.doc().undoStack().count(), 1);
        QCOMPARE(form.findChild<QAction*>(QStringLiteral("Undo1"))->text(),
                 u"&Undo Draw Hexside 0"_qs);
        trigger(form, "Undo1");
        QCOMPARE(f.doc().map().hexsides().count(), 0);
        QCOMPARE(hexStatus(form), u"hexside 0404-0405, south of 0404: none"_qs);
        QVERIFY(!f.doc().isModified());
        // Another tool: the status names the hex again.
        form.toolPanels().chooseLevelTool();
        QVERIFY(hexStatus(form).startsWith(u"0404  Level 0"_qs));
    }

    // Mark Cliffs asks for the difference and the set, marks the cliffs as one step and
    // says how many; Cancel abandons.
    void markCliffs() {
        AppFixture f;
        MainWindow& form = startWithHexsides(f);
        HexMap& map = f.doc().mutableMap();
        map.at(5, 5).level = kLevelZero + 3; // six neighbours 3 below
        map.at(9, 9).level = kLevelZero + 1; // six neighbours 1 below
        map.hexsides().set({5, 5}, 1, 2);    // already has one: left alone
        const HexMap before = map;
        QMenu* menu = form.findChild<QMenu*>(QStringLiteral("Map1"));
        emit menu->aboutToShow();
        QVERIFY(form.findChild<QAction*>(QStringLiteral("MarkCliffs1"))->isEnabled());

        f.dialogs.cliff_answers.push_back(std::nullopt);
        trigger(form, "MarkCliffs1");
        QCOMPARE(f.dialogs.texts(u"cliffs"_qs),
                 (QStringList{u"Hexside 0,Hexside 1,Hexside 2|2|0"_qs}));
        QVERIFY(f.doc().map() == before);
        QCOMPARE(f.doc().undoStack().count(), 0);

        f.dialogs.cliff_answers.push_back(CliffRequest{2, 1});
        trigger(form, "MarkCliffs1");
        QCOMPARE(statusMessage(form), u"Marked 5 edges with Hexside 1"_qs);
        const HexsideMap& sides = f.doc().map().hexsides();
        QCOMPARE(sides.count(), 6);
        QCOMPARE(sides.at({5, 5}, 1), std::uint8_t(2));
        for (int s = 2; s <= 6; ++s)
            QCOMPARE(sides.at({5, 5}, s), std::uint8_t(1));
        QCOMPARE(f.doc().undoStack().count(), 1);
        trigger(form, "Undo1");
        QVERIFY(f.doc().map() == before);

        f.dialogs.cliff_answers.push_back(CliffRequest{1, 0});
        trigger(form, "MarkCliffs1");
        QCOMPARE(statusMessage(form), u"Marked 11 edges with Hexside 0"_qs);
        QCOMPARE(f.dialogs.unexpected, 0);
    }

    // Hexes copied with their walls arrive with them in another window; Delete clears the
    // walls of the hexes it blanks, outline included.
    void hexsidesBetweenWindows() {
        AppFixture f, g;
        MainWindow& source = startWithHexsides(f);
        HexMap& map = f.doc().mutableMap();
        for (int s = 1; s <= 6; ++s)
            map.hexsides().set({3, 3}, s, 1); // a walled hex
        map.hexsides().set({3, 3}, 1, 2);
        select(source, QRect(3, 3, 1, 1));
        source.edits().copy();

        MainWindow& target = startWithHexsides(g);
        target.edits().paste();
        QTest::mouseMove(mapWidget(target), centreOf(target.mapView(), {6, 6}));
        QTest::mouseClick(mapWidget(target), Qt::LeftButton, {},
                          centreOf(target.mapView(), {6, 6}));
        const HexsideMap& landed = g.doc().map().hexsides();
        QCOMPARE(landed.count(), 6);
        QCOMPARE(landed.at({6, 6}, 1), std::uint8_t(2));
        for (int s = 2; s <= 6; ++s)
            QCOMPARE(landed.at({6, 6}, s), std::uint8_t(1));

        source.edits().deleteSelection();
        QCOMPARE(f.doc().map().hexsides().count(), 0);
        trigger(source, "Undo1");
        QCOMPARE(f.doc().map().hexsides().count(), 6);
    }
};

QTEST_MAIN(TestHexsides)
#include "test_hexsides.moc"
