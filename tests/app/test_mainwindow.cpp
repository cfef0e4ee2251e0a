// SPDX-License-Identifier: MIT
// The main window: start-up with and without a tileset, the menu tree, the controls,
// the window size and the about box.
#include "app/helpcommands.h"
#include "app/mainwindow.h"
#include "app/qorabout.h"
#include "model/mapfile.h"
#include "model/newmap.h"
#include "support/appfixture.h"
#include "support/fileio.h"
#include "support/tilesetfixture.h"
#include "view/scrollrange.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolButton>

using namespace qor;
using namespace qor::test;

namespace {

/// True when the rectangle of the picture holds a pixel that is not white.
bool has_ink(const QImage& image, const QRect& rect) {
    // The loops stop at the picture's right and bottom edges, so a rectangle may reach past them,
    // but its left and top must not be negative. QRect's right() is left plus width minus one, so
    // the inclusive bounds cover the rectangle exactly. The mask drops the alpha byte, so only
    // red, green and blue decide what counts as white. An area wholly past the edge yields false.
    for (int y = rect.top(); y <= rect.bottom() && y < image.height(); ++y)
        for (int x = rect.left(); x <= rect.right() && x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != 0xffffff)
                return true;
    return false;
}

// Samples one pixel near the middle of the 65 by 57 preview. 0 stands for an empty preview: an
// opaque pixel, even black, has alpha 255 and cannot be mistaken for it.
QRgb preview_colour(MainWindow& form) {
    const auto* preview = form.findChild<QLabel*>(QStringLiteral("Preview_Image"));
    const QPixmap pixmap = preview->pixmap();
    if (pixmap.isNull())
        return 0;
    return pixmap.toImage().pixel(30, 30);
}

/// Writes a 3 by 2 map whose hex 2,1 stands at level 3.
QString write_small_map(const QString& path, const QString& folder) {
    // Stored levels lie 100 above the shown ones, so 100 is level 0 and 103 is level 3.
    HexMap map(3, 2);
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 2; ++r) {
            map.at(c, r).level = 100;
            map.at(c, r).feature = 255;
        }
    map.at(2, 1).level = 103;
    // The folder goes into the file with the map, which is how startWithMapArgument can find
    // "elsewhere/" again after loading. The result is an empty string on success, so callers
    // compare with QString() and a failed write prints its message.
    const auto error = write_map_file(path, map, folder);
    return error.value_or(QString());
}

} // namespace

// Checks the window in two set-ups. Tests with an AppFixture run the real start-up, with arguments
// if needed, and look at what it loaded and asked. Tests with a bare MainWindow on FakeDialogs and
// empty hooks load neither tileset nor map, so they see the window as it is built. Each test makes
// its own objects, so the tests share no state and may run alone.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void startWithTileset();
    void startWithoutTileset();
    void startWithMapArgument();
    void startChoosingTileset();
    void startWithBrokenMapArgument();
    // Qt Test pairs this slot with menuTree by the _data ending and runs menuTree once for each
    // row; it is not a test by itself.
    void menuTree_data();
    void menuTree();
    void menuStructure();
    void menusReachableFromKeyboard();
    void controls();
    void resizeFollowsWindow();
    void resizeLimits();
    void aboutBox();
};

