// SPDX-License-Identifier: MIT
// View > Hex Grid on the map picture, and the overview panel: its picture, its frame,
// and presses and drags in it that move the view.
#include "app/overviewdock.h"
#include "model/hexgeometry.h"
#include "support/appfixture.h"
#include "support/mapwidgetinput.h"
#include "support/renderfixture.h"
#include "view/hexgrid.h"
#include "view/mapoverview.h"

#include <QAction>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// A new map of `columns` by `rows` hexes through File > New > Custom Size.
void newMap(AppFixture& app, int columns, int rows) {
    // The answers are queued before the command runs, columns first, in the order the two prompts
    // take them. The fixture must have been started, since its form is used here.
    app.dialogs.inputs.push_back(QString::number(columns));
    app.dialogs.inputs.push_back(QString::number(rows));
    app.form->files().newCustomMap();
}

/// Shows the overview panel through View > Overview.
OverviewDock& shownOverview(MainWindow& form) {
    // The panel is fetched only after the action has run, and the result is dereferenced, so it
    // must exist by then.
    form.findChild<QAction*>(QStringLiteral("Overview1"))->trigger();
    return *form.overviewDock();
}

/// The overview picture the map of `s` should give, from the whole map composed at once.
QImage expectedOverview(const MapScene& s, int factor) {
    // Serves as an independent reference: the panel builds its picture in pieces, yet must end
    // with the same pixels as this single pass.
    return reduce_area_averaged(composeWholeMap(s), factor);
}

// Sends the event directly, so its effects can be checked on return. `button` is the one that
// changed, NoButton for a move, and `buttons` are those held down, which is what tells a drag from
// a plain move.
void sendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// Compares pictures from the running window with ones composed here from the same scene, so grid
// and overview are checked pixel by pixel. The last test steers the view through the overview and
// reads back the scroll position.
class TestGridOverview : public QObject {
    Q_OBJECT

private slots:
    void gridShowsOnTheMapOnlyWhenOn() {
        AppFixture app;
        MainWindow& form = app.start();
        newMap(app, 12, 10);
        QAction* item = form.findChild<QAction*>(QStringLiteral("HexGrid1"));
        QVERIFY(item && item->isCheckable() && !item->isChecked());
        QVERIFY(!app.doc().look().hex_grid);
        // Scrolling first makes the origin non-zero, so a grid drawn without regard to the scroll
        // position would not match.
        form.findChild<QScrollBar*>(QStringLiteral("HScroll"))->setValue(30);
        // A deep copy keeps the picture without the grid for both later comparisons, whatever the
        // view draws afterwards.
        const QImage plain = app.view().fullSizePicture().image().copy();
        const QPoint origin(app.view().scrollPosition().x(), app.view().scrollPosition().y());
        QVERIFY(origin.x() > 0);

        item->trigger();
        QVERIFY(item->isChecked() && app.doc().look().hex_grid);
        QImage want = plain;
        draw_hex_grid_pixels(want, origin, app.view().scene());
        // Makes sure the reference grid really changes the picture; if it drew nothing, the next
        // comparison would prove nothing.
        QVERIFY(differingPixels(want, plain) > 500);
        QCOMPARE(app.view().fullSizePicture().image(), want);

        item->trigger();
        QVERIFY(!item->isChecked() && !app.doc().look().hex_grid);
        QCOMPARE(app.view().fullSizePicture().image(), plain);
    }

    void exportFollowsTheGridSetting() {
        // Map > Export writes what the view shows: the grid when it is on, and the
        // export dialog says so; off, the picture of the map alone.
        AppFixture app;
        MainWindow& form = app.start();
        newMap(app, 7, 6);
        // A raised hex keeps the exported map from being uniformly flat.
        app.doc().mutableMap().at(3, 3).level = kLevelZero + 2;
        const QImage plain = composeWholeMap(app.view().scene());
        QImage gridded = plain;
        draw_hex_grid_pixels(gridded, {0, 0}, app.view().scene());

        const QString with = app.path(QStringLiteral("with.png"));
        const QString without = app.path(QStringLiteral("without.png"));
        trigger(form, "HexGrid1");
        app.dialogs.save_files.push_back(with);
        form.exportMap();
        trigger(form, "HexGrid1");
        app.dialogs.save_files.push_back(without);
        form.exportMap();
        // One note is recorded per export, in order: the text for the export with the grid, an
        // empty string for the one without.
        QCOMPARE(app.dialogs.export_notes, QStringList({u"with the hex grid"_qs, QString()}));
        QCOMPARE(app.dialogs.unexpected, 0);
        // QImage equality also depends on the pixel format, and a loaded PNG may come back in
        // another one, hence the conversion.
        QCOMPARE(QImage(with).convertToFormat(QImage::Format_RGB32), gridded);
        QCOMPARE(QImage(without).convertToFormat(QImage::Format_RGB32), plain);
    }

