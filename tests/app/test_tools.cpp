// SPDX-License-Identifier: MIT
// Choosing tools from the tool box, the tool bar and the tile menus, with previews and
// button states; presses on the map picture.
#include "app/mainwindow.h"
#include "edit/hexcommand.h"
#include "model/hexgeometry.h"
#include "support/appfixture.h"
#include "support/tilesetfixture.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace qor;
using namespace qor::test;

namespace {

// Looks through the whole widget tree by object name. The result is null when no tool button has
// that name, and callers use it unchecked, so the names given here must match the object names in
// the form.
QToolButton* button(MainWindow& form, const QString& name) {
    return form.findChild<QToolButton*>(name);
}

// One pixel stands for the whole picture, so an icon is recognised by its colour at (60, 50). A
// preview without a pixmap reads as 0 rather than being sampled.
QRgb preview_colour(MainWindow& form) {
    const QPixmap pixmap = form.findChild<QLabel*>(QStringLiteral("Preview_Image"))->pixmap();
    return pixmap.isNull() ? 0 : pixmap.toImage().pixel(60, 50);
}

/// "L", "T", "C" for the tool bar buttons that are down.
QString tool_bar_state(MainWindow& form) {
    // Letters are added in the fixed order L, T, C. A test that expects "T" therefore also proves
    // that the other two buttons are up; level and tags down together would give "LT".
    QString state;
    if (button(form, QStringLiteral("Level_Button"))->isChecked())
        state += u'L';
    if (button(form, QStringLiteral("Tag_Button"))->isChecked())
        state += u'T';
    if (button(form, QStringLiteral("clear_Button"))->isChecked())
        state += u'C';
    return state;
}

/// The numbers of the tool box buttons that are down.
QList<int> tool_box_down(MainWindow& form) {
    // Numbers come out in ascending order, so a comparison with a one-element list checks all
    // fourteen buttons: the named one is down and the rest are up.
    QList<int> down;
    for (int n = 1; n <= 14; ++n)
        if (button(form, QStringLiteral("TB_%1").arg(n))->isChecked())
            down << n;
    return down;
}

// Joins object name and visible text, in menu order, so that one list comparison covers identity,
// label and position of the items.
QStringList item_names(const QMenu* menu) {
    QStringList names;
    for (const QAction* a : menu->actions())
        names << a->objectName() + u'=' + a->text();
    return names;
}

} // namespace

// Each test builds its own AppFixture and starts a fresh window, so no tool, map or road line
// carries over from one test or row to the next. Qt Test runs a slot once for each row of the slot
// with the same name plus "_data". Tests act through widgets or the form's own methods, then
// compare the buttons and preview with the state held by the tool and the document.
class TestTools : public QObject {
    Q_OBJECT
private slots:
    void toolBox_data();
    void toolBox();
    void toolBar_data();
    void toolBar();
    void oldToolbox();
    void tileMenus();
    void tileMenuChoices_data();
    void tileMenuChoices();
    void emptyZoneMenu();
    void pressChangesHexUnderPointer_data();
    void pressChangesHexUnderPointer();
    void pressOutsideTheMap();
};

void TestTools::toolBox_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("preview"); // fixed icon shown, -1 keeps the raise picture
    for (int n = 1; n <= 14; ++n) {
        // Only tools 1, 2, 13 and 14 have a picture of their own. For the other ten, -1 tells the
        // test to expect whatever was previewed before the click.
        int preview = -1;
        if (n == 1)
            preview = 1;
        else if (n == 2)
            preview = 2;
        else if (n == 13)
            preview = 0;
        else if (n == 14)
            preview = 3;
        QTest::addRow("TB_%d", n) << n << preview;
    }
}