void TestMainWindow::startWithTileset() {
    AppFixture f;
    MainWindow& form = f.start();
    // An empty log means that no dialog came up, neither an error nor a question.
    QCOMPARE(f.dialogs.log(), QString());
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR"));
    QVERIFY(form.isVisible());
    QCOMPARE(f.doc().tiles().ground_count(), 3);
    QCOMPARE(f.doc().tilesetFolder(), f.tileset);
    // The chosen tool shows in four places that must agree: the tool choice itself, the tool box
    // button, the tool bar button and the preview icon.
    QCOMPARE(f.tool().tool_mode, std::uint8_t(1));
    QVERIFY(form.findChild<QToolButton*>(QStringLiteral("TB_1"))->isChecked());
    QVERIFY(form.findChild<QToolButton*>(QStringLiteral("Level_Button"))->isChecked());
    QCOMPARE(preview_colour(form), fixedIconColour(1));
    QVERIFY(form.findChild<QToolButton*>(QStringLiteral("Grounds_Button"))->menu());
    // A width of 0 means that no map is open; start-up makes none by itself.
    QCOMPARE(f.doc().map().map_width(), 0);

    // The loading progress stands on the map picture: the heading at the top and the
    // first message on line 2 (y 25).
    QVERIFY(has_ink(f.view().fullSizePicture().image(), QRect(5, 0, 200, 11)));
    QVERIFY(has_ink(f.view().fullSizePicture().image(), QRect(5, 25, 200, 9)));
    // The bottom strip, rows 300 to 352, is still white. Without this check a picture filled with
    // any colour would pass the two ink checks above.
    QVERIFY(!has_ink(f.view().fullSizePicture().image(), QRect(0, 300, 353, 53)));
}

// The map file is valid, so only the missing tileset can be what keeps it from loading.
void TestMainWindow::startWithoutTileset() {
    AppFixture f;
    const QString map = f.path(QStringLiteral("m.qor"));
    QCOMPARE(write_small_map(map, f.tileset), QString());
    MainWindow& form =
        f.start({QStringLiteral("/t") + f.path(QStringLiteral("missing")) + u'/', map});
    // The error is shown; no tool is selected and the map is not loaded.
    QCOMPARE(f.dialogs.texts(QStringLiteral("error")).size(), 1);
    // The message must name the folder that was asked for. The count after it shows that the map,
    // which is skipped, adds no second dialog.
    QVERIFY(f.dialogs.texts(QStringLiteral("error"))[0].contains(QStringLiteral("missing")));
    QCOMPARE(f.dialogs.count(), 1);
    for (int n = 1; n <= 14; ++n)
        QVERIFY(!form.findChild<QToolButton*>(QStringLiteral("TB_%1").arg(n))->isChecked());
    // An empty preview and a Grounds button without a menu go with the missing tileset;
    // startWithTileset expects the opposite of both.
    QCOMPARE(preview_colour(form), QRgb(0));
    QVERIFY(!form.findChild<QToolButton*>(QStringLiteral("Grounds_Button"))->menu());
    QCOMPARE(f.doc().map().map_width(), 0);
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR"));
    QVERIFY(form.isVisible());

    // The program runs on: a new map can be made.
    form.files().newA4Map();
    // Making a map works without any tileset loaded; the A4 map is 6 hexes wide.
    QCOMPARE(f.doc().map().map_width(), 6);
}

// The map names another tileset folder than the one the program started with. The document must
// take over the name from the file, with no dialog and without counting as modified.
void TestMainWindow::startWithMapArgument() {
    AppFixture f;
    const QString map = f.path(QStringLiteral("castle.qor"));
    QCOMPARE(write_small_map(map, QStringLiteral("elsewhere/")), QString());
    MainWindow& form = f.start({map});
    QCOMPARE(f.dialogs.log(), QString());
    QCOMPARE(f.doc().map().map_width(), 3);
    // One raised hex shows that the contents were read, not just the size.
    QCOMPARE(f.doc().mutableMap().at(2, 1).level, std::uint8_t(103));
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR - castle.qor"));
    QCOMPARE(f.doc().tilesetFolder(), QStringLiteral("elsewhere/"));
    QVERIFY(!f.doc().isModified());
    QCOMPARE(f.doc().saveName(), map); // Save writes back to it
    // The map was drawn over the loading text.
    QVERIFY(!has_ink(f.view().fullSizePicture().image(), QRect(5, 0, 3, 3)));
    // The picture is blank at its corner but has ink further in, as a drawn map leaves it.
    QVERIFY(has_ink(f.view().fullSizePicture().image(), QRect(8, 8, 59, 51)));
}

