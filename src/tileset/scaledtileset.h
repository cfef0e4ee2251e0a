// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/tileset.h"

#include <QImage>
#include <QString>

#include <memory>

namespace qor {

/// High-resolution pictures are this many times the width and height of the normal ones.
inline constexpr int kHiresFactor = 4;
/// The largest scale a tileset's pictures are made at.
inline constexpr int kMaxPictureScale = 4;
/// The folder beside the information file that holds the high-resolution pictures.
inline constexpr char16_t kHiresFolder[] = u"hires/";

/// A picture `scale` times the size, smoothly enlarged.
QImage enlarge_picture(const QImage& picture, int scale);
/// A mask `scale` times the size, every pixel a scale by scale block, so that a black
/// and white mask stays black and white.
QImage enlarge_mask(const QImage& mask, int scale);
/// A picture at kHiresFactor times the size brought down to `scale` times (1..4): every
/// pixel the average of the high-resolution area it covers. Where the high-resolution
/// picture is a plain enlargement, the result is one too (scale by scale blocks).
QImage reduce_picture(const QImage& hires, int scale);
/// A mask at kHiresFactor times the size brought down to `scale` times: every pixel
/// takes the high-resolution pixel at its centre, so no new grey appears.
QImage reduce_mask(const QImage& hires, int scale);

/// A copy of `tiles` whose layer pictures (the ground mask and every set's pictures and
/// masks, cut pieces included) are `scale` times the size (2..4). Each comes from the
/// tileset's high-resolution picture of the same file where there is a usable one,
/// otherwise from an enlargement of the normal one (smooth for pictures, blocks for
/// masks); a picture is left black wherever its mask lets the map through. The high-
/// resolution files are read only here, on the first call for a tileset; the result is
/// kept and handed out again while the tileset's pictures and scale stay the same.
/// Icons and tool bar pictures are not scaled. Safe to call from several threads.
std::shared_ptr<const Tileset> scaled_tileset(const Tileset& tiles, int scale);

/// The warning line of the high-resolution pictures of `tiles`, read by the last
/// scaled_tileset() call: how many were refused (missing, unreadable or not exactly
/// kHiresFactor times the size of the normal picture). Empty when none was refused or
/// the tileset has no high-resolution folder.
QString hires_warning(const Tileset& tiles);

} // namespace qor
