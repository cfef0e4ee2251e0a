// SPDX-License-Identifier: MIT
#pragma once

#include "view/mapscene.h"
#include "view/zoomlevels.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace qor {

/// The map picture reduced for a zoom below 100 %, kept as square tiles that are
/// composed and reduced the first time they are shown and reused after that: scrolling
/// composes only the tiles that came into view, and an edit drops only the tiles whose
/// map pixels it changed.
class ReducedTiles {
public:
    /// Map pixels along each side of a tile: whole for every zoom step below 100 %.
    static constexpr int kTileMapSize = 240;

    /// Uses `zoom` from now on; a different zoom drops every tile.
    void setZoom(const ZoomLevel& zoom);
    const ZoomLevel& zoom() const { return zoom_; }
    /// Drops every tile (the whole map picture changed).
    void clear() { tiles_.clear(); }
    /// Drops the tiles that show any of `map_area` (map pixels).
    void invalidate(const QRect& map_area);
    /// Fills `target` (RGB32, its size kept) with the reduced map picture whose pixel
    /// `origin` (reduced pixels) is at its top-left corner, composing missing tiles from
    /// `s` first.
    void paint(QImage& target, const MapScene& s, QPoint origin);
    /// Composes up to `most` missing tiles of the ring of tiles around `shown` (reduced
    /// pixels), those a scroll brings into view first; returns whether any are still
    /// missing. Run while the editor is idle, so that a scroll finds its tiles composed.
    bool lookAhead(const MapScene& s, const QRect& shown, int most);
    /// Tiles held now.
    int tileCount() const { return int(tiles_.size()); }
    /// Tiles composed since the tiles were made (for tests and benchmarks).
    int tilesComposed() const { return composed_; }
    /// Of those, the tiles composed straight at the reduced size.
    int tilesComposedReduced() const { return composed_reduced_; }

private:
    int reducedTileSize() const { return kTileMapSize * zoom_.num / zoom_.den; }
    /// A tile by its column and row of tiles; tile (0, 0) starts at map pixel (0, 0).
    struct TileAt {
        int tx = 0;
        int ty = 0;
        friend bool operator==(const TileAt&, const TileAt&) = default;
    };
    struct TileHash {
        std::size_t operator()(const TileAt& t) const noexcept {
            return std::hash<std::int64_t>()((std::int64_t(t.ty) << 32) | std::uint32_t(t.tx));
        }
    };
    /// Missing neighbours in one row of tiles: `first_tx` to `last_tx` of row `ty`.
    struct Run {
        int ty = 0;
        int first_tx = 0;
        int last_tx = 0;
    };
    static QRect runArea(const Run& run);
    /// Composes and reduces the tiles of the runs, on every composing thread.
    void composeRuns(const MapScene& s, const std::vector<Run>& runs);
    /// Composes the tiles of the runs straight at the reduced size, when the state's
    /// pictures allow it (see compose_reduced()); false when they do not.
    bool composeRunsReduced(const MapScene& s, const std::vector<Run>& runs);
    /// Cuts the reduced picture of `run`, from row `top` of `reduced`, into its tiles and
    /// keeps them.
    void keepRun(const Run& run, const QImage& reduced, int top = 0);
    /// Keeps memory bounded: past the limit, only the tiles in `keep` stay.
    void trim(const QRect& keep);

    ZoomLevel zoom_{25, 1, 4};
    std::unordered_map<TileAt, QImage, TileHash> tiles_;
    QImage band_; ///< the map pixels of one run of tiles, reused
    int composed_ = 0;
    int composed_reduced_ = 0;
};

} // namespace qor
