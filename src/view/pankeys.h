// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>

#include <optional>

namespace qor {

/// Where a panning key takes the view's scroll position `at` (map pixels): the arrow
/// keys one hex (44 pixels sideways, 51 up and down), Page Up and Page Down
/// `page_height`, Home the map's top-left corner and End `last`, the largest scroll
/// position (its bottom-right corner). Nothing for any other key. The result is not
/// clamped; the scroll ranges do that.
std::optional<QPoint> pan_key_target(int key, QPoint at, int page_height, QPoint last);

} // namespace qor
