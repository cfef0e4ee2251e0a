// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

// Layer pictures and masks brought to another scale: enlarged from the normal pictures,
// or reduced from high-resolution ones drawn at kHiresFactor times the size.
namespace qor {

/// High-resolution pictures are this many times the width and height of the normal ones.
inline constexpr int kHiresFactor = 4;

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

/// `picture` with the pixels just outside its shape (where `mask` is white) given the
/// average colour of their neighbours inside it, two pixels deep. Smoothing then blends
/// the shape's edge with its own colours instead of with the black around it, which
/// would leave a dark rim; clear_outside() blackens those pixels again afterwards.
QImage bled(const QImage& picture, const QImage& mask);

/// Makes `picture` black wherever `mask` is white, as every layer picture must be: a
/// smoothed edge would otherwise tint the map around the shape.
void clear_outside(QImage& picture, const QImage& mask);

} // namespace qor
