// SPDX-License-Identifier: MIT
// Choosing tools from the tool box, the tool bar, the tile menus, the key S and the
// Alt+click pick: the buttons and the preview show the current tool, whichever way it was
// chosen; presses on the map picture.
#include "app/helpcommands.h"
#include "app/mainwindow.h"
#include "edit/hexcommand.h"
#include "model/hexgeometry.h"
#include "support/appfixture.h"
#include "support/mapwidgetinput.h"
#include "support/tilesetfixture.h"

#include <QAction>
#include <QCursor>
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

/// The tool bar buttons that are down, by letter: L level, T tags, C clear, G ground,
/// F feature, R road, Z zone, S select.
QString tool_bar_state(MainWindow& form) {
    const std::pair<const char*, char16_t> buttons[] = {
        {"Level_Button", u'L'},   {"Tag_Button", u'T'},      {"clear_Button", u'C'},
        {"Grounds_Button", u'G'}, {"Features_Button", u'F'}, {"Roads_Button", u'R'},
        {"Zones_Button", u'Z'},   {"Select_Button", u'S'}};
    QString state;
    for (const auto& [name, letter] : buttons)
        if (button(form, QString::fromLatin1(name))->isChecked())
            state += letter;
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

/// Chooses a tool one way, as the user does: "bar:NAME" clicks a tool bar button,
/// "menu:NAME" chooses a tile menu item, "key:S" presses S, "pick:L:C,R" and "pick:R:C,R"
/// Alt+click hex C,R with the left or right button, "box:N" clicks button N of the old
/// tool box (shown first); "start" does nothing.
void chooseBy(MainWindow& form, const QString& way) {
    const QStringList parts = way.split(u':');
    const QString& kind = parts[0];
    if (kind == u"bar") {
        QTest::mouseClick(button(form, parts[1]), Qt::LeftButton);
    } else if (kind == u"menu") {
        form.findChild<QAction*>(parts[1])->trigger();
    } else if (kind == u"key") {
        activate(form);
        QTest::keyClick(&form, Qt::Key_S);
    } else if (kind == u"pick") {
        const QStringList at = parts[2].split(u',');
        const HexCoord hex{at[0].toInt(), at[1].toInt()};
        QTest::mouseClick(mapWidget(form), parts[1] == u"L" ? Qt::LeftButton : Qt::RightButton,
                          Qt::AltModifier, centreOf(form.mapView(), hex));
    } else if (kind == u"box") {
        if (!form.toolPanels().toolBox()->isVisible())
            trigger(form, "OldToolbox");
        QTest::mouseClick(button(form, QStringLiteral("TB_") + parts[1]), Qt::LeftButton);
    }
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

class TestTools : public QObject {
    Q_OBJECT
private slots:
    void toolBox_data();
    void toolBox();
    void toolBar_data();
    void toolBar();
    void everyWayShowsTheCurrentTool_data();
    void everyWayShowsTheCurrentTool();
    void dropDownForgetsThePointer();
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
    QTest::addColumn<QRgb>("preview"); // the picture of the tool
    QTest::addColumn<QString>("bar");  // the tool bar button down
    const auto feature = [](int k) { return iconColour(TinyKind::Feature, k); };
    const QRgb previews[] = {fixedIconColour(1),
                             fixedIconColour(2),
                             feature(1),
                             feature(2),
                             feature(0),
                             iconColour(TinyKind::Zone, 1),
                             iconColour(TinyKind::Road, 1),
                             iconColour(TinyKind::Road, 0),
                             feature(3),
                             feature(4),
                             feature(5),
                             feature(6),
                             fixedIconColour(0),
                             fixedIconColour(3)};
    const char* bars[] = {"L", "L", "F", "F", "F", "Z", "R", "R", "F", "F", "F", "F", "C", "T"};
    for (int n = 1; n <= 14; ++n)
        QTest::addRow("TB_%d", n) << n << previews[n - 1] << QString::fromLatin1(bars[n - 1]);
}

void TestTools::toolBox() {
    QFETCH(int, n);
    QFETCH(QRgb, preview);
    QFETCH(QString, bar);
    AppFixture f;
    MainWindow& form = f.start();
    QCOMPARE(preview_colour(form), fixedIconColour(1));
    form.toolPanels().chooseTagTool();
    f.setRoadLine(4, 2, 3);

    QTest::mouseClick(button(form, QStringLiteral("TB_%1").arg(n)), Qt::LeftButton);
    QCOMPARE(int(f.tool().tool_mode), n);
    QCOMPARE(tool_box_down(form), QList<int>{n});
    // The preview shows the tool's picture: for the woods, rubble, buildings, Concrete,
    // Roads and Rivers that of the set a press applies.
    QCOMPARE(preview_colour(form), preview);
    // The tool bar shows the tool too: the button of its kind is the one down.
    QCOMPARE(tool_bar_state(form), bar);
    // Only Roads and Rivers start a new stroke.
    const bool reset = n == 7 || n == 8;
    QCOMPARE(int(f.doc().roadLine().road_step), reset ? 0 : 4);
    QCOMPARE(int(f.doc().roadLine().last_road_column), reset ? 0 : 2);
    QCOMPARE(int(f.doc().roadLine().last_road_row), reset ? 0 : 3);

    // Choosing the same button again keeps it down.
    QTest::mouseClick(button(form, QStringLiteral("TB_%1").arg(n)), Qt::LeftButton);
    QCOMPARE(tool_box_down(form), QList<int>{n});
    QCOMPARE(tool_bar_state(form), bar);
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
    f.setRoadLine(2, f.doc().roadLine().last_road_column, f.doc().roadLine().last_road_row);
    // From another tool bar tool, then twice on the same button: it stays down.
    form.toolPanels().chooseClearTool();
    form.toolPanels().chooseTagTool();
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(button(form, name), Qt::LeftButton);
        QCOMPARE(int(f.tool().tool_mode), mode);
        QCOMPARE(tool_bar_state(form), state);
        QCOMPARE(preview_colour(form), fixedIconColour(preview));
        // The tool box shows the same tool (these are tool box tools too).
        QCOMPARE(tool_box_down(form), QList<int>{mode});
    }
    QCOMPARE(int(f.doc().roadLine().road_step), 2);
}

// Whichever way a tool is chosen, after whichever way the one before was: exactly the
// tool bar button of its kind is down, the tool box shows it when it is a tool box tool,
// the preview shows what a press will apply and the status bar names it.
void TestTools::everyWayShowsTheCurrentTool_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("box");      // the tool box button down, 0 for none
    QTest::addColumn<QRgb>("preview"); // 0: the selection tool's picture
    QTest::addColumn<QString>("name");
    const QRgb feature4 = iconColour(TinyKind::Feature, 4);
    QTest::newRow("old tool box at the start")
        << "start"
        << "box:4" << 4 << 0 << "F" << 4 << iconColour(TinyKind::Feature, 2) << "Heavy Woods";
    QTest::newRow("old tool box after a tile menu")
        << "menu:Ground_menu_tile_1"
        << "box:4" << 4 << 0 << "F" << 4 << iconColour(TinyKind::Feature, 2) << "Heavy Woods";
    QTest::newRow("tool bar after a tile menu")
        << "menu:Ground_menu_tile_1"
        << "bar:Tag_Button" << 14 << 0 << "T" << 14 << fixedIconColour(3) << "Toggle Level Tags";
    QTest::newRow("tile menu after another tile menu")
        << "menu:Ground_menu_tile_1"
        << "menu:Feature_menu_tile_7" << 17 << 4 << "F" << 0 << feature4 << "Feature 4";
    QTest::newRow("tile menu after the tool bar") << "bar:clear_Button"
                                                  << "menu:Zone_menu_tile_13" << 15 << 0 << "Z" << 0
                                                  << iconColour(TinyKind::Zone, 1) << "Zone 1";
    QTest::newRow("key after a tile menu") << "menu:Road_menu_tile_10"
                                           << "key:S" << 19 << 0 << "S" << 0 << QRgb(0) << "Select";
    QTest::newRow("tool bar after the key")
        << "key:S"
        << "bar:Level_Button" << 1 << 0 << "L" << 1 << fixedIconColour(1) << "Raise Ground";
    QTest::newRow("picked ground after the old tool box")
        << "box:4"
        << "pick:L:3,3" << 18 << 2 << "G" << 0 << iconColour(TinyKind::Ground, 2) << "Ground 2";
    QTest::newRow("picked feature after the tool bar")
        << "bar:Tag_Button"
        << "pick:R:5,5" << 17 << 4 << "F" << 0 << feature4 << "Feature 4";
    QTest::newRow("picked clear after a tile menu")
        << "menu:Feature_menu_tile_7"
        << "pick:R:2,2" << 13 << 0 << "C" << 13 << fixedIconColour(0) << "Clear Terrain";
    QTest::newRow("picked while selecting")
        << "key:S"
        << "pick:R:5,5" << 17 << 4 << "F" << 0 << feature4 << "Feature 4";
    QTest::newRow("Concrete after the key")
        << "key:S"
        << "box:6" << 6 << 0 << "Z" << 6 << iconColour(TinyKind::Zone, 1) << "Concrete";
    QTest::newRow("Rivers after a pick")
        << "pick:L:3,3"
        << "box:8" << 8 << 0 << "R" << 8 << iconColour(TinyKind::Road, 0) << "Rivers";
    QTest::newRow("selection after the old tool box")
        << "box:2"
        << "bar:Select_Button" << 19 << 0 << "S" << 0 << QRgb(0) << "Select";
    QTest::newRow("lower after the selection")
        << "bar:Select_Button"
        << "box:2" << 2 << 0 << "L" << 2 << fixedIconColour(2) << "Lower Ground";
}

