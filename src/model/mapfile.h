// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexmap.h"
#include "model/maploadwarnings.h"
#include "tileset/tileset.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace qor {

/// The first line of every map file.
inline constexpr char kMapMagic[] = "QOR_3";
/// Lines per hex in a map file.
inline constexpr int kMapLinesPerHex = 74;
/// Files larger than this are refused before reading: ten times the largest map.
inline constexpr qint64 kMaxMapFileBytes = 256LL * 1024 * 1024;

/// How many sets of each kind are loaded; the reader repairs indices against them.
struct MapSetCounts {
    int ground_count = 0;
    int feature_count = 0;
    int zone_count = 0;
    int road_count = 0;
    int hexside_count = 0;

    static MapSetCounts of(const Tileset& t) {
        return {t.ground_count(), t.feature_count(), t.zone_count(), t.road_count(),
                t.hexside_count()};
    }
};

/// What a map file holds: the map (its grid, hexsides and kept sections) and the
/// tileset folder line.
struct MapFile {
    HexMap map;
    QString tileset_folder;
};

/// The outcome of reading a map file: the map, or why there is none.
struct MapReadResult {
    enum class Status { Ok, NotAMap, Failed };
    Status status = Status::Failed;
    MapFile file;             ///< valid only when status is Ok
    QString error;            ///< a message naming the file, and the line where there is one
    MapLoadWarnings warnings; ///< how the map read differs from the file (status Ok)

    bool ok() const { return status == Status::Ok; }
};

/// Parses the bytes of a map file. The first line must be exactly "QOR_3". Sizes are
/// taken modulo 256, grounds and features not loaded are repaired (ground 0, no
/// feature), zone and road flags are kept only for loaded sets, and a file that ends
/// early reads 0 and false; each of these is counted in the result's warnings. After the
/// last hex block come the sections (read_map_sections()). `file_name` is used in
/// messages only.
MapReadResult parse_map(QByteArrayView data, const MapSetCounts& counts, const QString& file_name);

/// Reads and parses a map file, refusing folders and files over kMaxMapFileBytes.
MapReadResult read_map_file(const QString& path, const MapSetCounts& counts);

/// The map file text: CRLF line ends, "QOR_3", width, height, the folder line, then 74
/// lines per hex, column by column and row by row, then the sections
/// (map_sections_text()), none for a map without hexsides or kept sections. Every field
/// is written as held.
QByteArray serialize_map(const HexMap& map, const QString& tileset_folder);

/// Writes the map file atomically: the old file is replaced only by a complete new
/// one. Returns an error message naming the path, or nothing on success.
std::optional<QString> write_map_file(const QString& path, const HexMap& map,
                                      const QString& tileset_folder);

} // namespace qor
