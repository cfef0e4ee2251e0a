// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/tilesetorigin.h"
#include "tileset/tilesetrecords.h"
#include "tileset/tilesetterrain.h"

#include <QImage>

#include <vector>

namespace qor {

/// Everything read from one tileset folder: the five fixed pictures and the six lists
/// of tile sets, indexed from 0 in the order of the information file. The counts are
/// the list lengths. Filled once at start-up and never changed afterwards.
struct Tileset {
    QImage ground_mask; ///< mask of every ground and water picture
    QImage clear_icon;
    QImage raise_icon;
    QImage lower_icon;
    QImage tags_icon;

    std::vector<groundset> groundsets;
    std::vector<featureset> featuresets;
    std::vector<zoneset> hillsets;
    std::vector<zoneset> zonesets;       ///< at most 11; entry 0 is the base zone
    std::vector<roadset> roadsets;       ///< at most 10
    std::vector<hexsideset> hexsidesets; ///< at most 255; none in older tilesets

    /// What the sets mean for a line of sight, from the optional "QORterrain.inf".
    TilesetTerrain terrain;

    TilesetOrigin origin;      ///< the files the pictures were read from
    ScaledPictureCache scaled; ///< the pictures at larger scales, made when asked for

    int ground_count() const { return int(groundsets.size()); }
    int feature_count() const { return int(featuresets.size()); }
    int hill_count() const { return int(hillsets.size()); }
    int zone_count() const { return int(zonesets.size()); }
    int road_count() const { return int(roadsets.size()); }
    int hexside_count() const { return int(hexsidesets.size()); }
};

} // namespace qor
