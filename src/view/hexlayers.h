// SPDX-License-Identifier: MIT
#pragma once

#include "view/mapscene.h"

#include <QImage>
#include <QPoint>
#include <QString>

namespace qor {

/// Receives the layers of one hex from the bottom up, as the map picture stacks them.
class HexLayerSink {
public:
    virtual ~HexLayerSink() = default;
    /// The ground (or water) picture through the ground mask: first, at most once.
    virtual void ground(const QImage& picture, const QImage& mask) = 0;
    /// A later picture through its mask: zone edges, hill edges, roads, the feature,
    /// hexsides.
    virtual void layer(const QImage& picture, const QImage& mask) = 0;
    /// A label: its text and the top-left corners of its black shadow and of its text
    /// inside the hex picture.
    virtual void label(const QString& text, QPoint shadow, QPoint at) = 0;
};

/// Hands every layer of the hex at col, row to `sink`, bottom to top: ground (or
/// water), zone edges, hill edges, roads and rivers, the feature, the hexsides on its
/// sides (the half of each edge inside this hex), then (where the look has labels) the
/// level tag and the hex number. The map and the look come from `s`, the
/// pictures from `pictures` (the sets of s.tiles, perhaps at another size); a layer
/// whose index names no loaded entry is left out. Nothing for a hex outside the map.
void visit_hex_layers(const MapScene& s, int col, int row, const Tileset& pictures,
                      HexLayerSink& sink);

} // namespace qor
