// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/tilesetterrain.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace qor {

struct Tileset;

/// The terrain file's name, in the tileset folder beside "QORtiles.inf".
inline constexpr char16_t kTerrainFileName[] = u"QORterrain.inf";
/// A terrain file is a few hundred bytes; anything past this is not one.
inline constexpr qsizetype kMaxTerrainFileSize = 1024 * 1024;
/// Warnings kept from one file; the rest are counted in one last line.
inline constexpr int kMaxTerrainWarnings = 100;

/// The display names of a tileset's sets, kind by kind in list order: what the lines of
/// a terrain file name.
struct TerrainSetNames {
    QStringList grounds;
    QStringList features;
    QStringList hexsides;
    QStringList zones;
    QStringList roads;

    static TerrainSetNames of(const Tileset& tiles);
};

/// Reads the text of a terrain file ("QORterrain.inf") for sets with `names`:
///
///     # Heights in levels: a ground or feature above its hex's level,
///     # a hexside above the higher of its two hexes.
///     [FEATURE]
///     Light Woods: height = 1
///     Heavy Woods: height = 2
///     set 8: height = 1
///     [HEXSIDE]
///     Stone Wall: height = 0.5
///     Cliff: height = crest
///
/// Lines end in CR LF, LF or CR; each is read as UTF-8 when it is valid UTF-8, else as
/// Latin-1. Blank lines and lines whose first character other than a blank is "#" are
/// skipped. "[GROUND]", "[FEATURE]" and "[HEXSIDE]" (any letter case) start the lines
/// of their kind. A line names a set before its last colon: the display name exactly,
/// else without regard to letter case, else "set N" for the set at list index N; a name
/// that several sets share names them all. After the colon come properties separated by
/// commas, each "key = value": `height`, a number of levels from 0 to 100 with at most
/// two decimals, or `crest` for a hexside that stands as high as the higher hex beside
/// it. Every line that cannot be taken whole or in part (an unknown section, kind, set,
/// property or value) gets a warning with its line number, and the rest of the file
/// still counts; a set named twice takes the later line, with a warning.
TilesetTerrain read_terrain_file(const QByteArray& content, const TerrainSetNames& names);

/// The terrain of sets with `names` when the tileset has no terrain file: every entry
/// at its defaults.
TilesetTerrain default_terrain(const TerrainSetNames& names);

/// A height as the terrain file and the command line write it: a number of levels from 0
/// to 100 with at most two decimals ("0", "0.5", "1.25", "100"), in hundredths; nothing
/// for any other text.
std::optional<int> parse_height(const QString& text);

/// A height in hundredths of a level as the terrain file and messages write it: "0",
/// "0.5", "1.25", "3".
QString height_text(int hundredths);

} // namespace qor