void TestTools::everyWayShowsTheCurrentTool() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, mode);
    QFETCH(int, index);
    QFETCH(QString, bar);
    QFETCH(int, box);
    QFETCH(QRgb, preview);
    QFETCH(QString, name);
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    f.doc().mutableMap().at(3, 3).ground = 2;
    f.doc().mutableMap().at(5, 5).feature = 4;

    chooseBy(form, from);
    chooseBy(form, to);
    QCOMPARE(int(f.tool().tool_mode), mode);
    QCOMPARE(int(f.tool().tool_index), index);
    QCOMPARE(tool_bar_state(form), bar);
    QCOMPARE(tool_box_down(form), box ? QList<int>{box} : QList<int>());
    if (preview)
        QCOMPARE(preview_colour(form), preview);
    else
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Preview_Image"))->pixmap().size(),
                 QSize(48, 48));
    const QString status = form.findChild<QLabel*>(QStringLiteral("MapStatus"))->text();
    QVERIFY2(status.startsWith(QStringLiteral("Tool: ") + name + QStringLiteral("  ")),
             qPrintable(status));
}

// A drop-down button whose menu closed with the pointer away from it is no longer drawn
// as under the pointer (it looked down, like the button of the current tool).
void TestTools::dropDownForgetsThePointer() {
    AppFixture f;
    MainWindow& form = f.start();
    QToolButton* grounds = button(form, QStringLiteral("Grounds_Button"));
    QMenu* menu = grounds->menu();
    QVERIFY(menu);
    QCursor::setPos(form.mapToGlobal(QPoint(form.width() - 2, form.height() - 2)));
    QVERIFY(!grounds->rect().contains(grounds->mapFromGlobal(QCursor::pos())));
    grounds->setAttribute(Qt::WA_UnderMouse, true);
    menu->popup(grounds->mapToGlobal(QPoint(0, grounds->height())));
    menu->hide();
    QTRY_VERIFY(!grounds->testAttribute(Qt::WA_UnderMouse));
}

