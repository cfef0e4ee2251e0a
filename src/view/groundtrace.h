// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"
#include "tileset/tileset.h"
#include "view/tracecolour.h"

#include <QImage>
#include <QPoint>
#include <QTransform>

#include <vector>

namespace qor {

/// How far a hex's colour may be from what the nearest ground (with or without a
/// feature) looks like for it to be taken (delta E, see colour_distance()): further, and
/// the hex is left alone. The grounds of the default tileset lie 10 to 60 apart; a
/// scan's noise and blur move a hex by 1 to 5, a road or a label on it by 5 to 15,
/// another art style or a faded print by more.
inline constexpr double kDefaultTraceTolerance = 25;

/// Where a hex's colours are read, as offsets in map pixels from its centre: the points
/// of a 2-pixel grid inside the hexagon shrunk to 85 % around the centre, away from the
/// grid lines and the joins of neighbouring pictures. The first inner_sample_count() of
/// them lie inside the hexagon shrunk to 60 %, the inner part where the ground alone is
/// judged, away from zone and hill edges too.
const std::vector<QPoint>& hex_sample_offsets();
int inner_sample_count();

/// What each ground, and each feature standing on it, looks like at the sample points
/// of a hex, from a tileset's pictures.
struct TracePalette {
    /// Per ground index: typical_colour() of its picture at the inner sample points.
    std::vector<LabColour> grounds;
    /// A feature whose picture covers enough of the inner part to be told from the
    /// ground, and leaves enough of the rest of the hex for the ground to be told.
    struct Feature {
        int index = 0;                  ///< the feature set
        std::vector<int> covered;       ///< inner sample points its mask covers
        std::vector<int> ground_seen;   ///< sample points where the ground shows around it
        LabColour colour;               ///< of its picture at `covered`
        std::vector<LabColour> grounds; ///< per ground: its picture at `ground_seen`
    };
    std::vector<Feature> features;
};

/// The palette of `tiles`: every ground, and every feature whose mask covers at least a
/// sixth of the inner sample points and leaves at least twenty sample points of the
/// ground around it (a pixel away from its edge).
TracePalette trace_palette(const Tileset& tiles);

/// What the trace proposes for one hex.
struct TracedHex {
    HexCoord hex;
    int ground = -1;      ///< the ground proposed; -1: the hex is left alone
    int feature = -1;     ///< the feature seen on it; -1: none
    double distance = -1; ///< from what the hex looks like to what that looks like;
                          ///< -1 off the image
};

/// The grounds proposed for a whole map, and what was left alone.
struct GroundTrace {
    std::vector<TracedHex> hexes; ///< every hex, column by column, row by row
    int off_image = 0;            ///< hexes left alone because the image does not cover them
    int too_far = 0;              ///< hexes left alone because nothing is near enough
    int left_alone() const { return off_image + too_far; }
};

/// Proposes a ground for every hex of a map of map_width by map_height hexes from
/// `image`, which lies under the map by `image_to_map` (image pixels to map pixels).
/// The image is read at the hex's sample points, each between its four nearest pixels.
/// A hex is compared with every ground alone, by typical_colour() of its inner part,
/// and with every ground under each feature of the palette, by the colours of the part
/// the feature covers and of the ground around it; the nearest wins, unless it is
/// further than `tolerance`. A hex with less than half of its sample points on the image
/// is left alone.
GroundTrace trace_grounds(const QImage& image, const QTransform& image_to_map, int map_width,
                          int map_height, const TracePalette& palette,
                          double tolerance = kDefaultTraceTolerance);

} // namespace qor
