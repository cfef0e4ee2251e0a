// SPDX-License-Identifier: MIT
#include "view/pankeys.h"

#include "model/hexgeometry.h"

#include <Qt>

namespace qor {

// Turns a key into an absolute scroll position, stepping from `at` or jumping to a corner.
std::optional<QPoint> pan_key_target(int key, QPoint at, int page_height, QPoint last) {
    switch (key) {
    case Qt::Key_Left:
        return at - QPoint(kColumnPitch, 0);
    case Qt::Key_Right:
        return at + QPoint(kColumnPitch, 0);
    case Qt::Key_Up:
        return at - QPoint(0, kRowPitch);
    case Qt::Key_Down:
        return at + QPoint(0, kRowPitch);
    case Qt::Key_PageUp:
        // Can go negative: y 100 with a page of 600 gives -500.
        return at - QPoint(0, page_height);
    case Qt::Key_PageDown:
        return at + QPoint(0, page_height);
    case Qt::Key_Home:
        return QPoint(0, 0);
    case Qt::Key_End:
        return last;
    // Kept distinct from Home, whose (0, 0) is a real target.
    default:
        return std::nullopt;
    }
}

} // namespace qor