void TestTools::oldToolbox() {
    AppFixture f;
    MainWindow& form = f.start();
    auto* toolbox = form.findChild<QGroupBox*>(QStringLiteral("Toolbox"));
    auto* item = form.findChild<QAction*>(QStringLiteral("OldToolbox"));
    QVERIFY(!toolbox->isVisible());
    item->trigger();
    QVERIFY(toolbox->isVisible());
    QVERIFY(item->isChecked());
    form.help().toggleOldToolBox();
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
    QTest::addColumn<QString>("bar");
    QTest::newRow("third ground") << "Ground_menu_tile_2" << 18 << 2 << int(TinyKind::Ground) << 2
                                  << "G";
    QTest::newRow("feature 4") << "Feature_menu_tile_7" << 17 << 4 << int(TinyKind::Feature) << 4
                               << "F";
    QTest::newRow("road 1") << "Road_menu_tile_11" << 16 << 1 << int(TinyKind::Road) << 1 << "R";
    QTest::newRow("first zone") << "Zone_menu_tile_13" << 15 << 0 << int(TinyKind::Zone) << 1
                                << "Z";
}

void TestTools::tileMenuChoices() {
    QFETCH(QString, item);
    QFETCH(int, mode);
    QFETCH(int, index);
    QFETCH(int, kind);
    QFETCH(int, entry);
    QFETCH(QString, bar);
    AppFixture f;
    MainWindow& form = f.start();
    QTest::mouseClick(button(form, QStringLiteral("TB_8")), Qt::LeftButton);
    f.setRoadLine(3, f.doc().roadLine().last_road_column, f.doc().roadLine().last_road_row);
    form.toolPanels().chooseTagTool();
    form.findChild<QAction*>(item)->trigger();
    QCOMPARE(int(f.tool().tool_mode), mode);
    QCOMPARE(int(f.tool().tool_index), index);
    QCOMPARE(preview_colour(form), iconColour(TinyKind(kind), entry));
    // The menu's button is down, and no tool box button: no tool box tool is current.
    QCOMPARE(tool_bar_state(form), bar);
    QCOMPARE(tool_box_down(form), QList<int>());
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