void TestTools::toolBox() {
    QFETCH(int, n);
    QFETCH(int, preview);
    AppFixture f;
    MainWindow& form = f.start();
    // Before any choice the window previews fixed icon 1.
    QCOMPARE(preview_colour(form), fixedIconColour(1));
    // Choosing tags first moves both the preview and the tool bar away from their starting state.
    // A click that wrongly reset them would then show, instead of looking the same as one that
    // left them alone.
    form.toolPanels().chooseTagTool();
    // Step 4, column 2, row 3: none is zero, so a reset can be told from an untouched line below.
    f.setRoadLine(4, 2, 3);

    QTest::mouseClick(button(form, QStringLiteral("TB_%1").arg(n)), Qt::LeftButton);
    QCOMPARE(int(f.tool().tool_mode), n);
    QCOMPARE(tool_box_down(form), QList<int>{n});
    // The preview: the tool's own picture, or the one shown before (here tags).
    QCOMPARE(preview_colour(form), fixedIconColour(preview < 0 ? 3 : preview));
    // The tool bar is left as it was.
    QCOMPARE(tool_bar_state(form), QStringLiteral("T"));
    // Only Roads and Rivers start a new stroke.
    const bool reset = n == 7 || n == 8;
    QCOMPARE(int(f.doc().roadLine().road_step), reset ? 0 : 4);
    QCOMPARE(int(f.doc().roadLine().last_road_column), reset ? 0 : 2);
    QCOMPARE(int(f.doc().roadLine().last_road_row), reset ? 0 : 3);

    // Choosing the same button again keeps it down.
    QTest::mouseClick(button(form, QStringLiteral("TB_%1").arg(n)), Qt::LeftButton);
    QCOMPARE(tool_box_down(form), QList<int>{n});
}

// The modes are the numbers of the matching tool box tools: 1, 14 and 13, with the same preview
// icons as in toolBox_data.
void TestTools::toolBar_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("preview");
    QTest::newRow("level") << "Level_Button" << 1 << "L" << 1;
    QTest::newRow("tags") << "Tag_Button" << 14 << "T" << 3;
    QTest::newRow("clear") << "clear_Button" << 13 << "C" << 0;
}

void TestTools::toolBar() {
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(QString, state);
    QFETCH(int, preview);
    AppFixture f;
    MainWindow& form = f.start();
    QTest::mouseClick(button(form, QStringLiteral("TB_5")), Qt::LeftButton);
    // Set after the click on TB_5, changing only the step. The value 2 must still be there at the
    // end, as no tool bar button starts a new stroke.
    f.setRoadLine(2, f.doc().roadLine().last_road_column, f.doc().roadLine().last_road_row);
    // From another tool bar tool, then twice on the same button: it stays down.
    form.toolPanels().chooseClearTool();
    // Tags is the last tool chosen, so in the "tags" row even the first click lands on a button
    // that is already down.
    form.toolPanels().chooseTagTool();
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(button(form, name), Qt::LeftButton);
        QCOMPARE(int(f.tool().tool_mode), mode);
        QCOMPARE(tool_bar_state(form), state);
        QCOMPARE(preview_colour(form), fixedIconColour(preview));
    }
    // The two sets of buttons are independent: TB_5 stays down although the active mode is now 1,
    // 14 or 13. A pressed tool box button is thus no proof of the current tool.
    QCOMPARE(tool_box_down(form), QList<int>{5});
    QCOMPARE(int(f.doc().roadLine().road_step), 2);
}

// Opens the box through the menu item and closes it through the form's method, since both ways
// must keep the visibility and the item's check mark in step.
void TestTools::oldToolbox() {
    AppFixture f;
    MainWindow& form = f.start();
    auto* toolbox = form.findChild<QGroupBox*>(QStringLiteral("Toolbox"));
    auto* item = form.findChild<QAction*>(QStringLiteral("OldToolbox"));
    QVERIFY(!toolbox->isVisible());
    item->trigger();
    QVERIFY(toolbox->isVisible());
    QVERIFY(item->isChecked());
    form.toggleOldToolBox();
    QVERIFY(!toolbox->isVisible());
    QVERIFY(!item->isChecked());
}

