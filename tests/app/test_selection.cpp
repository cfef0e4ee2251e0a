// SPDX-License-Identifier: MIT
// The selection tool in the window with real mouse and key events: the tool button and
// key, rectangles dragged with Shift and Ctrl, Select All and Escape, the outline drawn
// over the view and never into the map picture or an export, and which Edit and Map
// items are offered.
#include "app/mainwindow.h"
#include "edit/tools.h"
#include "model/hexgeometry.h"
#include "support/appfixture.h"
#include "support/mapwidgetinput.h"
#include "view/mapexport.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

using namespace qor;
using namespace qor::test;

namespace {

void drag(MainWindow& form, HexCoord from, HexCoord to, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* map = mapWidget(form);
    const MapView& view = form.mapView();
    QTest::mousePress(map, Qt::LeftButton, modifiers, centreOf(view, from));
    QTest::mouseMove(map, centreOf(view, {(from.col + to.col) / 2, (from.row + to.row) / 2}));
    QTest::mouseMove(map, centreOf(view, to));
    QTest::mouseRelease(map, Qt::LeftButton, modifiers, centreOf(view, to));
}

/// The selected hexes as "col,row" words, column by column.
QString selected(MainWindow& form) {
    QStringList words;
    for (const HexCoord& h : form.document().selection().hexes())
        words << QStringLiteral("%1,%2").arg(h.col).arg(h.row);
    return words.join(u' ');
}

/// The hexes of the rectangles, as selected() writes them; `removed` is taken out.
QString hexesOf(const std::vector<QRect>& added, const QRect& removed = {}) {
    QStringList words;
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 17; ++r) {
            const bool in = std::any_of(added.begin(), added.end(),
                                        [&](const QRect& a) { return a.contains(c, r); });
            if (in && !removed.contains(c, r))
                words << QStringLiteral("%1,%2").arg(c).arg(r);
        }
    return words.join(u' ');
}

bool enabled(MainWindow& form, const char* name) {
    return form.findChild<QAction*>(QString::fromLatin1(name))->isEnabled();
}

} // namespace

class TestSelection : public QObject {
    Q_OBJECT
private slots:
    void toolButtonAndKey();
    void dragRectangles_data();
    void dragRectangles();
    void selectAllAndEscape();
    void outlineOnlyInTheView();
    void itemsOfferedWithASelection();
    void turnsOffered_data();
    void turnsOffered();
    void newMapDropsTheSelection();
};

// S and the tool bar button choose the selection tool; its presses select and never
// change the map, not even with Shift (which fills with the other tools).
void TestSelection::toolButtonAndKey() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    activate(form);
    auto* button = form.findChild<QToolButton*>(QStringLiteral("Select_Button"));
    QVERIFY(button && button->isCheckable() && !button->isChecked());
    QTest::keyClick(&form, Qt::Key_S);
    QCOMPARE(int(f.tool().tool_mode), int(SelectHexes));
    QVERIFY(button->isChecked());
    QVERIFY(!form.findChild<QToolButton*>(QStringLiteral("Level_Button"))->isChecked());

    const HexMap before = f.doc().mutableMap();
    drag(form, {2, 2}, {3, 3});
    drag(form, {5, 2}, {5, 2}, Qt::ShiftModifier);
    QTest::mouseClick(mapWidget(form), Qt::RightButton, {}, centreOf(f.view(), {4, 4}));
    QVERIFY(f.doc().mutableMap() == before);
    QCOMPARE(form.document().undoStack().count(), 0);
    QVERIFY(!f.doc().isModified());

    // Another tool lets the button go; the selection stays for the Edit menu.
    form.findChild<QToolButton*>(QStringLiteral("Level_Button"))->click();
    QVERIFY(!button->isChecked());
    QCOMPARE(selected(form), hexesOf({QRect(2, 2, 2, 2), QRect(5, 2, 1, 1)}));
    button->click();
    QCOMPARE(int(f.tool().tool_mode), int(SelectHexes));
}

