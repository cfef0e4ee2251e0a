// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"

#include <QPointF>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <optional>

namespace qor {

/// How the lines of a text stand against its anchor: the anchor is on the left end of
/// every line, in the middle, or on the right end.
enum class TextAlign : std::uint8_t { Left, Centre, Right };

/// Sizes a text's letters may have, in map pixels (the height of the font).
inline constexpr int kMinTextSize = 4;
inline constexpr int kMaxTextSize = 400;
/// The longest words of one text, in UTF-16 code units.
inline constexpr int kMaxTextLength = 65536;
/// The most texts one map holds; a file with more has the rest left out.
inline constexpr int kMaxTexts = 100000;
/// The longest font family name kept.
inline constexpr int kMaxFamilyLength = 256;
/// Text positions are kept on a grid of 1/64 map pixel: every shift by whole pixels, every
/// turn about a hex's centre and every scale up to 4 is then exact.
inline constexpr double kTextPositionStep = 1.0 / 64;

/// How a text looks: everything but its words, its place and its angle. The last style
/// used is the one a new text starts with.
struct TextStyle {
    QString family = QStringLiteral("DejaVu Sans");
    int size = 16; ///< letter height in map pixels (the font's pixel size)
    bool bold = false;
    bool italic = false;
    QRgb colour = 0xff000000;
    /// A soft outline around the letters in halo_colour, so that the words read on any
    /// ground; on by default.
    bool halo = true;
    QRgb halo_colour = 0xffffffff;
    TextAlign align = TextAlign::Centre;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// Words placed freely on the map: a place name, a hill number, a note, a title. The
/// anchor is a point of the map picture (map pixels), so the words stay over the same
/// hexes at every zoom and in every picture and print of the map; they are drawn at the
/// anchor turned by `angle` about it: horizontally the anchor is where the style's
/// alignment puts it, vertically in the middle of all the lines.
struct MapText {
    QString words;      ///< one or more lines, split at '\n'
    QPointF position;   ///< the anchor, in map pixels, on the 1/64 pixel grid
    double angle = 0.0; ///< degrees counter-clockwise, in (-180, 180]
    TextStyle style;

    friend bool operator==(const MapText& a, const MapText& b) {
        return a.words == b.words && a.position.x() == b.position.x() &&
               a.position.y() == b.position.y() && a.angle == b.angle && a.style == b.style;
    }
};

/// `p` on the 1/64 pixel grid (the nearest point of it).
QPointF snap_text_position(QPointF p);

/// `degrees` turned into (-180, 180]; 0 for either zero.
double normal_angle(double degrees);

/// The hex a point of the map picture lies over: among the hexes of a map_width by
/// map_height map whose picture rectangle holds it, the one with the nearest centre (the
/// one drawn later on a tie). Nothing outside every picture rectangle. This depends on
/// the grid alone, so it is the same for every tileset, and a turn of the map about a
/// hex's centre keeps a point over the turned hex.
std::optional<HexCoord> hex_under_point(QPointF p, int map_width, int map_height);

/// Whether `p` lies in the picture of a map_width by map_height map (export_size()).
bool point_on_map_picture(QPointF p, int map_width, int map_height);

} // namespace qor
