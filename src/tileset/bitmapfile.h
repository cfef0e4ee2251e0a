// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace qor {

/// Largest picture a tileset may hold: per side and in all. Larger headers are refused
/// before any pixel memory is allocated.
inline constexpr int kMaxBitmapSide = 16384;
inline constexpr qint64 kMaxBitmapPixels = 64LL * 1024 * 1024;

/// Reads the Windows bitmap file at `path` into `image` as QImage::Format_RGB32.
///
/// Only Windows bitmaps are accepted, whatever the content sniffing of the image
/// library would take (a PNG named ".bmp" is refused). The header is checked before the
/// picture is decoded: a size of zero or above the limits above, a pixel data offset
/// outside the file, or a file too short for the rows its header promises (the image
/// library would load such a file as success, with garbage rows) is refused. Pixels
/// that run-length data skips or never reaches show palette entry 0.
///
/// Returns nothing on success. Otherwise `image` is left as it was and the message is
/// "Cannot open file <path>" for a file that is missing or cannot be read, and
/// "Bitmap image is not valid" followed by a second line with the path and the reason
/// for anything else.
std::optional<QString> load_bitmap(const QString& path, QImage& image);

} // namespace qor
