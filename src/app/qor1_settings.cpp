// SPDX-License-Identifier: MIT
// What the window remembers between runs: its place and size, the view options and the
// last tileset folder, in the application's settings.
#include "app/qor1.h"

#include "app/overviewdock.h"
#include "app/windowsettings.h"
#include "model/hexgeometry.h"

#include <QAction>
#include <QDir>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>

namespace qor {

namespace {

/// The client area around the map picture at the design size: tool panels, tool bar
/// and scroll bars take what the map picture does not.
constexpr QSize kDesignClient(458, 402);
constexpr QSize kDesignView(kDesignViewWidth, kDesignViewHeight);
/// The standard map, which the first window shows whole where the screen allows.
constexpr int kStandardColumns = 15;
constexpr int kStandardRows = 17;

} // namespace

QString TForm1::rememberedTilesetFolder() const {
    if (!settings_)
        return {};
    const QString folder = WindowSettings::read(*settings_).tileset_folder;
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

void TForm1::restoreWindowPlace() {
    if (!settings_)
        return;
    const WindowSettings remembered = WindowSettings::read(*settings_);
    if (!remembered.geometry.isEmpty() && restoreGeometry(remembered.geometry))
        return;
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QSize client =
        export_size(kStandardColumns, kStandardRows) + (kDesignClient - kDesignView);
    const QRect frame = first_window_frame(client + QSize(0, menuBar()->sizeHint().height()),
                                           screen->availableGeometry());
    resize(frame.size());
    move(frame.topLeft());
}

void TForm1::restoreViewOptions() {
    if (!settings_)
        return;
    const WindowSettings remembered = WindowSettings::read(*settings_);
    s_.hex_numbering = remembered.hex_numbering;
    action("HexNumbering1")->setChecked(s_.hex_numbering);
    if (remembered.map_font)
        s_.map_font = *remembered.map_font;
    s_.hex_grid = remembered.hex_grid;
    action("HexGrid1")->setChecked(s_.hex_grid);
    if (!remembered.docks.isEmpty())
        restoreState(remembered.docks);
    overview_->setOpen(remembered.overview);
}

void TForm1::restoreZoom() {
    if (settings_)
        setZoom(WindowSettings::read(*settings_).zoom_percent);
}

void TForm1::rememberSettings() {
    if (!settings_)
        return;
    WindowSettings w;
    w.geometry = saveGeometry();
    w.hex_numbering = s_.hex_numbering;
    const MapFont standard;
    if (s_.map_font.font != standard.font || s_.map_font.color != standard.color)
        w.map_font = s_.map_font;
    w.tileset_folder = loaded_tileset_folder_;
    w.hex_grid = s_.hex_grid;
    w.overview = overview_->isOpen();
    w.docks = saveState();
    w.zoom_percent = zoomPercent();
    w.write(*settings_);
}

} // namespace qor
