// SPDX-License-Identifier: MIT
#pragma once

#include "view/mapscene.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

namespace qor {

/// Called with the rows done and the rows in all while an export runs; returning false
/// cancels it (nothing is left under the target name).
using ExportProgress = std::function<bool(int done, int total)>;

/// Writes the whole map, every hex composed as on screen with both scroll positions at
/// 0, to `path`: a 24-bit Windows bitmap, or PNG when the name ends in ".png". The
/// picture is composed and written in bands, a few at a time, so memory stays small
/// for any map size.
/// The file is replaced only by a complete picture. Returns an error message naming
/// the path, or nothing on success.
/// `threads` compose bands side by side (0: one per core; 1: all on the calling thread);
/// the file is the same for any number.
std::optional<QString> Export_Map(const MapScene& s, const QString& path,
                                  const ExportProgress& progress = {}, int threads = 0);

/// What an export can do beyond the screen's picture. The defaults give the file
/// Export_Map has always written.
struct ExportOptions {
    int scale = 1; ///< 1..4: every map pixel becomes scale x scale pixels of the picture
    /// The size of a hex across its flats on paper, in millimetres: the picture then says
    /// its resolution so that other programs print it at that size. None: 96 dots per inch.
    std::optional<double> hex_size_mm;
    /// Drawn over every band of the picture once it is composed (the shading of a
    /// viewshed): the band, the map pixels it shows and the scale. Called from the
    /// composing threads, so it only reads what it shares. None: the map alone.
    std::function<void(QImage& band, const QRect& area, int scale)> overlay;
};

/// Pixels per metre of a picture at `scale` whose hexes are to print `hex_size_mm`
/// across the flats (one row pitch of map pixels), rounded to the nearest.
int export_pixels_per_metre(double hex_size_mm, int scale);

/// Export_Map with `options`: a picture `options.scale` times the size, composed from the
/// tileset's high-resolution pictures (see scaled_tileset()), and the resolution the
/// hex size gives. With `band_rows` above 0 that many rows are composed at a time
/// (rounded down to a multiple of the scale); the file is the same for every band height.
/// A bitmap larger than its header can describe (4 GB) is refused with a message.
std::optional<QString> export_map_with(const MapScene& s, const QString& path,
                                       const ExportOptions& options,
                                       const ExportProgress& progress = {}, int threads = 0,
                                       int band_rows = 0);

} // namespace qor
