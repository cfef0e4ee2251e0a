// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/tileset.h"

#include <QString>

#include <functional>
#include <optional>

namespace qor {

/// Receives every progress or warning line of a tileset load: the text and its line
/// number (the heading "Loading Graphics... Please Wait" is line 0 and is written at
/// y 0; line n >= 2 is written at x 5, y 10 * n + 5). `repaint` is called at the points
/// where the picture should be shown (after the heading, after every pass, and after
/// the road limit line).
struct LoadProgress {
    std::function<void(const QString& text, int line)> write;
    std::function<void()> repaint;
};

/// Reads a whole tileset from `folder` (a path prefix ending in a separator; "/" and
/// "\" both separate folders) into `tiles`: the five fixed pictures, then the records
/// of "QORtiles.inf" in six passes (ground, feature, hill, zone, road, hexside). `tiles` is
/// emptied first. File names that differ from the files on disk only in letter case are
/// found. No more sets are loaded than a hex can name: 256 ground sets, 255 feature
/// sets, 256 hill sets, eleven zone sets, ten road sets and 255 hexside sets; further
/// records are skipped,
/// with the lines "Zone Limit reached - only first 10 zones loaded" (whenever eleven
/// zone sets were loaded) and "Ground Limit reached - only first 256 ground sets
/// loaded", "Feature Limit reached - only first 255 feature sets loaded", "Hill Limit
/// reached - only first 256 hill sets loaded", "Road Limit reached - only first 10
/// road sets loaded" and "Hexside Limit reached - only first 255 hexside sets loaded"
/// (each when a record of its kind was skipped). Last comes the optional terrain file
/// "QORterrain.inf" (terrainfile.h) into `tiles.terrain`: a tileset without it loads as
/// before, and each line of it that cannot be taken is a warning and a progress line
/// (the first few), never an error. Names quoted in progress lines and messages are cut
/// to a length a line can show.
///
/// On error the load stops at the failing file, sets loaded before stay in `tiles`
/// (the entry being loaded keeps the pictures it had got), and the message is returned:
/// "Cannot open file <path>" for a picture that cannot be opened, "Bitmap image is not
/// valid" (with the path and the reason on a second line) for one that is not a usable
/// Windows bitmap, "File not found: <path>" for a missing information file. Returns
/// nothing on success; the caller then builds the tile menus.
std::optional<QString> Loadgraphics(const QString& folder, Tileset& tiles,
                                    const LoadProgress& progress = {});

} // namespace qor