void TestSelection::dragRectangles_data() {
    QTest::addColumn<int>("modifier");
    QTest::addColumn<QRect>("second");  // from top-left hex to bottom-right hex
    QTest::addColumn<bool>("reversed"); // dragged from bottom-right to top-left
    QTest::addColumn<QString>("expected");
    const QRect first(2, 2, 3, 3); // columns 2..4, rows 2..4
    QTest::newRow("plain drag replaces")
        << 0 << QRect(5, 1, 2, 2) << false << hexesOf({QRect(5, 1, 2, 2)});
    QTest::newRow("plain drag backwards")
        << 0 << QRect(3, 3, 4, 2) << true << hexesOf({QRect(3, 3, 4, 2)});
    QTest::newRow("shift adds") << int(Qt::ShiftModifier) << QRect(5, 1, 2, 2) << false
                                << hexesOf({first, QRect(5, 1, 2, 2)});
    QTest::newRow("shift adds overlapping") << int(Qt::ShiftModifier) << QRect(3, 3, 3, 3) << true
                                            << hexesOf({first, QRect(3, 3, 3, 3)});
    QTest::newRow("ctrl removes") << int(Qt::ControlModifier) << QRect(3, 1, 1, 6) << false
                                  << hexesOf({first}, QRect(3, 1, 1, 6));
    QTest::newRow("ctrl removes a hole") << int(Qt::ControlModifier) << QRect(3, 3, 1, 1) << false
                                         << hexesOf({first}, QRect(3, 3, 1, 1));
    QTest::newRow("ctrl outside removes nothing")
        << int(Qt::ControlModifier) << QRect(6, 5, 2, 2) << true << hexesOf({first});
}

// A drag selects the rectangle of columns and rows between the pressed hex and the hex
// under the pointer, whichever way it goes; the rectangle follows the pointer while the
// button is down, and Shift and Ctrl add to or take from what was selected.
void TestSelection::dragRectangles() {
    QFETCH(int, modifier);
    QFETCH(QRect, second);
    QFETCH(bool, reversed);
    QFETCH(QString, expected);
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    form.toolPanels().chooseSelectTool();
    drag(form, {2, 2}, {4, 4});
    QCOMPARE(selected(form), hexesOf({QRect(2, 2, 3, 3)}));

    const HexCoord a{second.left(), second.top()};
    const HexCoord b{second.right(), second.bottom()};
    const auto mods = Qt::KeyboardModifiers(modifier);
    QWidget* map = mapWidget(form);
    // Out to a farther hex and back: the selection follows the pointer, not its path.
    QTest::mousePress(map, Qt::LeftButton, mods, centreOf(f.view(), reversed ? b : a));
    QTest::mouseMove(map, centreOf(f.view(), {7, 6}));
    QTest::mouseMove(map, centreOf(f.view(), reversed ? a : b));
    QTest::mouseRelease(map, Qt::LeftButton, mods, centreOf(f.view(), reversed ? a : b));
    QCOMPARE(selected(form), expected);
    // After the release moves change nothing.
    QTest::mouseMove(map, centreOf(f.view(), {1, 1}));
    QCOMPARE(selected(form), expected);
}

// Ctrl+A selects every hex of the map; Escape clears the selection first, and only then
// ends a road line as it did before.
void TestSelection::selectAllAndEscape() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    activate(form);
    QTest::keyClick(&form, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(form.document().selection().count(), 6 * 7);
    QCOMPARE(form.document().selection().bounds(), QRect(1, 1, 6, 7));

    form.toolPanels().chooseToolBoxTool(Roads);
    QTest::mouseClick(mapWidget(form), Qt::LeftButton, {}, centreOf(f.view(), {2, 2}));
    QCOMPARE(int(f.doc().roadLine().road_step), 1);
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(form.document().selection().empty());
    QCOMPARE(int(f.doc().roadLine().road_step), 1); // the first Escape only cleared the selection
    QTest::keyClick(&form, Qt::Key_Escape);
    QCOMPARE(int(f.doc().roadLine().road_step), 0);
}

// The outline shows in the window over the selected hexes' border, while the map
// picture and the exported file stay exactly as without a selection.
void TestSelection::outlineOnlyInTheView() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    activate(form);
    const QString plain = f.path(QStringLiteral("plain.bmp"));
    QVERIFY(!Export_Map(f.view().scene(), plain));
    QWidget* map = mapWidget(form);
    const QImage surface = f.view().fullSizePicture().image();
    QCOMPARE(map->grab().toImage().convertToFormat(QImage::Format_RGB32),
             surface.convertToFormat(QImage::Format_RGB32));

    form.toolPanels().chooseSelectTool();
    drag(form, {2, 2}, {3, 3});
    QCOMPARE(f.view().fullSizePicture().image(), surface);
    const QImage shown = map->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The top edge of hex 2,2 is on the border: drawn over. The middle of hex 2,3 is
    // inside the selection, away from any border: untouched.
    const QRect top = hex_picture_rect(2, 2);
    const QPoint edge(top.left() + 29, top.top());
    QVERIFY(shown.pixel(edge) != surface.pixel(edge));
    const QPoint inside = hex_picture_rect(2, 3).center();
    QCOMPARE(shown.pixel(inside), surface.pixel(inside));

    const QString selectedExport = f.path(QStringLiteral("selected.bmp"));
    QVERIFY(!Export_Map(f.view().scene(), selectedExport));
    QFile a(plain), b(selectedExport);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QVERIFY(a.readAll() == b.readAll());
}

