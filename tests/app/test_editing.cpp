// SPDX-License-Identifier: MIT
// Editing in the window with real mouse and key events: drag strokes, undo and redo from
// the keyboard and the Edit menu, the saved state in the caption, fill, pick, the road
// line mark and the status bar.
#include "app/mainwindow.h"
#include "edit/hexline.h"
#include "edit/tools.h"
#include "model/hexgeometry.h"
#include "support/appfixture.h"
#include "support/mapwidgetinput.h"
#include "view/mapcompose.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

using namespace qor;
using namespace qor::test;

namespace {

QString statusText(MainWindow& form, const char* name) {
    return form.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

} // namespace

class TestEditing : public QObject {
    Q_OBJECT
private slots:
    void dragPaintsLineUndoRedo();
    void dragFromEachButton_data();
    void dragFromEachButton();
    void dragLeavingTheView();
    void savedStateAndCaption();
    void historyFollowsTheMap();
    void escapeStartsNewRoadLine();
    void roadMenuStartsNewRoadLine();
    void fillAndPick();
    void statusBar();
};

// A drag paints the line of hexes it crosses, as one step; Ctrl+Z brings back the very
// pixels of before, Ctrl+Shift+Z and Ctrl+Y those of after.
void TestEditing::dragPaintsLineUndoRedo() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    activate(form);
    QWidget* map = mapWidget(form);
    const HexMap map_before = f.doc().mutableMap();
    const QImage pixels_before = f.view().fullSizePicture().image();
    const int full_redraws = form.mapView().fullRedraws();

    QTest::mousePress(map, Qt::LeftButton, {}, centreOf(f.view(), {2, 2}));
    QTest::mouseMove(map, centreOf(f.view(), {2, 3}));
    QTest::mouseMove(map, centreOf(f.view(), {2, 3}) + QPoint(3, 2)); // still inside 2,3
    QTest::mouseMove(map, centreOf(f.view(), {6, 5}));                // a jump
    QTest::mouseRelease(map, Qt::LeftButton, {}, centreOf(f.view(), {6, 5}));

    std::vector<HexCoord> line{{2, 2}};
    for (const HexCoord& h : hex_line_on_map({2, 3}, {6, 5}, 15, 17))
        line.push_back(h);
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 17; ++r) {
            const bool on_line = std::find(line.begin(), line.end(), HexCoord{c, r}) != line.end();
            QCOMPARE(int(f.doc().mutableMap().at(c, r).level), on_line ? 101 : 100);
        }
    QCOMPARE(form.document().undoStack().count(), 1);
    QCOMPARE(form.findChild<QAction*>(QStringLiteral("Undo1"))->text(),
             QStringLiteral("&Undo Raise Ground"));
    QCOMPARE(form.mapView().fullRedraws(), full_redraws); // no full redraw while dragging
    const HexMap map_after = f.doc().mutableMap();
    const QImage pixels_after = f.view().fullSizePicture().image();
    QCOMPARE(pixels_after, fullRedraw(f.view()));

    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f.doc().mutableMap() == map_before);
    QCOMPARE(f.view().fullSizePicture().image(), pixels_before);
    QVERIFY(!form.findChild<QAction*>(QStringLiteral("Undo1"))->isEnabled());
    QCOMPARE(form.findChild<QAction*>(QStringLiteral("Redo1"))->text(),
             QStringLiteral("&Redo Raise Ground"));

    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(f.doc().mutableMap() == map_after);
    QCOMPARE(f.view().fullSizePicture().image(), pixels_after);
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(f.view().fullSizePicture().image(), pixels_after);
    QCOMPARE(form.mapView().fullRedraws(), full_redraws);
}

void TestEditing::dragFromEachButton_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("level");
    QTest::newRow("left raises") << int(Qt::LeftButton) << 101;
    QTest::newRow("right lowers") << int(Qt::RightButton) << 99;
    QTest::newRow("middle keeps") << int(Qt::MiddleButton) << 100;
}

