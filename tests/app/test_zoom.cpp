// SPDX-License-Identifier: MIT
// Zoom and pan of the map view: the View menu, the visible area and centring, the
// conversions between widget and map pixels against the pixels shown, presses at every
// zoom, zooming around the pointer, keyboard and space-bar panning, edits while zoomed,
// and the zoom kept between runs.
#include "app/mainwindow.h"
#include "model/hexgeometry.h"
#include "support/appfixture.h"
#include "support/mapwidgetinput.h"
#include "support/renderfixture.h"
#include "view/screenlabels.h"
#include "view/scrollrange.h"
#include "view/zoomlevels.h"
#include "view/zoomscale.h"

#include "model/newmap.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace qor;
using namespace qor::test;

namespace {

QPoint scrollPosition(const AppFixture& f) {
    return f.form->mapView().scrollPosition();
}

/// A started window with a busy map drawn: 15 by 17 hexes, or `size` through File >
/// New > Custom Size.
MainWindow& startBusy(AppFixture& f, QSize size = QSize(15, 17)) {
    MainWindow& form = f.start();
    if (size == QSize(15, 17)) {
        form.files().newStandardMap();
    } else {
        f.dialogs.inputs = {QString::number(size.width()), QString::number(size.height())};
        form.files().newCustomMap();
    }
    f.doc().mutableMap() = busyMap(size.width(), size.height(), f.doc().tiles(), 5);
    form.mapView().redraw();
    return form;
}

QPoint floorPoint(QPointF p) {
    return {int(std::floor(p.x())), int(std::floor(p.y()))};
}

/// The widget pixel that shows map pixel `map_pixel`.
QPoint widgetPixelOf(MainWindow& form, QPoint map_pixel) {
    return floorPoint(form.mapView().mapToView(QPointF(map_pixel) + QPointF(0.5, 0.5)));
}

/// The hexes whose records differ between two maps.
std::vector<HexCoord> changedHexes(const HexMap& before, const HexMap& after) {
    std::vector<HexCoord> changed;
    for (int col = 1; col <= before.map_width(); ++col)
        for (int row = 1; row <= before.map_height(); ++row)
            if (!(before.at(col, row) == after.at(col, row)))
                changed.push_back({col, row});
    return changed;
}

/// A move of the pointer with the left button held.
void dragTo(QWidget* widget, QPoint at) {
    QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void ctrlWheel(QWidget* widget, QPoint at, int notches) {
    QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestZoom : public QObject {
    Q_OBJECT
private slots:
    void viewMenu();
    void visibleAreaAtActualSize();
    void centreViewOn_data();
    void centreViewOn();
    void viewChangedIsReported();
    void shownPixelsFollowTheConversion_data();
    void shownPixelsFollowTheConversion();
    void pressSelectsTheHexShown_data();
    void pressSelectsTheHexShown();
    void zoomAroundThePointer();
    void actualSizeShowsTodaysPixels();
    void editsShowWhileZoomed_data();
    void editsShowWhileZoomed();
    void fitShowsTheWholeMap();
    void fitCentresTheMap();
    void keyboardPan_data();
    void keyboardPan();
    void spaceDragPans();
    void scrollBarsFollowTheZoom();
    void zoomSurvivesARestart();
};

void TestZoom::viewMenu() {
    AppFixture f;
    MainWindow& form = f.start();
    QStringList tops;
    for (QAction* a : form.menuBar()->actions())
        tops << a->text();
    QCOMPARE(tops,
             QStringList({QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Map"),
                          QStringLiteral("&View"), QStringLiteral("&Help")}));
    auto* view = form.findChild<QMenu*>(QStringLiteral("View1"));
    QVERIFY(view);
    QStringList items;
    for (QAction* a : view->actions())
        items << (a->isSeparator()
                      ? QStringLiteral("-")
                      : a->text() + QLatin1Char('|') + QKeySequence::listToString(a->shortcuts()));
    QCOMPARE(
        items,
        QStringList({QStringLiteral("Zoom &In|Ctrl+=; Ctrl++"), QStringLiteral("Zoom &Out|Ctrl+-"),
                     QStringLiteral("&Actual Size|Ctrl+0"), QStringLiteral("&Fit Map|"),
                     QStringLiteral("-"), QStringLiteral("Hex &Grid|"),
                     QStringLiteral("O&verview|"), QStringLiteral("-"),
                     QStringLiteral("Line of Sight &Profile|"), QStringLiteral("Vie&wshed|"),
                     QStringLiteral("Viewshed: Hexes That &Cannot See It|")}));
    // The menu's items step the zoom.
    form.findChild<QAction*>(QStringLiteral("ZoomIn1"))->trigger();
    QCOMPARE(form.mapView().zoomPercent(), 150);
    form.findChild<QAction*>(QStringLiteral("ZoomOut1"))->trigger();
    form.findChild<QAction*>(QStringLiteral("ZoomOut1"))->trigger();
    QCOMPARE(form.mapView().zoomPercent(), 67);
    form.findChild<QAction*>(QStringLiteral("ActualSize1"))->trigger();
    QCOMPARE(form.mapView().zoomPercent(), 100);
}

void TestZoom::visibleAreaAtActualSize() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    scrollBar(form, "HScroll")->setValue(120);
    scrollBar(form, "VScroll")->setValue(77);
    QCOMPARE(form.mapView().zoomPercent(), 100);
    QCOMPARE(form.mapView().visibleMapArea(), QRectF(120, 77, 353, 353));
    QCOMPARE(form.mapView().viewToMap(QPoint(10, 20)), QPointF(130, 97));
    QCOMPARE(form.mapView().mapToView(QPointF(130.5, 97)), QPointF(10.5, 20));
}

void TestZoom::centreViewOn_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPointF>("target");
    QTest::addColumn<QPoint>("scroll");
    // A 15 by 17 map scrolls 0..360 sideways and 0..587 down in a 353 by 353 view.
    QTest::newRow("inside") << 100 << QPointF(400, 500) << QPoint(400 - 176, 500 - 176);
    QTest::newRow("near the top-left corner") << 100 << QPointF(10, 10) << QPoint(0, 0);
    QTest::newRow("past the bottom-right corner") << 100 << QPointF(5000, 5000) << QPoint(360, 587);
    QTest::newRow("inside at 200 %") << 200 << QPointF(400, 500) << QPoint(400 - 88, 500 - 88);
}

void TestZoom::centreViewOn() {
    QFETCH(int, zoom);
    QFETCH(QPointF, target);
    QFETCH(QPoint, scroll);
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    form.mapView().setZoom(zoom);
    form.mapView().centreOn(target);
    QCOMPARE(scrollPosition(f), scroll);
    QCOMPARE(QPoint(scrollBar(form, "HScroll")->value(), scrollBar(form, "VScroll")->value()),
             scroll);
}

void TestZoom::viewChangedIsReported() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    QSignalSpy spy(&form.mapView(), &MapView::viewChanged);
    scrollBar(form, "HScroll")->setValue(44);
    QCOMPARE(spy.count(), 1);
    scrollBar(form, "VScroll")->setValue(51);
    QCOMPARE(spy.count(), 2);
    form.mapView().setZoom(50);
    QCOMPARE(spy.count(), 3);
    form.mapView().setZoom(50); // no change, no report
    QCOMPARE(spy.count(), 3);
    form.resize(form.size() + QSize(40, 30));
    QVERIFY(spy.count() >= 4);
    QCOMPARE(form.mapView().visibleMapArea().size(), QSizeF(mapWidget(form)->size()) * 2);
}

