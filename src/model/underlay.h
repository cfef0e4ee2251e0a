// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"

#include <QPointF>
#include <QString>
#include <QTransform>

#include <array>
#include <vector>

namespace qor {

/// The steps of the underlay's opacity: how opaque the map is drawn over the image, in
/// percent.
inline constexpr std::array<int, 4> kUnderlayOpacities = {100, 75, 50, 25};
/// The opacity a newly opened underlay starts with.
inline constexpr int kDefaultUnderlayOpacity = 50;

/// A reference point of the alignment: a place on the image (image pixels, where pixel
/// (x, y) covers x to x + 1 and y to y + 1) that is the centre of `hex`.
struct UnderlayPoint {
    QPointF image;
    HexCoord hex;
    friend bool operator==(const UnderlayPoint&, const UnderlayPoint&) = default;
};

/// A picture shown under the map to trace it (a scanned board), and how it lies under
/// the map. It belongs to the view of one map: never part of the map file, an export or
/// a print; it is kept beside the map in a file of its own (underlayfile.h).
struct Underlay {
    QString image_path;                        ///< absolute; empty: no underlay
    QTransform transform;                      ///< image pixels -> map pixels
    int map_opacity = kDefaultUnderlayOpacity; ///< one of kUnderlayOpacities
    bool shown = true;
    std::vector<UnderlayPoint> points; ///< the points the transform was fitted to

    bool empty() const { return image_path.isEmpty(); }
    friend bool operator==(const Underlay&, const Underlay&) = default;
};

} // namespace qor