// Right and middle drags act as their presses do, on every hex of the stroke.
void TestEditing::dragFromEachButton() {
    QFETCH(int, button);
    QFETCH(int, level);
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    QWidget* map = mapWidget(form);
    const auto b = Qt::MouseButton(button);
    QTest::mousePress(map, b, {}, centreOf(f.view(), {3, 1}));
    QTest::mouseMove(map, centreOf(f.view(), {3, 4}));
    QTest::mouseRelease(map, b, {}, centreOf(f.view(), {3, 4}));
    for (int r = 1; r <= 5; ++r)
        QCOMPARE(int(f.doc().mutableMap().at(3, r).level), r <= 4 ? level : 100);
    QCOMPARE(form.document().undoStack().count(), level == 100 ? 0 : 1);
    // After the release, moves paint nothing.
    QTest::mouseMove(map, centreOf(f.view(), {3, 5}));
    QCOMPARE(int(f.doc().mutableMap().at(3, 5).level), 100);
}

// A drag that leaves the picture acts on nothing the user cannot see, and goes on when
// the pointer comes back.
void TestEditing::dragLeavingTheView() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    form.findChild<QScrollBar*>(QStringLiteral("HScroll"))->setValue(88); // two columns
    QWidget* map = mapWidget(form);
    const int y = centreOf(f.view(), {4, 3}).y();
    QTest::mousePress(map, Qt::LeftButton, {}, centreOf(f.view(), {4, 3}));
    QTest::mouseMove(map, QPoint(-30, y)); // over column 2, scrolled out of sight
    QTest::mouseMove(map, centreOf(f.view(), {5, 3}));
    QTest::mouseRelease(map, Qt::LeftButton, {}, centreOf(f.view(), {5, 3}));
    for (int c = 1; c <= 6; ++c)
        QCOMPARE(int(f.doc().mutableMap().at(c, 3).level), c == 4 || c == 5 ? 101 : 100);
    QCOMPARE(form.document().undoStack().count(), 1);
}

// Undoing and redoing back to the saved state marks the map saved: the caption loses
// its marker and closing asks nothing.
void TestEditing::savedStateAndCaption() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    QWidget* map = mapWidget(form);
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR"));
    // A press that changes nothing (the middle button with the raise tool) is no step.
    QTest::mouseClick(map, Qt::MiddleButton, {}, centreOf(f.view(), {2, 2}));
    QVERIFY(!f.doc().isModified());
    QCOMPARE(form.document().undoStack().count(), 0);
    QTest::mouseClick(map, Qt::LeftButton, {}, centreOf(f.view(), {2, 2}));
    QVERIFY(f.doc().isModified());
    QVERIFY(form.isWindowModified());
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR[*]"));
    form.edits().undo();
    QVERIFY(!f.doc().isModified());
    QVERIFY(!form.isWindowModified());
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR"));
    form.edits().redo();
    QVERIFY(f.doc().isModified());

    const QString path = f.path(QStringLiteral("saved.qor"));
    f.dialogs.save_files = {path};
    QVERIFY(form.files().saveAs());
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR - saved.qor"));
    QVERIFY(!form.isWindowModified());
    QTest::mouseClick(map, Qt::LeftButton, {}, centreOf(f.view(), {3, 3}));
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR - saved.qor[*]"));
    form.edits().undo();
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR - saved.qor"));
    form.edits().undo(); // before the save: unsaved again
    QVERIFY(f.doc().isModified());
    form.edits().redo();
    QVERIFY(!f.doc().isModified());
    QVERIFY(form.close());
    QCOMPARE(f.dialogs.log(), QStringLiteral("saveFile: \n")); // no save prompt
}

