// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QSize>

namespace qor {

/// The design size of the map view; the scroll maxima are defined against it.
inline constexpr int kDesignViewWidth = 353;
inline constexpr int kDesignViewHeight = 353;

/// Largest scroll positions of the map view, in map pixels.
struct ScrollRange {
    int h_max = 0;
    int v_max = 0;
    friend bool operator==(const ScrollRange&, const ScrollRange&) = default;
};

/// Scroll maxima for a map of the given size shown in a view of the given size (map
/// pixels): the view can reach the map's right and bottom margins and no further. For
/// the design view of 353 by 353 they are width * 44 - 300 and height * 51 + 20 - 300; a
/// maximum that would not be positive is 0.
ScrollRange scroll_maxima(int map_width, int map_height, int view_width = kDesignViewWidth,
                          int view_height = kDesignViewHeight);

/// Where a picture of `shown` pixels starts in a view of `view` pixels to stand in its
/// middle: half the room left over on each axis, 0 where there is none.
QPoint centring_inset(QSize shown, QSize view);

} // namespace qor
