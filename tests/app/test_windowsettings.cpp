// SPDX-License-Identifier: MIT
// What the window remembers between runs: place and size, the view options and the last
// tileset folder, kept in a settings file of the test's own, written as they change.
#include "app/overviewdock.h"
#include "app/settingskeeper.h"
#include "app/windowsettings.h"
#include "support/appfixture.h"

#include <QAction>
#include <QSettings>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

MapFont largeYellow() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    font.setBold(true);
    return MapFont{font, QColor(Qt::yellow)};
}

} // namespace

class TestWindowSettings : public QObject {
    Q_OBJECT
private slots:
    void firstFrame_data() {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("large screen: all of it, centred")
            << QSize(802, 1000) << QRect(0, 0, 1920, 1200) << QRect(559, 100, 802, 1000);
        QTest::newRow("short screen: bounded, centred")
            << QSize(802, 1000) << QRect(0, 0, 1280, 800) << QRect(239, 20, 802, 760);
        QTest::newRow("second screen to the right")
            << QSize(400, 300) << QRect(1920, 0, 1024, 768) << QRect(2232, 234, 400, 300);
    }
    void firstFrame() {
        QFETCH(QSize, wanted);
        QFETCH(QRect, available);
        QFETCH(QRect, frame);
        QCOMPARE(first_window_frame(wanted, available), frame);
    }

    void settingsSurviveARestart() {
        AppFixture app;
        const QString file = app.path(QStringLiteral("settings.ini"));
        app.settings = [file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); };

        MainWindow& first = app.start();
        // The first start is as large as the screen allows for a standard map.
        const QRect available = first.screen()->availableGeometry();
        QVERIFY(first.width() > 458 || first.width() >= available.width() * 0.9);
        QVERIFY(available.contains(first.frameGeometry().center()));

        trigger(first, "HexNumbering1");
        app.dialogs.fonts.push_back(largeYellow());
        first.chooseMapFont();
        first.resize(700, 500);
        first.move(20, 30);
        const QSize size = first.size();
        app.form.reset(); // the window ends and keeps its settings