void TestMainWindow::startChoosingTileset() {
    // "/c" asks for the information file; its folder is the tileset.
    AppFixture f;
    // The answer must be queued before start(), since the dialog is asked for while start() runs.
    f.dialogs.open_files = {f.tileset + u"QORtiles.inf"_qs};
    f.start({QStringLiteral("/tnowhere"), QStringLiteral("/c")});
    // Exactly one file dialog came up, and it was of the tileset kind. The log line below shows
    // that the folder given with "/t" raised no error: the chosen file wins over it.
    QCOMPARE(f.dialogs.file_kinds, std::vector<FileKind>{FileKind::Tileset});
    QCOMPARE(f.dialogs.log(), QStringLiteral("open: \n"));
    QCOMPARE(f.doc().tilesetFolder(), f.tileset);
    QCOMPARE(f.doc().tiles().ground_count(), 3);

    // Cancelled: the "graphics" folder beside the executable, even after a "/t".
    AppFixture g;
    // std::nullopt stands for Cancel. A second fixture is used because f has already started.
    g.dialogs.open_files = {std::nullopt};
    g.start({QStringLiteral("/t") + g.tileset, QStringLiteral("--choose-tileset")});
    // g.tileset is a tileset that would load, so the result shows that Cancel does not fall back
    // to "/t". Only the folder name is checked here, not what was loaded from it.
    QCOMPARE(g.doc().tilesetFolder(), QCoreApplication::applicationDirPath() + u"/graphics/"_qs);
}

// Unlike a file that is merely cut short, which opens with a warning, this one holds text that
// cannot be read as a map and gives an error. The file states a width of 2, yet the map stays 0
// wide: nothing half read is kept.
void TestMainWindow::startWithBrokenMapArgument() {
    AppFixture f;
    const QString map = f.path(QStringLiteral("broken.qor"));
    QVERIFY(writeFile(map, "QOR_3\r\n2\r\n2\r\nx/\r\nabc\r\n"));
    MainWindow& form = f.start({map});
    QCOMPARE(f.dialogs.texts(QStringLiteral("error")).size(), 1);
    QVERIFY2(f.dialogs.log().contains(QStringLiteral("broken.qor")), qPrintable(f.dialogs.log()));
    QCOMPARE(f.doc().map().map_width(), 0);
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR"));
    // The tool was chosen before the map failed.
    QCOMPARE(f.tool().tool_mode, std::uint8_t(1));
}

// Expected state of the menu items in a window where nothing was started: no map, no selection and
// no step to undo. That is why Undo, Cut and Crop to Selection are expected disabled here.
void TestMainWindow::menuTree_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<QString>("shortcut");
    // The defaults describe a plain item: enabled, not checkable, no shortcut. The object name
    // doubles as the row's tag, so a failure names the item.
    const auto row = [](const char* name, const char* caption, bool enabled = true,
                        bool checkable = false, const char* shortcut = "") {
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(caption) << enabled
                            << checkable << QString::fromUtf8(shortcut);
    };
    row("File1", "&File");
    row("New1", "&New");
    row("A4SizedMap1", "&A4 Sized Map");
    row("VeskStandardMap1", "&Vesk Standard Map", true, false, "Ctrl+N");
    row("CustomSize1", "&Custom Size...");
    row("Open1", "&Open...", true, false, "Ctrl+O");
    row("Save1", "&Save", true, false, "Ctrl+S");
    row("SaveAs1", "Save &As...", true, false, "Ctrl+Shift+S");
    row("ClearRecentFiles1", "&Clear Recent Files");
    // Only the submenu's own entry is disabled. The three items inside keep their own enabled
    // state, so their rows expect true.
    row("Print1", "&Print...", false);
    row("Quick1", "&Quick");
    row("Safe1", "&Safe");
    row("SemiQuick1", "Se&mi-Quick");
    row("Exit1", "E&xit", true, false, "Ctrl+Q");
    row("Edit1", "&Edit");
    row("Undo1", "&Undo", false, false, "Ctrl+Z");
    row("Redo1", "&Redo", false, false, "Ctrl+Shift+Z");
    row("Cut1", "Cu&t", false, false, "Ctrl+X");
    row("Copy1", "&Copy", false, false, "Ctrl+C");
    row("Paste1", "&Paste", false, false, "Ctrl+V");
    row("Delete1", "&Delete", false, false, "Del");
    row("SelectAll1", "Select &All", false, false, "Ctrl+A");
    row("Rotate1801", "R&otate 180 Degrees", false);
    row("MirrorLeftRight1", "Mirror &Left-Right", false);
    row("MirrorTopBottom1", "Mirror Top-&Bottom", false);
    row("Map1", "&Map");
    row("Tileset1", "&Tileset...");
    row("Export1", "&Export...", true, false, "Ctrl+E");
    row("Resize1", "&Resize...");
    row("HexNumbering1", "&Hex Numbering", true, true);
    row("Font1", "&Font...");
    row("UnderwaterFeatures1", "Underwater Feat&ures", true, true);
    row("UnderwaterRoads1", "Underwater R&oads", true, true);
    row("WaterLevel1", "&Water Level...");
    row("CropToSelection1", "Crop to &Selection", false);
    row("MarkCliffs1", "Mark &Cliffs...", false);
    // Without a map there is nothing to lay an underlay under.
    row("Underlay1", "U&nderlay");
    row("OpenUnderlay1", "&Open Image...", false);
    row("ShowUnderlay1", "&Show Underlay", false, true);
    row("Opacity50", "Map at &50 %", true, true);
    row("AlignUnderlay1", "&Align Underlay...", false);
    row("FillFromUnderlay1", "&Fill Ground from Underlay...", false);
    row("RemoveUnderlay1", "&Remove Underlay", false);
    row("View1", "&View");
    row("HexGrid1", "Hex &Grid", true, true);
    row("Overview1", "O&verview", true, true);
    row("Help1", "&Help");
    row("About1", "&About...");
    row("OldToolbox", "&Old Toolbox...", true, true);
    row("UserGuide1", "&User Guide", true, false, "F1");
    row("KeyboardShortcuts1", "&Keyboard Shortcuts");
}