void TestTools::tileMenus() {
    // The tiny tileset: 3 grounds, 7 features, 2 roads and zones 0 and 1. The names
    // number on across the menus; zone item 12 (the base zone) is made but not offered.
    AppFixture f;
    MainWindow& form = f.start();
    const QMenu* grounds = button(form, QStringLiteral("Grounds_Button"))->menu();
    const QMenu* features = button(form, QStringLiteral("Features_Button"))->menu();
    const QMenu* roads = button(form, QStringLiteral("Roads_Button"))->menu();
    const QMenu* zones = button(form, QStringLiteral("Zones_Button"))->menu();
    QVERIFY(grounds && features && roads && zones);
    QCOMPARE(item_names(grounds),
             (QStringList{u"Ground_menu_tile_0=Ground 0"_qs, u"Ground_menu_tile_1=Ground 1"_qs,
                          u"Ground_menu_tile_2=Ground 2"_qs}));
    QCOMPARE(features->actions().size(), 7);
    // The object name counts on while the text starts again at 0: grounds took 0 to 2, so Feature
    // 0 is item 3, and the seventh feature is item 9.
    QCOMPARE(item_names(features).first(), QStringLiteral("Feature_menu_tile_3=Feature 0"));
    QCOMPARE(item_names(features).last(), QStringLiteral("Feature_menu_tile_9=Feature 6"));
    QCOMPARE(item_names(roads),
             (QStringList{u"Road_menu_tile_10=Road 0"_qs, u"Road_menu_tile_11=Road 1"_qs}));
    QCOMPARE(item_names(zones), QStringList{u"Zone_menu_tile_13=Zone 1"_qs});
    QVERIFY(form.findChild<QAction*>(QStringLiteral("Zone_menu_tile_12")));
    // 3 + 7 + 2 + 2 = 14, so the count includes the zone item that the menu leaves out.
    QCOMPARE(f.form->toolPanels().menuItemNumber(), 14);
    // Each item shows the set's 16 by 16 tool bar picture.
    const QImage icon = grounds->actions()[1]->icon().pixmap(16, 16).toImage();
    QCOMPARE(icon.pixel(8, 8), toolbarColour(TinyKind::Ground, 1));
}

void TestTools::tileMenuChoices_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kind");  // TinyKind of the preview
    QTest::addColumn<int>("entry"); // list entry whose icon is previewed
    QTest::newRow("third ground") << "Ground_menu_tile_2" << 18 << 2 << int(TinyKind::Ground) << 2;
    // The list entry is the item number less the items made before its menu: 7 - 3 = 4 here, and
    // 11 - 10 = 1 for the road.
    QTest::newRow("feature 4") << "Feature_menu_tile_7" << 17 << 4 << int(TinyKind::Feature) << 4;
    QTest::newRow("road 1") << "Road_menu_tile_11" << 16 << 1 << int(TinyKind::Road) << 1;
    // Zones are the one kind where index and entry differ. Item 13 is list entry 1, whose icon is
    // previewed, but the tool index is 0 because it counts without the base zone.
    QTest::newRow("first zone") << "Zone_menu_tile_13" << 15 << 0 << int(TinyKind::Zone) << 1;
}

void TestTools::tileMenuChoices() {
    QFETCH(QString, item);
    QFETCH(int, mode);
    QFETCH(int, index);
    QFETCH(int, kind);
    QFETCH(int, entry);
    AppFixture f;
    MainWindow& form = f.start();
    QTest::mouseClick(button(form, QStringLiteral("TB_8")), Qt::LeftButton);
    // Must follow the click on TB_8, which itself resets the road line and would wipe the 3.
    f.setRoadLine(3, f.doc().roadLine().last_road_column, f.doc().roadLine().last_road_row);
    form.toolPanels().chooseTagTool();
    form.findChild<QAction*>(item)->trigger();
    QCOMPARE(int(f.tool().tool_mode), mode);
    QCOMPARE(int(f.tool().tool_index), index);
    QCOMPARE(preview_colour(form), iconColour(TinyKind(kind), entry));
    // A tile choice releases the tags button pressed above, yet leaves TB_8 down in the tool box.
    QCOMPARE(tool_bar_state(form), QString());
    QCOMPARE(tool_box_down(form), QList<int>{8});
    // Only a road set starts a new road line.
    QCOMPARE(int(f.doc().roadLine().road_step), mode == 16 ? 0 : 3);
}

void TestTools::emptyZoneMenu() {
    AppFixture f;
    TinyTilesetOptions one_zone;
    // Only the base zone is left, and it gets no menu entry. The menu itself must still exist, as
    // it is used below.
    one_zone.zones.resize(1);
    const QString folder = f.path(QStringLiteral("one zone")) + u'/';
    QCOMPARE(writeTinyTileset(folder, one_zone), QString());
    MainWindow& form = f.start({QStringLiteral("--tileset"), folder});
    QCOMPARE(f.dialogs.log(), QString());
    QVERIFY(button(form, QStringLiteral("Zones_Button"))->menu()->actions().isEmpty());
    QCOMPARE(button(form, QStringLiteral("Grounds_Button"))->menu()->actions().size(), 3);
}

