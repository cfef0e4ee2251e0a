// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace qor {

/// Where a loaded tileset's pictures came from: the folder and the base name of every
/// set, in list order (an empty name for a zone set without sheets). Used to find the
/// high-resolution pictures of the same files later, only when they are asked for.
struct TilesetOrigin {
    QString folder; ///< path prefix ending in a separator; empty: not read from disk
    std::vector<QString> ground_bases;
    std::vector<QString> feature_bases;
    std::vector<QString> hill_bases;
    std::vector<QString> zone_bases;
    std::vector<QString> road_bases;
    std::vector<QString> hexside_bases;
};

/// The pictures of a tileset made at a larger scale, kept from one composition to the
/// next. They belong to one load of the tileset: loading starts with an empty cache, and
/// a copy of a tileset starts with an empty cache of its own, so a copy that is then
/// changed never sees the pictures of the original. Thread-safe.
class ScaledPictureCache {
public:
    ScaledPictureCache();
    ScaledPictureCache(const ScaledPictureCache&);
    ScaledPictureCache& operator=(const ScaledPictureCache&);
    ~ScaledPictureCache();

    /// What is kept, known only to the implementation.
    struct State;
    State& state() const { return *state_; }

private:
    std::shared_ptr<State> state_;
};

} // namespace qor
