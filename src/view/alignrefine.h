// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QTransform>

namespace qor {

/// Hex centres a refinement may move by at most (map pixels); one that would move them
/// further has locked onto something else than the hex edges and is not taken.
inline constexpr double kMaxRefineMove = 6;

/// The outcome of refining an alignment.
struct RefinedAlignment {
    QTransform image_to_map; ///< the refined transform, or the one given when not refined
    bool refined = false;    ///< the image's hex edges gave a better transform
    double moved = 0;        ///< how far it moved the furthest hex centre (map pixels)
};

/// Refines the transform that lays `image` under a map of map_width by map_height hexes
/// (image pixels to map pixels, fitted to a few clicked points) by the image itself:
/// wherever two neighbouring hexes differ (another ground, or the map's edge against the
/// paper), the image changes colour across the edge between them. The transform is
/// adjusted, all six of its numbers, until the change of colour across the hex edges it
/// predicts, summed over the whole map, is greatest: first across a wide band around
/// each edge, which finds edges a few pixels off, then across narrower ones, which place
/// them to a fraction of a pixel. A map of one ground all over has no such edges inside;
/// its outline still has.
///
/// The result is taken only when it gained contrast and moved no hex centre further
/// than kMaxRefineMove; otherwise `image_to_map` comes back unrefined.
RefinedAlignment refine_alignment(const QImage& image, const QTransform& image_to_map,
                                  int map_width, int map_height);

} // namespace qor
