// SPDX-License-Identifier: MIT
#include "view/scrollrange.h"

#include <algorithm>

namespace qor {

ScrollRange scroll_maxima(int map_width, int map_height, int view_width, int view_height) {
    // At the design size the view shows 300 map pixels beyond the scroll position plus
    // the 53 pixels of margin the formulas leave; keep that margin for any view size.
    const int h_span = view_width - (kDesignViewWidth - 300);
    const int v_span = view_height - (kDesignViewHeight - 300);
    return {std::max(0, map_width * 44 - h_span), std::max(0, map_height * 51 + 20 - v_span)};
}

QPoint centring_inset(QSize shown, QSize view) {
    return {std::max(0, (view.width() - shown.width()) / 2),
            std::max(0, (view.height() - shown.height()) / 2)};
}

} // namespace qor
