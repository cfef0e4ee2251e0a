// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>

#include <cstdint>

namespace qor {

/// The font in which level tags and hex numbers are written on the map.
struct MapFont {
    QFont font = defaultFont();
    QColor color = Qt::white;

    /// DejaVu Sans, 11 pixels high: every Debian desktop has it, and its open digits
    /// ("1" with a foot, "3" against "8") stay apart when drawn without antialiasing over
    /// their 2-pixel shadow, on light grounds and dark. A hex number of five digits and a
    /// level tag of -50 fit their places in the hex picture.
    static QFont defaultFont() {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(11);
        f.setStyleHint(QFont::SansSerif);
        return f;
    }
    friend bool operator==(const MapFont&, const MapFont&) = default;
};

/// How a map is drawn, apart from what it holds: none of it is saved with the map. Each
/// picture of the map takes a look of its own by value (a print draws its labels as text
/// and its grid as lines, so its pictures go without them).
struct MapLook {
    /// Hexes below this level (in the units of level - 100, -50..50) are drawn as water.
    std::int32_t water_level = 0;
    bool underwater_features = false; ///< features still drawn on hexes under water
    bool underwater_roads = false;    ///< roads and rivers still drawn under water
    bool hex_numbering = false;       ///< every hex shows its column and row
    bool hex_grid = false;            ///< outlines of the hexes drawn over the picture
    /// Level tags and hex numbers written into the picture at all.
    bool labels = true;
    /// Below 100 %, labels written over the reduced picture at a size read on screen,
    /// where they fit, instead of reduced with the hexes into a smudge: the view's own
    /// pictures. An export, a print or the overview reduces them with the rest.
    bool labels_at_screen_size = false;
    MapFont font;

    friend bool operator==(const MapLook&, const MapLook&) = default;
};

} // namespace qor