void TestMainWindow::menuTree() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(bool, checkable);
    QFETCH(QString, shortcut);
    FakeDialogs dialogs;
    MainWindow form(dialogs, ApplicationHooks{}); // nothing started, kept or recovered
    // A submenu's QMenu and its entry in the parent menu share one object name, such as "Print1".
    // Asking for a QAction finds the entry; menuStructure asks for a QMenu and gets the menu.
    const auto* item = form.findChild<QAction*>(name);
    QVERIFY2(item, qPrintable(name));
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->isEnabled(), enabled);
    QCOMPARE(item->isCheckable(), checkable);
    // There is no column for the checked state: each row expects unchecked, so an item that starts
    // checked does not fit this table.
    QVERIFY(!item->isChecked());
    // toString() gives the portable form by default, so "Ctrl+S" compares equal on every platform.
    QCOMPARE(item->shortcut().toString(), shortcut);
}

// The lists are compared whole, so adding, moving or renaming an item, or shifting a separator,
// means changing the list here too.
void TestMainWindow::menuStructure() {
    // Items in their menus, in order, with the separators where they stand.
    FakeDialogs dialogs;
    MainWindow form(dialogs, ApplicationHooks{}); // nothing started, kept or recovered
    // The name must belong to an existing QMenu. Separators become "-", which puts their position
    // under test along with the items.
    const auto names = [&](const char* menu) {
        QStringList list;
        for (const QAction* a : form.findChild<QMenu*>(QString::fromUtf8(menu))->actions())
            list << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return list;
    };
    const QStringList top = [&] {
        QStringList list;
        for (const QAction* a : form.menuBar()->actions())
            list << a->objectName();
        return list;
    }();
    QCOMPARE(top, (QStringList{u"File1"_qs, u"Edit1"_qs, u"Map1"_qs, u"View1"_qs, u"Help1"_qs}));
    QCOMPARE(names("Edit1"),
             (QStringList{u"Undo1"_qs, u"Redo1"_qs, u"-"_qs, u"Cut1"_qs, u"Copy1"_qs, u"Paste1"_qs,
                          u"Delete1"_qs, u"-"_qs, u"SelectAll1"_qs, u"-"_qs, u"Rotate1801"_qs,
                          u"MirrorLeftRight1"_qs, u"MirrorTopBottom1"_qs}));
    QCOMPARE(names("File1"),
             (QStringList{u"New1"_qs, u"Open1"_qs, u"RecentFiles1"_qs, u"Save1"_qs, u"SaveAs1"_qs,
                          u"-"_qs, u"Print1"_qs, u"ExportTexts1"_qs, u"-"_qs, u"Exit1"_qs}));
    QCOMPARE(names("New1"),
             (QStringList{u"A4SizedMap1"_qs, u"VeskStandardMap1"_qs, u"CustomSize1"_qs}));
    QCOMPARE(names("Print1"), (QStringList{u"Quick1"_qs, u"Safe1"_qs, u"SemiQuick1"_qs}));
    QCOMPARE(
        names("Map1"),
        (QStringList{u"Tileset1"_qs, u"Export1"_qs, u"-"_qs, u"Resize1"_qs, u"CropToSelection1"_qs,
                     u"-"_qs, u"HexNumbering1"_qs, u"Font1"_qs, u"-"_qs, u"UnderwaterFeatures1"_qs,
                     u"UnderwaterRoads1"_qs, u"WaterLevel1"_qs, u"-"_qs, u"MarkCliffs1"_qs,
                     u"CheckMap1"_qs, u"-"_qs, u"Underlay1"_qs}));
    QCOMPARE(names("Underlay1"),
             (QStringList{u"OpenUnderlay1"_qs, u"ShowUnderlay1"_qs, u"UnderlayOpacity1"_qs, u"-"_qs,
                          u"AlignUnderlay1"_qs, u"FillFromUnderlay1"_qs, u"-"_qs,
                          u"RemoveUnderlay1"_qs}));
    QCOMPARE(names("UnderlayOpacity1"),
             (QStringList{u"Opacity100"_qs, u"Opacity75"_qs, u"Opacity50"_qs, u"Opacity25"_qs}));
    QCOMPARE(names("View1"),
             (QStringList{u"ZoomIn1"_qs, u"ZoomOut1"_qs, u"ActualSize1"_qs, u"FitMap1"_qs, u"-"_qs,
                          u"HexGrid1"_qs, u"Overview1"_qs, u"-"_qs, u"SightProfile1"_qs,
                          u"Viewshed1"_qs, u"ViewshedReverse1"_qs}));
    QCOMPARE(names("Help1"), (QStringList{u"About1"_qs, u"OldToolbox"_qs, u"-"_qs, u"UserGuide1"_qs,
                                          u"KeyboardShortcuts1"_qs}));
}