        app.add_tileset = false; // no tileset named: the last one used comes back
        MainWindow& second = app.start();
        QCOMPARE(app.dialogs.texts(QStringLiteral("error")), QStringList());
        QCOMPARE(app.doc().tilesetFolder(), app.tileset);
        QVERIFY(app.doc().look().hex_numbering);
        QVERIFY(second.findChild<QAction*>(QStringLiteral("HexNumbering1"))->isChecked());
        QCOMPARE(app.doc().look().font.font, largeYellow().font);
        QCOMPARE(app.doc().look().font.color, largeYellow().color);
        QCOMPARE(second.size(), size);
    }

    void gridAndOverviewSurviveARestart() {
        AppFixture app;
        const QString file = app.path(QStringLiteral("settings.ini"));
        app.settings = [file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); };

        MainWindow& first = app.start();
        // First start: both off, the panel hidden.
        QVERIFY(!app.doc().look().hex_grid);
        QVERIFY(first.overviewDock()->isHidden());
        first.findChild<QAction*>(QStringLiteral("HexGrid1"))->trigger();
        first.findChild<QAction*>(QStringLiteral("Overview1"))->trigger();
        QVERIFY(!first.overviewDock()->isHidden());
        first.addDockWidget(Qt::LeftDockWidgetArea, first.overviewDock());
        first.close(); // as File > Exit: the window closes, then ends
        app.form.reset();

        MainWindow& second = app.start();
        QVERIFY(app.doc().look().hex_grid);
        QVERIFY(second.findChild<QAction*>(QStringLiteral("HexGrid1"))->isChecked());
        QVERIFY(second.findChild<QAction*>(QStringLiteral("Overview1"))->isChecked());
        QVERIFY(!second.overviewDock()->isHidden());
        QCOMPARE(second.dockWidgetArea(second.overviewDock()), Qt::LeftDockWidgetArea);

        // Both turned off again are remembered off.
        second.findChild<QAction*>(QStringLiteral("HexGrid1"))->trigger();
        second.overviewDock()->close();
        app.form.reset();
        MainWindow& third = app.start();
        QVERIFY(!app.doc().look().hex_grid);
        QVERIFY(third.overviewDock()->isHidden());
        QVERIFY(!third.findChild<QAction*>(QStringLiteral("Overview1"))->isChecked());
    }

    // Each view setting is on disk soon after it changes, while the window still runs:
    // an editor that is killed starts next time as it was left.
    void settingsStoredWhenTheyChange() {
        AppFixture app;
        const QString file = app.path(QStringLiteral("settings.ini"));
        app.settings = [file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); };
        MainWindow& form = app.start();
        app.form->files().newStandardMap();
        const auto stored = [&file] {
            return WindowSettings::read(QSettings(file, QSettings::IniFormat));
        };
        // The start itself: the tileset that loaded.
        QTRY_COMPARE(stored().tileset_folder, app.tileset);

        trigger(form, "HexGrid1");
        QTRY_VERIFY(stored().hex_grid);
        trigger(form, "HexNumbering1");
        QTRY_VERIFY(stored().hex_numbering);
        form.mapView().setZoom(50);
        QTRY_COMPARE(stored().zoom_percent, 50);
        trigger(form, "Overview1");
        QTRY_VERIFY(stored().overview);
        app.dialogs.fonts.push_back(largeYellow());
        form.chooseMapFont();
        QTRY_VERIFY(stored().map_font == largeYellow());
        form.resize(640, 480);
        QTRY_COMPARE(stored().geometry, form.saveGeometry());
        form.addDockWidget(Qt::LeftDockWidgetArea, form.overviewDock());
        QTRY_COMPARE(stored().docks, form.saveState());
        trigger(form, "HexGrid1");
        QTRY_VERIFY(!stored().hex_grid);

        // A second editor started now, while the first has not ended (as after a kill),
        // finds all of it.
        AppFixture other;
        other.settings = app.settings;
        other.add_tileset = false;
        MainWindow& next = other.start();
        QVERIFY(!other.doc().look().hex_grid);
        QVERIFY(other.doc().look().hex_numbering);
        QCOMPARE(other.doc().look().font, largeYellow());
        QCOMPARE(next.mapView().zoomPercent(), 50);
        QVERIFY(!next.overviewDock()->isHidden());
        QCOMPARE(next.dockWidgetArea(next.overviewDock()), Qt::LeftDockWidgetArea);
        QCOMPARE(next.size(), form.size());
        QCOMPARE(other.doc().tilesetFolder(), app.tileset);
    }

    // The write that follows the start holds what was restored, the zoom (restored last)
    // included, never the defaults the window passes through on its way there.
    void startUpDoesNotOverwrite() {
        AppFixture app;
        const QString file = app.path(QStringLiteral("settings.ini"));
        {
            QSettings settings(file, QSettings::IniFormat);
            WindowSettings w;
            w.zoom_percent = 33;
            w.hex_grid = true;
            w.tileset_folder = app.tileset;
            w.write(settings);
        }
        app.settings = [file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); };
        app.add_tileset = false;
        MainWindow& form = app.start();
        QCOMPARE(form.mapView().zoomPercent(), 33);
        QTest::qWait(2 * SettingsKeeper::kDelayMs);
        const WindowSettings kept = WindowSettings::read(QSettings(file, QSettings::IniFormat));
        QCOMPARE(kept.zoom_percent, 33);
        QVERIFY(kept.hex_grid);
        QCOMPARE(kept.tileset_folder, app.tileset);
    }

    void defaultsAreNotPinned() {
        // A map font left at the default is not written, so a later default applies.
        AppFixture app;
        const QString file = app.path(QStringLiteral("settings.ini"));
        app.settings = [file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); };
        app.start();
        app.form.reset();
        const WindowSettings kept = WindowSettings::read(QSettings(file, QSettings::IniFormat));
        QVERIFY(!kept.map_font);
        QVERIFY(!kept.hex_numbering);
        QVERIFY(!kept.geometry.isEmpty());
    }

    void aVanishedTilesetFolderIsNotUsed() {
        AppFixture app;
        const QString file = app.path(QStringLiteral("settings.ini"));
        {
            QSettings settings(file, QSettings::IniFormat);
            WindowSettings w;
            w.tileset_folder = app.path(QStringLiteral("gone/"));
            w.write(settings);
        }
        app.settings = [file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); };
        app.add_tileset = false;
        app.start();
        QVERIFY(!app.doc().tilesetFolder().contains(QStringLiteral("gone")));
        // The bundled folder was tried instead; it failed to load, so nothing is kept.
        app.form.reset();
        QCOMPARE(WindowSettings::read(QSettings(file, QSettings::IniFormat)).tileset_folder,
                 QString());
    }
};

QTEST_MAIN(TestWindowSettings)
#include "test_windowsettings.moc"
