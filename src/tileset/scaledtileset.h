// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/hiresfiles.h"
#include "tileset/resample.h"
#include "tileset/tileset.h"

#include <QImage>
#include <QString>

#include <memory>

namespace qor {

/// The largest scale a tileset's pictures are made at.
inline constexpr int kMaxPictureScale = 4;

/// A copy of `tiles` whose layer pictures (the ground mask and every set's pictures and
/// masks, cut pieces included) are `scale` times the size (2..4). Each comes from the
/// tileset's high-resolution picture of the same file where there is a usable one,
/// otherwise from an enlargement of the normal one (smooth for pictures, blocks for
/// masks); a picture is left black wherever its mask lets the map through. The high-
/// resolution files are read only here, on the first call for a tileset; the result is
/// kept in the tileset (see ScaledPictureCache) and handed out again while the scale
/// stays the same. A loaded tileset's pictures are never changed in place; a copy starts
/// with no scaled pictures, so a copy may be changed.
/// Icons and tool bar pictures are not scaled. Safe to call from several threads.
std::shared_ptr<const Tileset> scaled_tileset(const Tileset& tiles, int scale);

/// The warning line of the high-resolution pictures of `tiles`, read by the last
/// scaled_tileset() call: how many were refused (missing, unreadable or not exactly
/// kHiresFactor times the size of the normal picture). Empty when none was refused or
/// the tileset has no high-resolution folder.
QString hires_warning(const Tileset& tiles);

} // namespace qor