void TestMainWindow::controls() {
    FakeDialogs dialogs;
    MainWindow form(dialogs, ApplicationHooks{}); // nothing started, kept or recovered
    const struct {
        const char* name;
        const char* hint;
    } hints[] = {{"Level_Button", "Raise/Lower Ground"},
                 {"Tag_Button", "Toggle Level Tags"},
                 {"clear_Button", "Clear Hex"},
                 {"Grounds_Button", "Ground"},
                 {"Features_Button", "Feature"},
                 {"Roads_Button", "Road"},
                 {"Zones_Button", "Zone"},
                 {"TB_1", "Raise Ground"},
                 {"TB_7", "Roads"},
                 {"TB_8", "Rivers"},
                 {"TB_12", "Reinforced Buildings"},
                 {"TB_13", "Clear Terrain"},
                 {"TB_14", "Toggle Level Tags"}};
    for (const auto& h : hints) {
        const auto* b = form.findChild<QToolButton*>(QString::fromUtf8(h.name));
        QVERIFY2(b, h.name);
        QCOMPARE(b->toolTip(), QString::fromUtf8(h.hint));
    }
    // With InstantPopup a press opens the menu at once; these buttons have no action of their own
    // to run first.
    for (const char* name : {"Grounds_Button", "Features_Button", "Roads_Button", "Zones_Button"})
        QCOMPARE(form.findChild<QToolButton*>(QString::fromUtf8(name))->popupMode(),
                 QToolButton::InstantPopup);

    // The tool box: hidden, two columns of seven 33 by 33 buttons, odd numbers left.
    const auto* toolbox = form.findChild<QGroupBox*>(QStringLiteral("Toolbox"));
    QCOMPARE(toolbox->title(), QStringLiteral("Tools"));
    // isHidden() rather than isVisible(): this window is not shown, so isVisible() would be false
    // for any child, while isHidden() is true only for one that was hidden itself.
    QVERIFY(toolbox->isHidden());
    const QRect first = form.findChild<QToolButton*>(QStringLiteral("TB_1"))->geometry();
    for (int n = 1; n <= 14; ++n) {
        const auto* b = form.findChild<QToolButton*>(QStringLiteral("TB_%1").arg(n));
        QCOMPARE(b->size(), QSize(33, 33));
        QVERIFY(b->isCheckable());
        QCOMPARE(b->x() > first.x(), n % 2 == 0);
        // Integer division puts two buttons on a row. TB_5 gives (5 - 1) / 2 = 2 and TB_6 gives (6
        // - 1) / 2 = 2, so both stand 66 pixels below TB_1, with the even one to the right.
        QCOMPARE(b->y(), first.y() + (n - 1) / 2 * 33);
        QVERIFY(b->geometry().bottom() < toolbox->height());
    }
    QCOMPARE(form.findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title(),
             QStringLiteral("Current Tool"));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Preview_Image"))->size(), QSize(65, 57));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Preview_Image"))->toolTip(),
             QStringLiteral("Terrain Preview"));
    // The loading messages are written in a small font of 9 pixels.
    QCOMPARE(MapView::messageFont().pixelSize(), 9);

    const auto* h = form.findChild<QScrollBar*>(QStringLiteral("HScroll"));
    const auto* v = form.findChild<QScrollBar*>(QStringLiteral("VScroll"));
    QCOMPARE(h->pageStep(), 255);
    QCOMPARE(v->pageStep(), 255);
    QCOMPARE(h->singleStep(), 51);
    QCOMPARE(v->singleStep(), 1);
    QVERIFY(form.findChild<QWidget*>(QStringLiteral("Bevel2")));
}

