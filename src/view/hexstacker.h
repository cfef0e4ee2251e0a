// SPDX-License-Identifier: MIT
#pragma once

#include "view/hexlayers.h"
#include "view/mapscene.h"
#include "view/reducedlayers.h"
#include "view/textlayer.h"

#include <QImage>
#include <QPoint>

#include <vector>

namespace qor {

/// The sums of the reduced picture being composed, per pixel (see PackedSums).
struct ReducedSums {
    int width = 0;
    int height = 0;
    std::vector<PackedSums> pixels;

    void reset(int w, int h);
    /// Writes the averages into `target` (RGB32, at least width by height); samples that
    /// no hex owns are white.
    void finish(QImage& target, const ReducedLayers& layers) const;
};

/// Adds one hex after another to the sums of a reduced picture: collects the layers of
/// the hex, then adds what shows of each, reduced, to the sums.
///
/// The ground fills the hex's own pixels; each layer above it replaces the ground where
/// it shows, that is where no layer above it covers. Going from the top down, a picture
/// layer adds its reduced difference from the ground, then gives back that difference
/// on its pixels that a layer above hides; letters add their difference from the ground
/// on the pixels where they show.
class HexStacker final : public HexLayerSink {
public:
    HexStacker(ReducedLayers& layers, const MapScene& s, ReducedSums& sums)
        : layers_(layers), s_(s), sums_(sums) {}

    /// Stacks the hex at col, row, placed as given, whose first cell lies at `at` in the
    /// sums. False when its pictures do not allow it.
    bool stack(int col, int row, const HexPlacement& placement, QPoint at);

    void ground(const QImage& picture, const QImage& mask) override;
    void layer(const QImage& picture, const QImage& mask) override;
    void label(const QString& text, QPoint shadow, QPoint at) override;

private:
    /// One layer of a hex above its ground: a picture through its mask, or label letters
    /// in one colour.
    struct StackedLayer {
        LayerShape* shape = nullptr; ///< for pictures
        QRgb ink = 0;
        LetterRows letters; ///< for labels
        int top = 0;
        int bottom = -1;
    };

    StackedLayer& nextLayer();
    void addLetters(const QString& text, QPoint point, QSize room, QRgb ink);
    void stackLayers();
    /// Adds a reduced layer's sums, clipped to the sums' picture.
    void addCells(const LayerCells& cells);
    /// Adds, for each pixel in `bits`, the packed difference(y * width + x) gives, to the
    /// cells it falls in.
    template <typename Difference>
    void addPixels(const PixelBits& bits, int first_row, int last_row, Difference&& difference);

    ReducedLayers& layers_;
    const MapScene& s_;
    ReducedSums& sums_;
    HexPlacement placement_;
    int position_ = 0;
    const CellMap* map_ = nullptr;
    const PixelBits* own_ = nullptr;
    QPoint at_;
    CellBox whole_; ///< every cell of the hex
    CellBox clip_;  ///< the cells of the hex that lie in the sums' picture
    LayerShape* ground_ = nullptr;
    int ground_number_ = 0;
    bool failed_ = false;
    std::vector<StackedLayer> stacked_;
    std::size_t count_ = 0;
};

} // namespace qor