void TestZoom::shownPixelsFollowTheConversion_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("scroll");
    for (const ZoomLevel& z : zoom_levels())
        for (const QPoint scroll : {QPoint(0, 0), QPoint(131, 77)})
            QTest::addRow("%d %% at %d,%d", z.percent, scroll.x(), scroll.y())
                << z.percent << scroll;
}

// Every widget pixel shows the map pixel widgetToMap() names (below 100 %, the reduced
// pixel that holds it), so that presses and outlines land on what is drawn.
void TestZoom::shownPixelsFollowTheConversion() {
    QFETCH(int, zoom);
    QFETCH(QPoint, scroll);
    AppFixture f;
    MainWindow& form = startBusy(f);
    form.mapView().setZoom(zoom);
    form.mapView().centreOn(QPointF(0, 0));
    scrollBar(form, "HScroll")->setValue(scroll.x());
    scrollBar(form, "VScroll")->setValue(scroll.y());
    const ZoomLevel level = zoom_level(zoom);
    // The whole map, reduced at once when the zoom reduces; zoomed out, the view writes
    // the labels at screen size over the reduced hexes instead of reducing them.
    const bool reduced = level.num < level.den;
    MapScene scene = f.view().scene();
    scene.look.labels = !reduced;
    const QSize whole = export_size(15, 17);
    QImage map(whole + QSize(1600, 1600), QImage::Format_RGB32);
    map.fill(Qt::white);
    const QImage composed = composeWholeMap(scene);
    for (int y = 0; y < composed.height(); ++y)
        std::copy_n(composed.constScanLine(y), composed.width() * 4, map.scanLine(y));
    if (reduced) {
        const QRect area = map.rect();
        map = reduce_area(map, level.scale());
        scene.look.labels = true;
        scene.look.labels_at_screen_size = true;
        draw_screen_labels(map, scene, area, level.scale());
    }
    const QImage& shown = form.mapView().shownPicture();
    QCOMPARE(shown.size(), mapWidget(form)->size());
    for (int y = 0; y < shown.height(); y += 7) {
        for (int x = 0; x < shown.width(); x += 5) {
            const QPointF at =
                form.mapView().viewToMap(QPoint(x, y)) * (reduced ? level.factor() : 1.0);
            const QPoint source = floorPoint(at + QPointF(1e-6, 1e-6));
            QCOMPARE(shown.pixel(x, y), map.pixel(source));
        }
    }
}