// Cut, Copy, Delete and Crop want a selection; Paste wants our hexes on the clipboard;
// the turns want a selection (see turnsOffered for where they can go).
void TestSelection::itemsOfferedWithASelection() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    QGuiApplication::clipboard()->setText(QStringLiteral("plain text"));
    const char* const on_selection[] = {"Cut1",
                                        "Copy1",
                                        "Delete1",
                                        "CropToSelection1",
                                        "Rotate1801",
                                        "MirrorLeftRight1",
                                        "MirrorTopBottom1"};
    for (const char* name : on_selection)
        QVERIFY2(!enabled(form, name), name);
    QVERIFY(!enabled(form, "Paste1"));
    QVERIFY(enabled(form, "SelectAll1"));

    form.toolPanels().chooseSelectTool();
    drag(form, {2, 2}, {3, 3});
    for (const char* name : on_selection)
        QVERIFY2(enabled(form, name), name);

    form.edits().copy();
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(
        QStringLiteral("application/x-skarnhold-hexes")));
    QVERIFY(enabled(form, "Paste1"));
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    QVERIFY(!enabled(form, "Paste1"));
}

void TestSelection::turnsOffered_data() {
    QTest::addColumn<QRect>("cols_rows");
    QTest::addColumn<bool>("rotate");
    QTest::addColumn<bool>("left_right");
    QTest::addColumn<bool>("top_bottom");
    // On the 6 by 7 map. Turning a block end for end or upside down may need its first
    // column on the other parity: the turned block then moves one column, if it can.
    QTest::newRow("one column: every turn") << QRect(3, 2, 1, 4) << true << true << true;
    QTest::newRow("whole width, even count: only the rotation keeps its parity")
        << QRect(1, 1, 6, 7) << true << false << false;
    QTest::newRow("even count with room") << QRect(2, 1, 4, 3) << true << true << true;
    QTest::newRow("odd count, room on the right") << QRect(1, 1, 5, 7) << true << true << true;
    QTest::newRow("odd count, room on the left") << QRect(2, 3, 5, 2) << true << true << true;
}

// The turns are offered only where the turned hexes fit the map with every pair of
// neighbours still touching; what is offered also works and keeps the hex count.
void TestSelection::turnsOffered() {
    QFETCH(QRect, cols_rows);
    QFETCH(bool, rotate);
    QFETCH(bool, left_right);
    QFETCH(bool, top_bottom);
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    form.toolPanels().chooseSelectTool();
    drag(form, {cols_rows.left(), cols_rows.top()}, {cols_rows.right(), cols_rows.bottom()});
    QCOMPARE(form.document().selection().bounds(), cols_rows);
    QCOMPARE(enabled(form, "Rotate1801"), rotate);
    QCOMPARE(enabled(form, "MirrorLeftRight1"), left_right);
    QCOMPARE(enabled(form, "MirrorTopBottom1"), top_bottom);
    const int count = form.document().selection().count();
    const char* const names[] = {"Rotate1801", "MirrorLeftRight1", "MirrorTopBottom1"};
    for (const char* name : names) {
        if (!enabled(form, name))
            continue;
        form.findChild<QAction*>(QString::fromLatin1(name))->trigger();
        QCOMPARE(form.document().selection().count(), count);
        QCOMPARE(form.document().selection().bounds().size(), cols_rows.size());
        QVERIFY(std::abs(form.document().selection().bounds().left() - cols_rows.left()) <= 1);
    }
}

// A new map starts with nothing selected.
void TestSelection::newMapDropsTheSelection() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    form.edits().selectAll();
    QCOMPARE(form.document().selection().count(), 15 * 17);
    form.files().newA4Map();
    QVERIFY(form.document().selection().empty());
    QCOMPARE(form.document().selection().width(), 6);
    QVERIFY(!enabled(form, "Copy1"));
}

QTEST_MAIN(TestSelection)
#include "test_selection.moc"