// New and Open start a fresh history; a failed open keeps the old one.
void TestEditing::historyFollowsTheMap() {
    AppFixture f;
    MainWindow& form = f.start();
    QVERIFY(!form.findChild<QAction*>(QStringLiteral("Undo1"))->isEnabled());
    form.files().newA4Map();
    QWidget* map = mapWidget(form);
    QTest::mouseClick(map, Qt::LeftButton, {}, centreOf(f.view(), {2, 2}));
    QTest::mouseClick(map, Qt::RightButton, {}, centreOf(f.view(), {3, 3}));
    QCOMPARE(form.document().undoStack().count(), 2);
    QCOMPARE(form.findChild<QAction*>(QStringLiteral("Undo1"))->text(),
             QStringLiteral("&Undo Lower Ground"));

    const QString bad = f.path(QStringLiteral("bad.qor"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a map\n");
    file.close();
    QVERIFY(!form.files().open(bad));
    QCOMPARE(form.document().undoStack().count(), 2);
    QVERIFY(f.doc().isModified());

    const QString good = f.path(QStringLiteral("good.qor"));
    f.dialogs.save_files = {good};
    QVERIFY(form.files().saveAs());
    QVERIFY(form.files().open(good));
    QCOMPARE(form.document().undoStack().count(), 0);
    QVERIFY(!form.findChild<QAction*>(QStringLiteral("Undo1"))->isEnabled());

    QTest::mouseClick(map, Qt::LeftButton, {}, centreOf(f.view(), {2, 2}));
    f.dialogs.save_answers = {SaveAnswer::No};
    form.files().newStandardMap();
    QCOMPARE(form.document().undoStack().count(), 0);
    QVERIFY(!f.doc().isModified());
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR"));
}

// Escape ends the road line: the next click starts a new one instead of joining it.
// The hex the next click links from is outlined on screen, never on the map picture.
void TestEditing::escapeStartsNewRoadLine() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    activate(form);
    form.toolPanels().chooseToolBoxTool(Rivers);
    QWidget* map = mapWidget(form);
    QTest::mouseClick(map, Qt::LeftButton, {}, centreOf(f.view(), {4, 4}));
    QTest::mouseClick(map, Qt::LeftButton, {}, centreOf(f.view(), {4, 5}));
    QVERIFY(f.doc().mutableMap().at(4, 5).road(1, North));

    // The mark: the top edge of hex 4,5 on screen, not on the picture.
    const QPoint top_edge = hex_picture_rect(4, 5).topLeft() + QPoint(29, 0);
    const QRgb mark = qRgb(255, 230, 0);
    QCOMPARE(map->grab().toImage().pixel(top_edge), mark);
    QVERIFY(f.view().fullSizePicture().image().pixel(top_edge) != mark);

    QTest::keyClick(&form, Qt::Key_Escape);
    QCOMPARE(int(f.doc().roadLine().road_step), 0);
    QCOMPARE(map->grab().toImage().pixel(top_edge),
             f.view().fullSizePicture().image().pixel(top_edge));
    QTest::mouseClick(map, Qt::LeftButton, {}, centreOf(f.view(), {4, 6}));
    QVERIFY(!f.doc().mutableMap().at(4, 6).road(1, North));
    QVERIFY(!f.doc().mutableMap().at(4, 5).road(1, South));
    QTest::mouseClick(map, Qt::LeftButton, {}, centreOf(f.view(), {4, 7}));
    QVERIFY(f.doc().mutableMap().at(4, 7).road(1, North));

    // Undo takes back the link and the road-drawing state with it.
    form.edits().undo();
    QVERIFY(!f.doc().mutableMap().at(4, 7).road(1, North));
    QCOMPARE(int(f.doc().roadLine().road_step), 1);
    QCOMPARE(int(f.doc().roadLine().last_road_row), 6);
}

// Choosing a road set from the Roads menu starts a new line too.
void TestEditing::roadMenuStartsNewRoadLine() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    form.toolPanels().chooseToolBoxTool(Roads);
    QWidget* map = mapWidget(form);
    QTest::mouseClick(map, Qt::LeftButton, {}, centreOf(f.view(), {4, 4}));
    QCOMPARE(int(f.doc().roadLine().road_step), 1);
    form.toolPanels().chooseTileMenuItem(TileMenu::Road, 1);
    QCOMPARE(int(f.doc().roadLine().road_step), 0);
    QTest::mouseClick(map, Qt::LeftButton, {}, centreOf(f.view(), {4, 5}));
    QVERIFY(!f.doc().mutableMap().at(4, 5).road(2, North));
    QVERIFY(!f.doc().mutableMap().at(4, 4).road(2, South));
}

