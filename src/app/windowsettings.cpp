// SPDX-License-Identifier: MIT
#include "app/windowsettings.h"

#include "view/zoomlevels.h"

#include <QSettings>

namespace qor {

namespace {

// Carries the window's remembered state between a plain struct and QSettings, and places the
// window on its first start. Reading and writing share these keys, so a changed key loses what was
// saved under the old one. Reading checks the font and the zoom before taking them, while writing
// stores the fields as they are and then syncs.
const QString kGeometry = QStringLiteral("window/geometry");
const QString kHexNumbering = QStringLiteral("view/hexNumbering");
const QString kFont = QStringLiteral("view/mapFont");
const QString kFontColour = QStringLiteral("view/mapFontColour");
const QString kZoom = QStringLiteral("view/zoom");
const QString kTilesetFolder = QStringLiteral("tileset/lastFolder");
const QString kHexGrid = QStringLiteral("view/hexGrid");
const QString kOverview = QStringLiteral("view/overview");
const QString kDocks = QStringLiteral("window/docks");

} // namespace

WindowSettings WindowSettings::read(const QSettings& settings) {
    WindowSettings w;
    w.geometry = settings.value(kGeometry).toByteArray();
    w.hex_numbering = settings.value(kHexNumbering, false).toBool();
    const QString font_text = settings.value(kFont).toString();
    const QColor colour(settings.value(kFontColour).toString());
    // Font and colour count only as a pair: if either is missing or unreadable, map_font stays
    // empty.
    if (QFont font; !font_text.isEmpty() && colour.isValid() && font.fromString(font_text))
        w.map_font = MapFont{font, colour};
    w.tileset_folder = settings.value(kTilesetFolder).toString();
    w.hex_grid = settings.value(kHexGrid, false).toBool();
    w.overview = settings.value(kOverview, false).toBool();
    w.docks = settings.value(kDocks).toByteArray();
    // Only a zoom step is taken; anything else is the actual size.
    bool ok = false;
    const int zoom = settings.value(kZoom, 100).toInt(&ok);
    // A number is kept only when it equals the percent of the step zoom_level() gives for it; text
    // that is no number clears ok.
    w.zoom_percent = ok && zoom_level(zoom).percent == zoom ? zoom : 100;
    return w;
}

void WindowSettings::write(QSettings& settings) const {
    settings.setValue(kGeometry, geometry);
    settings.setValue(kHexNumbering, hex_numbering);
    if (map_font) {
        settings.setValue(kFont, map_font->font.toString());
        settings.setValue(kFontColour, map_font->color.name());
    } else {
        // Without the removal, a font saved by an earlier run would come back after a return to
        // the default.
        settings.remove(kFont);
        settings.remove(kFontColour);
    }
    settings.setValue(kTilesetFolder, tileset_folder);
    settings.setValue(kHexGrid, hex_grid);
    settings.setValue(kOverview, overview);
    settings.setValue(kDocks, docks);
    settings.setValue(kZoom, zoom_percent);
    settings.sync();
}

QRect first_window_frame(QSize wanted, const QRect& available) {
    // Leave a little of the screen free around the window, as desktops place them.
    const QSize room = available.size() * 0.95;
    // Each side is limited on its own: 1000 by 800 available leaves room for 950 by 760, so a
    // wanted 1200 by 600 becomes 950 by 600.
    QRect frame(QPoint(0, 0), wanted.boundedTo(room));
    frame.moveCenter(available.center());
    return frame;
}

} // namespace qor
