// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

namespace qor {

/// The largest image an underlay may be: per side and in all (a board of 22 by 34 inches
/// scanned at 300 dots per inch is 6600 by 10200). Larger headers are refused before any
/// pixel memory is allocated.
inline constexpr int kMaxUnderlaySide = 16384;
inline constexpr qint64 kMaxUnderlayPixels = 64LL * 1024 * 1024;

/// An underlay image read, or why not.
struct UnderlayImage {
    QImage image; ///< RGB32, or ARGB32 premultiplied when the file has transparency
    QString error;
    bool ok() const { return error.isEmpty(); }
};

/// Reads the image at `path` in any format Qt reads (PNG, JPEG, BMP, TIFF where the
/// plugin is installed, ...). The size is read from the header first and refused above
/// the limits; a Windows bitmap is read with the tileset's checks, so that one cut short
/// is refused rather than shown with garbage rows. Messages name the file and the reason.
UnderlayImage read_underlay_image(const QString& path);

} // namespace qor
