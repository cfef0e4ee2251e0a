// SPDX-License-Identifier: MIT
#pragma once

#include "model/qorvars.h"

#include <QPoint>

namespace qor {

/// The view scrolled: `s.map_image` shows the map from `old_origin` (map pixels) and is
/// brought to the state's scroll position. What stays in view is moved and only the
/// strips that came into view are composed, so the picture equals a full redraw's; a
/// jump by a whole view or more, or a picture of another size, is a full redraw.
void Scroll_map(QORvars& s, QPoint old_origin);

} // namespace qor
