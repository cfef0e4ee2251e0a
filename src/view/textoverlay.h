// SPDX-License-Identifier: MIT
#pragma once

#include "model/textlayout.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <optional>
#include <vector>

class QPainter;

namespace qor {

/// A map's texts as a view shows them: painted over the view's picture each time the
/// view is painted, at the size they have on screen, so they are sharp at every zoom and
/// never part of the pictures the view keeps. Only the texts that meet the part of the
/// map in view are painted.
///
/// Each text is measured once, and painted once at the view's scale into a picture of
/// its own that is kept while the text, the scale and the text's place within a pixel
/// stay the same: a paint of the view then lays the kept pictures over it. A text
/// whose picture would be very large (a long text at 400 %) is painted straight onto the
/// view instead. Kept pictures the last paint did not use go when they hold more than
/// kKeptBytes.
class TextOverlay {
public:
    /// Paints those of `texts` that meet `visible` (map pixels) with `painter`, whose
    /// map pixels go to the view through `map_to_view` (a scale and a shift).
    void paint(QPainter& painter, const std::vector<MapText>& texts, const QTransform& map_to_view,
               const QRectF& visible);
    /// The text left out while its words are edited in place; nothing: none.
    void setHidden(std::optional<int> index) { hidden_ = index; }

    /// Bytes of kept pictures beyond which the unused ones go.
    static constexpr qsizetype kKeptBytes = qsizetype(64) << 20;
    /// Pixels beyond which a text is painted straight onto the view.
    static constexpr qsizetype kLargestPicture = qsizetype(4) << 20;

private:
    struct Picture {
        MapText text;
        double scale = 0;
        QPointF within; ///< the anchor's place within its view pixel
        QImage image;
        QPoint corner; ///< the image's top-left from the anchor's view pixel
        bool used = false;
    };

    TextLayoutCache layouts_;
    std::vector<Picture> pictures_;
    std::optional<int> hidden_;
};

} // namespace qor
