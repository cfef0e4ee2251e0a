// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPoint>

namespace qor {

/// Draws one 59 by 51 layer into `target` (RGB32) with its top-left at `at` (target
/// pixels): target = (target AND mask) OR picture, clipped to the target. Pixels outside
/// the mask's black area are left as they are. Null pictures or masks draw nothing.
void Paint_Hex(QImage& target, const QImage& picture, const QImage& mask, QPoint at);

} // namespace qor