void TestZoom::pressSelectsTheHexShown_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("col");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("offset");
    for (const int zoom : {25, 67, 100, 150, 400})
        for (const int col : {6, 7})
            for (const QPoint inside : {QPoint(17, 10), QPoint(41, 40)})
                for (const QPoint offset : {QPoint(0, 0), QPoint(-30, 21)})
                    QTest::addRow("%d %% column %d at %d,%d, view moved %d,%d", zoom, col,
                                  inside.x(), inside.y(), offset.x(), offset.y())
                        << zoom << col << inside << offset;
}

// A press selects the hex drawn under the pointer at every zoom and scroll position,
// for even and odd columns, near opposite corners inside the hex.
void TestZoom::pressSelectsTheHexShown() {
    QFETCH(int, zoom);
    QFETCH(int, col);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, offset);
    AppFixture f;
    MainWindow& form = startBusy(f);
    const int row = 8;
    const QPoint target = hex_picture_rect(col, row).topLeft() + inside;
    form.mapView().setZoom(zoom);
    form.mapView().centreOn(QPointF(target + offset));
    const QPoint at = widgetPixelOf(form, target);
    QVERIFY2(mapWidget(form)->rect().contains(at), "the hex is in view");
    const HexMap before = f.doc().mutableMap();
    QTest::mouseClick(mapWidget(form), Qt::LeftButton, {}, at);
    const std::vector<HexCoord> changed = changedHexes(before, f.doc().mutableMap());
    QCOMPARE(changed.size(), std::size_t(1));
    QCOMPARE(changed.front().col, col);
    QCOMPARE(changed.front().row, row);
}

