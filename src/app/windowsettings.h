// SPDX-License-Identifier: MIT
#pragma once

#include "model/maplook.h"

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QSettings;

namespace qor {

/// What the window remembers between runs: its place and size, the view options and
/// the last tileset folder. Nothing of the map is kept here, and the map file format
/// does not change.
struct WindowSettings {
    QByteArray geometry; ///< QWidget::saveGeometry(); empty on the first start
    bool hex_numbering = false;
    std::optional<MapFont> map_font; ///< empty: the default font
    QString tileset_folder;          ///< the last tileset folder loaded; empty: none
    bool hex_grid = false;           ///< View > Hex Grid
    bool overview = false;           ///< the overview panel is shown
    QByteArray docks;       ///< QMainWindow::saveState(): where the panels sit; empty: defaults
    int zoom_percent = 100; ///< the view's zoom, a zoom step

    /// Reads what `settings` holds; missing or unreadable values read as defaults.
    static WindowSettings read(const QSettings& settings);
    /// Writes every field into `settings` (and syncs it).
    void write(QSettings& settings) const;

    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

/// The window's frame on its first start: large enough for `wanted` (the frame that
/// shows a standard map at full size) where the screen's `available` area allows, and
/// centred in it.
QRect first_window_frame(QSize wanted, const QRect& available);

} // namespace qor
