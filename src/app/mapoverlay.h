// SPDX-License-Identifier: MIT
#pragma once

class QPainter;

namespace qor {

/// Something the map view draws over the map, after the selection and before the
/// current tool's overlay, in view pixels: never part of any picture of the map.
class MapOverlay {
public:
    virtual ~MapOverlay() = default;
    virtual void paintOverlay(QPainter& painter) const = 0;
};

} // namespace qor
