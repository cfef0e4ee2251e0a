// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/areareduce.h"
#include "view/mapscene.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <algorithm>

namespace qor {

/// Each `factor` by `factor` block of `picture` as one pixel, the mean of the block's
/// pixels; blocks cut by the right or bottom edge take the mean of what they hold:
/// reduce_area() at 1 / factor.
inline QImage reduce_area_averaged(const QImage& picture, int factor) {
    return reduce_area(picture, 1, std::max(factor, 1), EdgeCells::Averaged);
}

/// The whole map reduced to a small picture, for an overview. It is composed band by
/// band, so that a large map is built up a piece at a time between other work, and after
/// an edit only the pixels that show the changed area are composed again: no whole map
/// picture is ever made. The picture shows the map as the view composes it, each pixel
/// the mean of its block (reduce_area_averaged()), so thin lines fade instead of
/// flickering in and out.
class MapOverview {
public:
    /// Starts over for the map of `s`: a white picture whose longer side is at most
    /// `longest` pixels, every band still to be composed.
    void reset(const MapScene& s, int longest = 320);
    /// Composes the next band of about `pixels` map pixels; false when none was left.
    bool compose_next_band(const MapScene& s, qsizetype pixels = 1 << 21);
    /// True when every band has been composed since the last reset.
    bool complete() const { return next_row_ >= map_size_.height(); }
    /// Composes again the overview pixels that show `area` (map pixels).
    void update_area(const MapScene& s, const QRect& area);

    /// The reduced picture: one pixel for each factor() by factor() block of the map.
    const QImage& picture() const { return picture_; }
    /// Map pixels along each side of one overview pixel.
    int factor() const { return factor_; }
    /// The size of the whole map picture, in map pixels.
    QSize map_size() const { return map_size_; }

private:
    QImage picture_;
    QSize map_size_;
    int factor_ = 1;
    int next_row_ = 0;
};

} // namespace qor