void TestTools::pressChangesHexUnderPointer_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("scrollH");
    QTest::addColumn<int>("scrollV");
    QTest::addColumn<int>("pressButton");
    QTest::addColumn<int>("level");
    QTest::newRow("left raises, odd column") << 3 << 3 << 0 << 0 << int(Qt::LeftButton) << 101;
    QTest::newRow("right lowers, even column") << 4 << 2 << 0 << 0 << int(Qt::RightButton) << 99;
    QTest::newRow("scrolled view") << 6 << 5 << 102 << 60 << int(Qt::LeftButton) << 101;
    QTest::newRow("corner hex") << 1 << 1 << 0 << 0 << int(Qt::LeftButton) << 101;
}

// No tool is chosen here: the press works with the tool that is active at the start.
void TestTools::pressChangesHexUnderPointer() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, scrollH);
    QFETCH(int, scrollV);
    QFETCH(int, pressButton);
    QFETCH(int, level);
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    form.findChild<QScrollBar*>(QStringLiteral("HScroll"))->setValue(scrollH);
    form.findChild<QScrollBar*>(QStringLiteral("VScroll"))->setValue(scrollV);
    // A copy, not a reference, because the press changes the document's map in place.
    const HexMap before_map = f.doc().mutableMap();
    const QImage before = f.view().fullSizePicture().image();
    // Read after the scroll bars are set, so that redraws caused by a new map or by scrolling are
    // not counted against the press.
    const int redraws = form.mapView().fullRedraws();

    QWidget* map = form.findChild<QWidget*>(QStringLiteral("Map_Image"));
    // The rectangle is in coordinates of the whole map picture. Taking off the scroll offset gives
    // the point in the widget, so for the scrolled row the centre moves 102 left and 60 up.
    const QPoint centre = hex_picture_rect(col, row).center() - QPoint(scrollH, scrollV);
    QTest::mouseClick(map, Qt::MouseButton(pressButton), {}, centre);

    // Exactly the hex under the pointer changed, and the map is unsaved.
    QCOMPARE(int(f.doc().mutableMap().at(col, row).level), level);
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 17; ++r)
            if (c != col || r != row)
                QVERIFY(f.doc().mutableMap().at(c, r) == before_map.at(c, r));
    QVERIFY(f.doc().isModified());
    // Only it and its neighbours were redrawn, without a full redraw.
    QCOMPARE(form.mapView().fullRedraws(), redraws);
    const std::vector<HexCoord> order = command_redraw_order(col, row, 15, 17);
    // Compares sequences, so the hexes must be redrawn in this order, not merely be the same set.
    QVERIFY(form.mapView().lastHexRedraw() == order);
    // The union of the redrawn hexes' rectangles, shifted by the scroll offset to match the
    // picture being compared.
    QRegion touched;
    for (const HexCoord& h : order)
        touched += hex_picture_rect(h.col, h.row).translated(-scrollH, -scrollV);
    const QImage& after = f.view().fullSizePicture().image();
    int changed_inside = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) == before.pixel(x, y))
                continue;
            // Works one way only: a changed pixel must lie in the region, but pixels in the region
            // may stay as they were.
            QVERIFY2(touched.contains(QPoint(x, y)),
                     qPrintable(QStringLiteral("pixel %1,%2 changed").arg(x).arg(y)));
            ++changed_inside;
        }
    // Without this check a press that painted nothing would pass the loop above.
    QVERIFY(changed_inside > 0);
}

// Presses near the lower right and the upper left of the picture, where no hex is hit. The map,
// the modified flag and the list of redrawn hexes must all stay as they were.
void TestTools::pressOutsideTheMap() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    const HexMap before = f.doc().mutableMap();
    QWidget* map = form.findChild<QWidget*>(QStringLiteral("Map_Image"));
    QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(345, 345));
    QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(f.doc().mutableMap() == before);
    QVERIFY(!f.doc().isModified());
    QVERIFY(form.mapView().lastHexRedraw().empty());
}

// These tests create widgets and pixmaps, so they need the QApplication that this macro sets up.
QTEST_MAIN(TestTools)
#include "test_tools.moc"