// Ctrl+wheel zooms in steps around the pointer: the map point under it stays there
// (to within one shown pixel) and so does the hex, all the way in and out again.
void TestZoom::zoomAroundThePointer() {
    AppFixture f;
    // A map large enough to scroll at every zoom, so that nothing is clamped.
    MainWindow& form = startBusy(f, QSize(50, 50));
    QCOMPARE(f.dialogs.texts(QStringLiteral("information")), QStringList());
    QCOMPARE(f.doc().map().map_width(), 50);
    QWidget* map = mapWidget(form);
    form.mapView().centreOn(QPointF(1100, 1280));
    // The pointer on the centre of a hex left of the view's centre.
    const std::optional<HexCoord> hex =
        hex_at(floorPoint(form.mapView().viewToMap(QPoint(map->width() / 3, map->height() / 2))),
               50, 50, f.doc().tiles().ground_mask);
    QVERIFY(hex);
    const QPoint pointer = widgetPixelOf(form, hex_picture_rect(hex->col, hex->row).center());
    QPointF kept = form.mapView().viewToMap(pointer);
    const std::vector<int> way = {150, 200, 300, 400, 400, 300, 200, 150, 100,
                                  67,  50,  33,  25,  25,  33,  50,  67,  100};
    int notches = 1;
    for (std::size_t i = 0; i < way.size(); ++i) {
        if (i == 5)
            notches = -1;
        if (i == 14)
            notches = 1;
        ctrlWheel(map, pointer, notches);
        QCOMPARE(form.mapView().zoomPercent(), way[i]);
        const ZoomLevel level = zoom_level(way[i]);
        // Within one shown pixel of where it was before this step.
        const QPointF now = form.mapView().viewToMap(pointer);
        // (Scroll positions are whole map pixels: half of one above 100 %.)
        const double within = std::max(1.0 / level.factor(), 0.5);
        QVERIFY2(std::abs(now.x() - kept.x()) <= within && std::abs(now.y() - kept.y()) <= within,
                 qPrintable(QStringLiteral("%1 %: %2,%3 for %4,%5")
                                .arg(way[i])
                                .arg(now.x())
                                .arg(now.y())
                                .arg(kept.x())
                                .arg(kept.y())));
        QCOMPARE(hex_at(floorPoint(now), 50, 50, f.doc().tiles().ground_mask), hex);
        kept = now;
    }
    // A plain wheel turn still scrolls.
    const QPoint before = scrollPosition(f);
    QWheelEvent plain(QPointF(pointer), QPointF(map->mapToGlobal(pointer)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(map, &plain);
    QCOMPARE(scrollPosition(f), before + QPoint(0, 51));
    QCOMPARE(form.mapView().zoomPercent(), 100);
}

// Out and back in: the view at 100 % shows exactly the map picture, as before.
void TestZoom::actualSizeShowsTodaysPixels() {
    AppFixture f;
    MainWindow& form = startBusy(f);
    form.mapView().centreOn(QPointF(300, 400));
    const QImage before = form.mapView().shownPicture().copy();
    QCOMPARE(&form.mapView().shownPicture(), &f.view().fullSizePicture().image());
    const QRect view(scrollPosition(f), QSize(353, 353));
    QCOMPARE(differingPixels(before, composeWholeMap(f.view().scene()).copy(view)), 0);
    form.mapView().setZoom(25);
    QVERIFY(differingPixels(form.mapView().shownPicture(), before) != 0);
    form.mapView().setZoom(100);
    // Zooming keeps the view's centre in place, to within a pixel each step: back at the
    // same position the same pixels show.
    form.mapView().centreOn(QPointF(300, 400));
    QCOMPARE(QRect(scrollPosition(f), QSize(353, 353)), view);
    QCOMPARE(&form.mapView().shownPicture(), &f.view().fullSizePicture().image());
    QCOMPARE(differingPixels(form.mapView().shownPicture(), before), 0);
}

void TestZoom::editsShowWhileZoomed_data() {
    QTest::addColumn<int>("zoom");
    QTest::newRow("25 %") << 25;
    QTest::newRow("67 %") << 67;
    QTest::newRow("200 %") << 200;
}

// A press and a drag while zoomed show their changes at once, exactly as a full
// redraw shows them.
void TestZoom::editsShowWhileZoomed() {
    QFETCH(int, zoom);
    AppFixture f;
    MainWindow& form = startBusy(f);
    form.mapView().setZoom(zoom);
    const QPoint first = hex_picture_rect(6, 7).center();
    const QPoint last = hex_picture_rect(7, 7).center();
    form.mapView().centreOn(QPointF(first));
    QWidget* map = mapWidget(form);
    const HexMap before = f.doc().mutableMap();
    const QImage shown_before = form.mapView().shownPicture().copy();
    QTest::mousePress(map, Qt::LeftButton, {}, widgetPixelOf(form, first));
    dragTo(map, widgetPixelOf(form, last));
    QTest::mouseRelease(map, Qt::LeftButton, {}, widgetPixelOf(form, last));
    QVERIFY(changedHexes(before, f.doc().mutableMap()).size() >= 2);
    const QImage after_edit = form.mapView().shownPicture().copy();
    QVERIFY(differingPixels(after_edit, shown_before) > 0);
    form.mapView().redraw();
    QCOMPARE(differingPixels(after_edit, form.mapView().shownPicture()), 0);
}

void TestZoom::fitShowsTheWholeMap() {
    AppFixture f;
    MainWindow& form = startBusy(f);
    form.mapView().fitMap();
    // 15 by 17 hexes in a 353 by 353 view: one third is the largest step that fits.
    QCOMPARE(form.mapView().zoomPercent(), 33);
    const QRectF whole(QPointF(0, 0), QSizeF(export_size(15, 17)));
    QVERIFY(form.mapView().visibleMapArea().contains(whole));
    // A larger window fits a larger step.
    form.resize(form.size() + QSize(200, 300));
    form.mapView().fitMap();
    QCOMPARE(form.mapView().zoomPercent(), 67);
    QVERIFY(form.mapView().visibleMapArea().contains(whole));
}

void TestZoom::fitCentresTheMap() {
    AppFixture f;
    MainWindow& form = startBusy(f);
    form.resize(form.size() + QSize(200, 300));
    MapView& view = form.mapView();
    QWidget* map = mapWidget(form);
    for (const int extra : {0, 120}) {
        form.resize(form.size() + QSize(extra, 0));
        trigger(form, "FitMap1");
        QCOMPARE(view.zoomPercent(), 67);
        // The map's middle is the view's middle, with even margins on both axes.
        // The map picture, 697 by 909 map pixels with its margins, at two thirds.
        const QSize shown(465, 606);
        const QPoint inset = view.mapInset();
        QVERIFY(inset.x() > 0 && inset.y() > 0);
        QVERIFY(std::abs(map->width() - shown.width() - 2 * inset.x()) <= 1);
        QVERIFY(std::abs(map->height() - shown.height() - 2 * inset.y()) <= 1);
        const QPointF middle = view.mapToView(QRectF(QPointF(0, 0), QSizeF(697, 909)).center());
        QVERIFY(std::abs(middle.x() - map->width() / 2.0) <= 1.5);
        QVERIFY(std::abs(middle.y() - map->height() / 2.0) <= 1.5);
        // Nothing to scroll while the whole map shows.
        QCOMPARE(scrollBar(form, "HScroll")->maximum(), 0);
        QCOMPARE(scrollBar(form, "VScroll")->maximum(), 0);

        // On screen: white margins, the map picture from the inset on.
        const QImage screen = map->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(screen.pixel(inset.x() / 2, map->height() / 2), qRgb(255, 255, 255));
        QCOMPARE(screen.pixel(map->width() - inset.x() / 2, map->height() / 2),
                 qRgb(255, 255, 255));
        QCOMPARE(screen.pixel(map->width() / 2, inset.y() / 2), qRgb(255, 255, 255));
        const QImage picture = view.shownPicture();
        int same = 0;
        for (int y = 0; y < shown.height(); y += 7)
            for (int x = 0; x < shown.width(); x += 7)
                same += screen.pixel(inset.x() + x, inset.y() + y) == picture.pixel(x, y);
        const int samples = ((shown.height() + 6) / 7) * ((shown.width() + 6) / 7);
        QCOMPARE(same, samples);

        // A press where a hex is shown edits that hex.
        const HexMap before = f.doc().mutableMap();
        const QPoint at = widgetPixelOf(form, hex_picture_rect(7, 9).center());
        QCOMPARE(view.hexUnder(at), std::optional<HexCoord>(HexCoord{7, 9}));
        QTest::mouseClick(map, Qt::LeftButton, {}, at);
        QCOMPARE(changedHexes(before, f.doc().mutableMap()), (std::vector<HexCoord>{{7, 9}}));
    }

    // Another zoom leaves the middle: the map starts at the view's corner again.
    trigger(form, "ZoomOut1");
    QCOMPARE(view.mapInset(), QPoint(0, 0));
    QCOMPARE(view.mapToView(QPointF(0, 0)), QPointF(0, 0));
    trigger(form, "FitMap1");
    QVERIFY(view.mapInset() != QPoint(0, 0));
    f.dialogs.save_answers = {SaveAnswer::Discard};
    form.files().newA4Map();
    QCOMPARE(f.doc().map().map_width(), 6);
    QCOMPARE(view.mapInset(), QPoint(0, 0));
    QCOMPARE(f.dialogs.unexpected, 0);
}

void TestZoom::keyboardPan_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("expected");
    // From 200,300 on a 15 by 17 map (scroll maxima 360 and 587 at 100 %).
    QTest::newRow("left: one hex") << 100 << int(Qt::Key_Left) << QPoint(156, 300);
    QTest::newRow("right: one hex") << 100 << int(Qt::Key_Right) << QPoint(244, 300);
    QTest::newRow("up: one hex") << 100 << int(Qt::Key_Up) << QPoint(200, 249);
    QTest::newRow("down: one hex") << 100 << int(Qt::Key_Down) << QPoint(200, 351);
    QTest::newRow("page down: one view") << 100 << int(Qt::Key_PageDown) << QPoint(200, 587);
    QTest::newRow("page up: to the top") << 100 << int(Qt::Key_PageUp) << QPoint(200, 0);
    QTest::newRow("home: top-left") << 100 << int(Qt::Key_Home) << QPoint(0, 0);
    QTest::newRow("end: bottom-right") << 100 << int(Qt::Key_End) << QPoint(360, 587);
    QTest::newRow("right at 200 %: still one hex") << 200 << int(Qt::Key_Right) << QPoint(244, 300);
    QTest::newRow("page up at 200 %: one view") << 200 << int(Qt::Key_PageUp) << QPoint(200, 124);
    QTest::newRow("down at 25 %: the map is all in view")
        << 25 << int(Qt::Key_Down) << QPoint(0, 0);
}

void TestZoom::keyboardPan() {
    QFETCH(int, zoom);
    QFETCH(int, key);
    QFETCH(QPoint, expected);
    AppFixture f;
    MainWindow& form = startBusy(f);
    form.mapView().setZoom(zoom);
    scrollBar(form, "HScroll")->setValue(200);
    scrollBar(form, "VScroll")->setValue(300);
    const HexMap before = f.doc().mutableMap();
    QTest::keyClick(mapWidget(form), Qt::Key(key));
    QCOMPARE(scrollPosition(f), expected);
    QCOMPARE(QPoint(scrollBar(form, "HScroll")->value(), scrollBar(form, "VScroll")->value()),
             expected);
    QVERIFY(f.doc().mutableMap() == before);
}

// With the space bar held a drag moves the map with the pointer and edits nothing.
void TestZoom::spaceDragPans() {
    AppFixture f;
    MainWindow& form = startBusy(f, QSize(50, 50));
    QWidget* map = mapWidget(form);
    for (const int zoom : {100, 200, 50}) {
        form.mapView().setZoom(zoom);
        scrollBar(form, "HScroll")->setValue(200);
        scrollBar(form, "VScroll")->setValue(300);
        const HexMap before = f.doc().mutableMap();
        QTest::keyPress(map, Qt::Key_Space);
        QTest::mousePress(map, Qt::LeftButton, {}, QPoint(150, 150));
        dragTo(map, QPoint(130, 160));
        dragTo(map, QPoint(110, 170));
        QTest::mouseRelease(map, Qt::LeftButton, {}, QPoint(110, 170));
        QTest::keyRelease(map, Qt::Key_Space);
        const double per_pixel = 1.0 / zoom_level(zoom).factor();
        QCOMPARE(scrollPosition(f), QPoint(200 + int(std::lround(40 * per_pixel)),
                                           300 - int(std::lround(20 * per_pixel))));
        QVERIFY(f.doc().mutableMap() == before);
        // Without the space bar a press edits again.
        QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(150, 150));
        QVERIFY(!(f.doc().mutableMap() == before));
    }
}

