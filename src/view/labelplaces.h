// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/tilesetrecords.h"

#include <QPoint>
#include <QSize>

#include <algorithm>

namespace qor {

/// Where the level tag and the hex number go inside the 59 by 51 hex picture: the
/// top-left of the text box of each, and of its black shadow two pixels lower right.
inline constexpr QPoint kLevelTagShadow{28, 37};
inline constexpr QPoint kLevelTagText{26, 35};
inline constexpr QPoint kHexNumberShadow{21, 3};
inline constexpr QPoint kHexNumberText{19, 1};

/// The room a label and its shadow share: from the lower right of the two points to
/// the picture's edge, so a label too large for its hex shrinks, shadow and all,
/// instead of losing letters.
inline QSize label_room(QPoint shadow, QPoint at) {
    return {kHexPictureWidth - std::max(shadow.x(), at.x()),
            kHexPictureHeight - std::max(shadow.y(), at.y())};
}

} // namespace qor
