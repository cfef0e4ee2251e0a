// SPDX-License-Identifier: MIT
#pragma once

#include "model/textlayout.h"

#include <QRectF>
#include <QTransform>

#include <optional>
#include <vector>

class QPainter;

namespace qor {

/// A map's texts as a view shows them: painted over the view's picture each time the
/// view is painted, at the size they have on screen, so they are sharp at every zoom and
/// never part of the pictures the view keeps. Each text is measured once and kept while
/// it stays the same (its outline too), and only the texts that meet the part of the
/// map in view are painted.
class TextOverlay {
public:
    /// Paints those of `texts` that meet `visible` (map pixels) with `painter`, whose
    /// map pixels go to the view through `map_to_view`.
    void paint(QPainter& painter, const std::vector<MapText>& texts, const QTransform& map_to_view,
               const QRectF& visible);
    /// The text left out while its words are edited in place; nothing: none.
    void setHidden(std::optional<int> index) { hidden_ = index; }

private:
    TextLayoutCache layouts_;
    std::optional<int> hidden_;
};

} // namespace qor
