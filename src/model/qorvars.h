// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexcell.h"
#include "model/hexmap.h"
#include "tileset/tileset.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

namespace qor {

/// The design size of the map picture; the scroll maxima are defined against it.
inline constexpr int kDesignViewWidth = 353;
inline constexpr int kDesignViewHeight = 353;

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
};

/// All editor state: the map, the tileset, the current tool, the options and the view.
/// One instance lives as long as the editor and is passed by reference to every
/// operation; nothing here is a true global.
struct QORvars {
    // The map.
    HexMap hexmap;
    std::uint8_t map_width() const { return hexmap.map_width(); }
    std::uint8_t map_height() const { return hexmap.map_height(); }

    // The tileset (lists, counts and fixed pictures).
    Tileset tiles;

    // The current tool (1 is Raise Ground) and the set it applies.
    std::uint8_t tool_mode = 1;
    std::uint8_t tool_index = 0;

    // A road or river stroke: clicks since Roads or Rivers was chosen, and the last hex.
    std::uint8_t road_step = 0;
    std::uint8_t last_road_column = 0;
    std::uint8_t last_road_row = 0;

    /// Working copies of one hex's neighbours by side; [0] repeats side 6, [7] side 1.
    std::array<hexcell, 8> neighbour_cells{};

    // Map options and view settings; none of them is saved with the map.
    bool hex_numbering = false;
    bool hex_grid = false; ///< outlines of the hexes drawn over the map picture
    bool underwater_features = false;
    bool underwater_roads = false;
    std::int32_t water_level = 0; ///< -50..50, in the units of level - 100
    MapFont map_font;

    // Files.
    QString tileset_folder; ///< path prefix of the tileset, ending in a separator
    QString map_file_name;  ///< where Save writes; empty: Save asks for a name
    bool map_saved = true;  ///< the map has no unsaved change
    /// A file the map was read from with changes (see MapLoadWarnings); a save over it
    /// asks first. Empty when there is none.
    QString changed_original;
    bool menus_built = false;
    std::int32_t menu_item_number = 0; ///< running number of tile menu item names

    // The view: the map picture, its size and the scroll positions (map pixel shown at
    // the picture's top-left corner).
    QImage map_image;  ///< the map picture's surface, view_width by view_height, RGB32
    QImage map_buffer; ///< off-screen picture; holds an image only during one redraw
    std::int32_t view_width = kDesignViewWidth;
    std::int32_t view_height = kDesignViewHeight;
    std::int32_t h_position = 0;
    std::int32_t v_position = 0;
    std::int32_t last_client_width = 0;
    std::int32_t last_client_height = 0;
};

} // namespace qor