// Ranges in map pixels follow the map pixels in view; steps stay the same on screen.
void TestZoom::scrollBarsFollowTheZoom() {
    AppFixture f;
    MainWindow& form = startBusy(f);
    QCOMPARE(scrollBar(form, "HScroll")->maximum(), 360);
    QCOMPARE(scrollBar(form, "VScroll")->maximum(), 587);
    form.mapView().setZoom(200);
    QCOMPARE(f.view().mapSpan().width(), 177); // 353 / 2, rounded up
    QCOMPARE(scrollBar(form, "HScroll")->maximum(), scroll_maxima(15, 17, 177, 177).h_max);
    QCOMPARE(scrollBar(form, "VScroll")->maximum(), scroll_maxima(15, 17, 177, 177).v_max);
    QCOMPARE(scrollBar(form, "HScroll")->pageStep(), 128);
    QCOMPARE(scrollBar(form, "HScroll")->singleStep(), 26);
    form.mapView().setZoom(50);
    QCOMPARE(scrollBar(form, "HScroll")->maximum(), scroll_maxima(15, 17, 706, 706).h_max);
    QCOMPARE(scrollBar(form, "VScroll")->maximum(), scroll_maxima(15, 17, 706, 706).v_max);
    QCOMPARE(scrollBar(form, "VScroll")->pageStep(), 510);
    form.mapView().setZoom(100);
    QCOMPARE(scrollBar(form, "HScroll")->maximum(), 360);
    QCOMPARE(scrollBar(form, "HScroll")->pageStep(), 255);
    QCOMPARE(scrollBar(form, "HScroll")->singleStep(), 51);
    QCOMPARE(scrollBar(form, "VScroll")->singleStep(), 1);
    QCOMPARE(f.view().fullSizePicture().image().size(), QSize(353, 353));
}

void TestZoom::zoomSurvivesARestart() {
    AppFixture app;
    const QString file = app.path(QStringLiteral("settings.ini"));
    app.settings = [file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); };
    MainWindow& first = app.start();
    QCOMPARE(first.mapView().zoomPercent(), 100);
    first.mapView().setZoom(33);
    app.form.reset();
    MainWindow& second = app.start();
    QCOMPARE(second.mapView().zoomPercent(), 33);
    QCOMPARE(second.mapView().shownPicture().size(), mapWidget(second)->size());
    app.form.reset();
    // A value that is no zoom step opens at the actual size.
    QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("view/zoom"), 70);
    QCOMPARE(app.start().mapView().zoomPercent(), 100);
}

QTEST_MAIN(TestZoom)
#include "test_zoom.moc"