void TestMainWindow::resizeFollowsWindow() {
    AppFixture f;
    MainWindow& form = f.start();
    // At the design size the map picture is 353 by 353 and the scroll maxima are the
    // classic ones for a 15 by 17 map.
    auto* map = form.findChild<QWidget*>(QStringLiteral("Map_Image"));
    QCOMPARE(map->size(), QSize(353, 353));
    QCOMPARE(map->mapTo(form.centralWidget(), QPoint(0, 0)), QPoint(89, 33));
    form.files().newStandardMap();
    auto* h = form.findChild<QScrollBar*>(QStringLiteral("HScroll"));
    auto* v = form.findChild<QScrollBar*>(QStringLiteral("VScroll"));
    QCOMPARE(h->maximum(), 360);
    QCOMPARE(v->maximum(), 587);

    // A larger window: picture, composed area and ranges grow with it.
    const QSize design = form.size();
    form.resize(design + QSize(200, 100));
    // 353 + 200 = 553 and 353 + 100 = 453: the picture takes all of the added space. No events are
    // processed in between, so the new layout must be in place when resize() returns.
    QCOMPARE(map->size(), QSize(553, 453));
    QCOMPARE(f.view().mapSpan().width(), 553);
    QCOMPARE(f.view().fullSizePicture().image().size(), QSize(553, 453));
    QCOMPARE(h->maximum(), scroll_maxima(15, 17, 553, 453).h_max);
    QCOMPARE(v->maximum(), scroll_maxima(15, 17, 553, 453).v_max);
    // The bars must stay against the window's edges: the horizontal one ends at the bottom, the
    // vertical one at the right.
    QCOMPARE(h->mapTo(form.centralWidget(), QPoint(0, h->height())).y(),
             form.centralWidget()->height());
    QCOMPARE(v->mapTo(form.centralWidget(), QPoint(v->width(), 0)).x(),
             form.centralWidget()->width());
    // The map is drawn beyond the design area: column 9 lies right of x 353.
    QVERIFY(has_ink(f.view().fullSizePicture().image(), QRect(360, 40, 150, 300)));

    // Scrolled far, then shrunk again: the position is kept within the new range.
    v->setValue(v->maximum());
    form.resize(design);
    QCOMPARE(map->size(), QSize(353, 353));
    QCOMPARE(v->maximum(), 587);
    // The scroll bar and the view each hold a position, and they must still agree after the range
    // has changed.
    QCOMPARE(f.view().scrollPosition().y(), v->value());
}