    void gridFollowsAnEdit() {
        // A redraw of a few hexes after an edit keeps the grid around them.
        AppFixture app;
        MainWindow& form = app.start();
        newMap(app, 6, 5);
        trigger(form, "HexGrid1");
        // The map is not scrolled, so picture coordinates serve as widget coordinates. The click
        // uses the starting tool, which raises the hex by one level.
        QTest::mouseClick(mapWidget(form), Qt::LeftButton, {}, hex_picture_rect(3, 3).center());
        QCOMPARE(app.doc().mutableMap().at(3, 3).level, std::uint8_t(kLevelZero + 1));
        QImage want = composeWholeMap(app.view().scene());
        draw_hex_grid_pixels(want, {0, 0}, app.view().scene());
        // The view's picture and the whole map may differ in size, so only the area they share is
        // compared.
        const QRect shown(QPoint(0, 0),
                          app.view().fullSizePicture().image().size().boundedTo(want.size()));
        const QImage got = app.view().fullSizePicture().image().copy(shown);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                QVERIFY2(got.pixel(x, y) == want.pixel(x, y),
                         qPrintable(QStringLiteral("%1,%2: %3 for %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(got.pixel(x, y), 0, 16)
                                        .arg(want.pixel(x, y), 0, 16)));
    }

    void overviewShowsTheWholeMapAndFollowsEdits() {
        AppFixture app;
        MainWindow& form = app.start();
        newMap(app, 20, 14);
        OverviewDock& dock = shownOverview(form);
        QTRY_VERIFY(!dock.isHidden());
        // A separate overview of the same scene supplies the reduction factor that the expected
        // pictures need.
        MapOverview reference;
        reference.reset(app.view().scene());
        const int factor = reference.factor();
        QVERIFY(factor > 1);
        const QImage before = expectedOverview(app.view().scene(), factor);
        // The picture is built up between events.
        QTRY_COMPARE_WITH_TIMEOUT(dock.picture(), before, 20000);

        // Two clicks raise the hex by two levels.
        QTest::mouseClick(mapWidget(form), Qt::LeftButton, {}, hex_picture_rect(2, 2).center());
        QTest::mouseClick(mapWidget(form), Qt::LeftButton, {}, hex_picture_rect(2, 2).center());
        const QImage after = expectedOverview(app.view().scene(), factor);
        QVERIFY(after != before);
        // Unlike the first build, this is checked without waiting: the edit must be in the
        // overview by the time the click returns.
        QCOMPARE(dock.picture(), after);

        // Closing the panel clears View > Overview.
        dock.close();
        QVERIFY(!form.findChild<QAction*>(QStringLiteral("Overview1"))->isChecked());
    }

    void pressAndDragMoveTheView() {
        AppFixture app;
        MainWindow& form = app.start();
        newMap(app, 40, 30);
        OverviewDock& dock = shownOverview(form);
        dock.resize(240, 240);
        QTRY_VERIFY(!dock.isHidden());
        QWidget* picture = dock.pictureWidget();
        // The map's rectangle is empty until the panel is laid out, and widgetPointOf needs it to
        // place the presses below.
        QTRY_VERIFY(!dock.mapRectInWidget().isEmpty());
        QCOMPARE(dock.visibleArea(),
                 QRectF(0, 0, app.view().mapSpan().width(), app.view().mapSpan().height()));

        // A press centres the view on the pointed place.
        const QPointF target(900, 700);
        sendMouse(picture, QEvent::MouseButtonPress, dock.widgetPointOf(target), Qt::LeftButton,
                  Qt::LeftButton);
        QVERIFY(app.view().scrollPosition().x() > 0 && app.view().scrollPosition().y() > 0);
        const QRectF shown(app.view().scrollPosition().x(), app.view().scrollPosition().y(),
                           app.view().mapSpan().width(), app.view().mapSpan().height());
        // One widget pixel covers several map pixels, so a press can't hit the target exactly. If
        // it covers 8, the tolerance is 9, and the check allows 18 because manhattanLength adds
        // the errors of both axes.
        const qreal tolerance = dock.mapPointAt({1, 1}).x() - dock.mapPointAt({0, 0}).x() + 1;
        QVERIFY2(
            (shown.center() - target).manhattanLength() <= 2 * tolerance,
            qPrintable(
                QStringLiteral("centre %1,%2").arg(shown.center().x()).arg(shown.center().y())));
        QCOMPARE(dock.visibleArea(), shown);

        // A drag follows the pointer; a move without the button does nothing.
        const QPointF next(1300, 900);
        sendMouse(picture, QEvent::MouseMove, dock.widgetPointOf(next), Qt::NoButton,
                  Qt::LeftButton);
        const QRectF dragged(app.view().scrollPosition().x(), app.view().scrollPosition().y(),
                             app.view().mapSpan().width(), app.view().mapSpan().height());
        QVERIFY((dragged.center() - next).manhattanLength() <= 2 * tolerance);
        sendMouse(picture, QEvent::MouseButtonRelease, dock.widgetPointOf(next), Qt::LeftButton,
                  Qt::NoButton);
        // Points back at the first target with no button held; if the drag had outlived the
        // release, the view would jump there.
        sendMouse(picture, QEvent::MouseMove, dock.widgetPointOf(target), Qt::NoButton,
                  Qt::NoButton);
        QCOMPARE(app.view().scrollPosition().x(), int(dragged.left()));

        // Beyond the map's corner: the view goes as far as it can.
        sendMouse(picture, QEvent::MouseButtonPress, QPointF(picture->width() - 1, 1),
                  Qt::LeftButton, Qt::LeftButton);
        // The press is at the top right, so the horizontal scroll must stop at its maximum and the
        // vertical one at 0, not at a centred position outside the map.
        auto* h = form.findChild<QScrollBar*>(QStringLiteral("HScroll"));
        QCOMPARE(app.view().scrollPosition().x(), h->maximum());
        QCOMPARE(app.view().scrollPosition().y(), 0);
    }
};

// Widgets and pictures are used here, so the full application is needed.
QTEST_MAIN(TestGridOverview)
#include "test_gridoverview.moc"
