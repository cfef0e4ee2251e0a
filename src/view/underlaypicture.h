// SPDX-License-Identifier: MIT
#pragma once

#include "view/zoomlevels.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <map>
#include <utility>
#include <vector>

class QPainter;

namespace qor {

/// The underlay as the map view draws it: the image under the map, laid by a transform
/// (image pixels to map pixels) and smoothly scaled at every zoom, with the map drawn
/// over it at an opacity.
///
/// The map's own picture is never composed again for it: the view hands its picture
/// over as it is, and paintWithMap() draws the image, then the picture over it at the
/// opacity (inside the map's area; beyond the map the image shows as it is).
///
/// The image is drawn from tiles of 256 by 256 view pixels, made at the view's zoom the
/// first time they show and kept while the zoom and the transform stay, so a scroll
/// makes only the tiles it brings into view. Reduced views draw from halved copies of
/// the image (each pixel the mean of four), so that a large scan shown small does not
/// shimmer. At most kMaxTiles tiles are held (40 MB); those shown longest ago go first.
class UnderlayPicture {
public:
    /// The image (null: no underlay) and the transform it is laid by.
    void set(QImage image, const QTransform& image_to_map);
    void setTransform(const QTransform& image_to_map);
    const QImage& image() const { return image_; }
    const QTransform& transform() const { return transform_; }

    /// How opaque the map is drawn over the image, 0 to 1.
    void setMapOpacity(double opacity) { opacity_ = opacity; }
    double mapOpacity() const { return opacity_; }
    /// Whether it is drawn at all.
    void setShown(bool shown) { shown_ = shown; }
    bool shown() const { return shown_; }
    /// Shown and holding an image.
    bool visible() const { return shown_ && !image_.isNull(); }

    /// Draws the view pixels `exposed` of a view that shows map point `origin` at its
    /// top-left corner at `zoom`: the image, then `map_picture` (the view's own picture,
    /// pixel (0, 0) at the view's corner) at the opacity within `map_area` (the map's
    /// picture rectangle in view pixels), and as it is where the image lies beyond it.
    /// False, having drawn nothing, when the underlay is not visible.
    bool paintWithMap(QPainter& painter, const QRect& exposed, const ZoomLevel& zoom,
                      QPointF origin, const QImage& map_picture, const QRectF& map_area);

    /// Draws only the image under view pixels `exposed` (see paintWithMap()).
    void paintImage(QPainter& painter, const QRect& exposed, const ZoomLevel& zoom, QPointF origin);

    /// Tiles held now (for tests and benchmarks).
    int tilesHeld() const { return int(tiles_.size()); }
    /// Tiles made since the image or the transform was set (for tests and benchmarks).
    int tilesMade() const { return tiles_made_; }

    static constexpr int kTileSize = 256;
    static constexpr int kMaxTiles = 160;

private:
    using TileKey = std::pair<int, int>;
    /// Makes every missing tile of `keys` at `zoom`, several at a time.
    void makeTiles(const std::vector<TileKey>& keys, const ZoomLevel& zoom);
    /// The image halved `level` times (0: the image).
    const QImage& level(int level);
    void forget();

    QImage image_;
    QTransform transform_;
    double opacity_ = 0.5;
    bool shown_ = true;
    std::vector<QImage> levels_;
    struct Tile {
        QImage image;
        quint64 shown = 0; ///< the paint that last showed it
    };
    std::map<TileKey, Tile> tiles_;
    quint64 paints_ = 0;
    int tiles_zoom_ = 0; ///< the zoom percent the tiles were made at
    int tiles_made_ = 0;
};

} // namespace qor