// Shift+press fills the connected region as one step; Alt+press picks ground or feature.
void TestEditing::fillAndPick() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    QWidget* map = mapWidget(form);
    f.doc().mutableMap().at(3, 3).ground = 2;
    f.doc().mutableMap().at(5, 5).feature = 4;
    QTest::mouseClick(map, Qt::LeftButton, Qt::ShiftModifier, centreOf(f.view(), {1, 1}));
    QCOMPARE(form.document().undoStack().count(), 1);
    QCOMPARE(form.document().undoStack().undoText(), QStringLiteral("Raise Ground (Fill)"));
    for (int c = 1; c <= 6; ++c)
        for (int r = 1; r <= 7; ++r)
            QCOMPARE(int(f.doc().mutableMap().at(c, r).level), c == 3 && r == 3 ? 100 : 101);
    QCOMPARE(f.view().fullSizePicture().image(), fullRedraw(f.view()));

    QTest::mouseClick(map, Qt::LeftButton, Qt::AltModifier, centreOf(f.view(), {3, 3}));
    QCOMPARE(int(f.tool().tool_mode), int(GroundFromMenu));
    QCOMPARE(int(f.tool().tool_index), 2);
    QTest::mouseClick(map, Qt::RightButton, Qt::AltModifier, centreOf(f.view(), {5, 5}));
    QCOMPARE(int(f.tool().tool_mode), int(FeatureFromMenu));
    QCOMPARE(int(f.tool().tool_index), 4);
    QTest::mouseClick(map, Qt::RightButton, Qt::AltModifier, centreOf(f.view(), {2, 2}));
    QCOMPARE(int(f.tool().tool_mode), int(ClearTerrain));
    QVERIFY(form.findChild<QToolButton*>(QStringLiteral("clear_Button"))->isChecked());
    QCOMPARE(form.document().undoStack().count(), 1); // picking changes no hex
}

// The status bar names the hex under the pointer and the editor's state.
void TestEditing::statusBar() {
    AppFixture f;
    MainWindow& form = f.start();
    QCOMPARE(statusText(form, "MapStatus"),
             QStringLiteral("No map: File > New or File > Open to begin"));
    form.files().newStandardMap();
    QCOMPARE(statusText(form, "MapStatus"), QStringLiteral("Tool: Raise Ground  Map 15 x 17"));
    hexcell& h = f.doc().mutableMap().at(3, 4);
    h.level = 97;
    h.feature = 1;
    h.zone[1] = true;
    h.road(2, North) = true;
    QWidget* map = mapWidget(form);
    const int redraws = form.mapView().fullRedraws();
    QTest::mouseMove(map, centreOf(f.view(), {3, 4}));
    const QString hex_text = statusText(form, "HexStatus");
    QVERIFY2(hex_text.startsWith(QStringLiteral("0304  Level -3  ")), qPrintable(hex_text));
    QVERIFY2(hex_text.contains(QStringLiteral("Zones: ")), qPrintable(hex_text));
    QVERIFY2(hex_text.contains(QStringLiteral("Roads: ")), qPrintable(hex_text));
    QCOMPARE(form.mapView().fullRedraws(), redraws);
    f.changeLook([](MapLook& look) { look.water_level = -2; });
    form.toolPanels().chooseTileMenuItem(TileMenu::Ground, 1);
    QVERIFY2(statusText(form, "MapStatus").endsWith(QStringLiteral("Map 15 x 17  Water level -2")),
             qPrintable(statusText(form, "MapStatus")));
}

QTEST_MAIN(TestEditing)
#include "test_editing.moc"