void TestMainWindow::resizeLimits() {
    FakeDialogs dialogs;
    MainWindow form(dialogs, ApplicationHooks{}); // nothing started, kept or recovered
    form.show();
    // Asks for less than the window allows; the 128 pixel minimum must win in both directions, and
    // the map picture must keep some width.
    form.resize(40, 30);
    QVERIFY(form.width() >= 128);
    QVERIFY(form.height() >= 128);
    QVERIFY(form.findChild<QWidget*>(QStringLiteral("Map_Image"))->width() >= 1);
    QVERIFY(form.maximumWidth() > 2000); // may be maximised
}

void TestMainWindow::aboutBox() {
    FakeDialogs dialogs;
    MainWindow form(dialogs, ApplicationHooks{}); // nothing started, kept or recovered
    form.show();
    // The box is found by its type and exists before it is first shown, hidden until asked for.
    auto* about = form.findChild<TForm2*>();
    QVERIFY(about);
    QVERIFY(!about->isVisible());
    form.help().showAbout();
    QVERIFY(about->isVisible());
    // Not being modal matters to the test as well: showAbout() returns while the box is open, and
    // the checks can go on.
    QVERIFY(!about->isModal());
    QVERIFY(about->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(about->windowTitle(), QStringLiteral("About Skarnhold Map Editor"));
    QCOMPARE(about->palette().color(QPalette::Window), QColor(Qt::black));
    // The text of every label is collected, so the checks do not depend on which label holds which
    // line.
    QStringList texts;
    for (const QLabel* l : about->findChildren<QLabel*>())
        texts << l->text();
    QVERIFY(texts.contains(QStringLiteral("Skarnhold Map Editor")));
    QVERIFY(texts.contains(TForm2::versionLine()));
    QVERIFY(TForm2::versionLine().contains(QStringLiteral(QOR_BUILD_DATE)));
    auto* ok = about->findChild<QPushButton*>(QStringLiteral("Button1"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!about->isVisible());
    // OK must hide the box, not delete it: the same object is shown again, and the pointer found
    // above is still in use.
    form.help().showAbout();
    QVERIFY(about->isVisible());
}

// Every item of every menu has its own underlined letter: Alt and the letters reach
// any command without the mouse.
void TestMainWindow::menusReachableFromKeyboard() {
    FakeDialogs dialogs;
    MainWindow form(dialogs, ApplicationHooks{});
    // The menu bar and the menus are held as QWidget, the base that gives both their actions().
    // findChildren searches all levels, so submenus are included.
    std::vector<const QWidget*> menus{form.menuBar()};
    for (const QMenu* menu : form.findChildren<QMenu*>())
        menus.push_back(menu);
    for (const QWidget* menu : menus) {
        // The set starts empty for each menu, since a letter must be unique only within its own:
        // "&Copy" and "&Custom Size..." share C but stand in different menus.
        QSet<QChar> letters;
        for (const QAction* item : menu->actions()) {
            // Separators, items without text and hidden items cannot be picked by letter, so they
            // need none.
            if (item->isSeparator() || item->text().isEmpty() || !item->isVisible())
                continue;
            const QString text = item->text();
            const qsizetype amp = text.indexOf(u'&');
            QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
            // Case is dropped because Alt and a letter ignore it. "Save &As..." yields a, and "Map
            // at &50 %" yields 5, as digits count too.
            const QChar letter = text.at(amp + 1).toLower();
            QVERIFY2(!letters.contains(letter),
                     qPrintable(text + QStringLiteral(" in ") + menu->objectName()));
            letters.insert(letter);
        }
    }
}

// Supplies main() with an application object, which widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
