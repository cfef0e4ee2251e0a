// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>

namespace art {

/// `picture` (RGB32) reduced to `size`: each new pixel the mean of the part of the
/// picture it stands for, partly covered pixels counting by the share they cover. Sums
/// and the final rounding are integer arithmetic, so the result is the same on every
/// machine (QImage::scaled takes processor-specific paths).
QImage area_average(const QImage& picture, QSize size);

} // namespace art
