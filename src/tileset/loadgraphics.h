// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/tileset.h"

#include <QString>

#include <functional>
#include <optional>

namespace qor {

/// Receives every progress or warning line of a tileset load: the text and its line
/// number (the heading "Loading Graphics... Please Wait" is line 0 and is written at
/// y 0; line n >= 2 is written at x 5, y 10 * n + 5). `repaint` is true at the points
/// where the picture should be shown (after the heading and after every pass).
struct LoadProgress {
    std::function<void(const QString& text, int line)> write;
    std::function<void()> repaint;
};

/// Reads a whole tileset from `folder` (a path prefix ending in a separator; "/" and
/// "\" both separate folders) into `tiles`: the five fixed pictures, then the records
/// of "QORtiles.inf" in five passes (ground, feature, hill, zone, road).
///
/// On error the load stops at the failing file, sets loaded before stay in `tiles`,
/// and the message is returned ("Cannot open file <path>", "Bitmap image is not valid",
/// ...). Returns nothing on success.
std::optional<QString> Loadgraphics(const QString& folder, Tileset& tiles,
                                    const LoadProgress& progress = {});

} // namespace qor
