// SPDX-License-Identifier: MIT
#pragma once

#include "model/underlay.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace qor {

/// Side files larger than this are refused unread.
inline constexpr qint64 kMaxUnderlayFileBytes = 1024 * 1024;
/// At most this many reference points are read.
inline constexpr int kMaxUnderlayPoints = 1000;

/// The underlay file of the map at `map_path`: the same name with ".underlay" added
/// ("board.qor.underlay").
QString underlay_file_for(const QString& map_path);

/// The outcome of reading an underlay file: the underlay, or why there is none.
struct UnderlayReadResult {
    std::optional<Underlay> underlay;
    QString error; ///< names the file and what is wrong in it
};

/// Parses the JSON text of an underlay file (see serialize_underlay()); a relative image
/// path is taken relative to `folder`, the folder of the file. `file_name` is used in
/// messages only. Keys it does not know are ignored.
UnderlayReadResult parse_underlay(QByteArrayView data, const QString& folder,
                                  const QString& file_name);

/// The text of an underlay file: one JSON object,
///
///     {
///         "format": "qor-underlay",
///         "version": 1,
///         "image": "scans/board.png",
///         "transform": [a, b, c, d, e, f],
///         "opacity": 50,
///         "shown": true,
///         "points": [{"column": 3, "row": 4, "x": 412.5, "y": 377.25}, ...]
///     }
///
/// "image" is relative to `folder` (the folder of the file and of its map).
/// "transform" takes image pixels to map pixels: map x = a x + b y + c, map y = d x + e y
/// + f, where pixel (x, y) covers x to x + 1 and y to y + 1 in both. "opacity" is how
/// opaque the map is drawn over the image: 100, 75, 50 or 25. "points" are the
/// alignment's reference points: the place on the image (same units) that is the centre
/// of hex column, row.
QByteArray serialize_underlay(const Underlay& underlay, const QString& folder);

/// Reads the underlay file at `path`, refusing folders and files over
/// kMaxUnderlayFileBytes.
UnderlayReadResult read_underlay_file(const QString& path);

/// Writes the underlay file at `path` atomically; an error message naming the path, or
/// nothing.
std::optional<QString> write_underlay_file(const QString& path, const Underlay& underlay);

} // namespace qor
