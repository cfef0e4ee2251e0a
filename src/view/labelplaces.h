// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>

namespace qor {

/// Where the level tag and the hex number go inside the 59 by 51 hex picture: the
/// top-left of the text box of each, and of its black shadow two pixels lower right.
inline constexpr QPoint kLevelTagShadow{28, 37};
inline constexpr QPoint kLevelTagText{26, 35};
inline constexpr QPoint kHexNumberShadow{21, 3};
inline constexpr QPoint kHexNumberText{19, 1};

} // namespace qor
