// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexshape.h"
#include "view/composescale.h"
#include "view/ownpixels.h"
#include "view/pixelbits.h"
#include "view/reducedcells.h"

#include <QImage>

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

// The layers of a tileset reduced for the reduced compositor, kept per composing thread:
// each layer is reduced once per scale, place of the hex within its first cell, pixels
// the hex owns and ground beneath, then only added up.
namespace qor {

/// Signed red, green and blue.
struct SignedColour {
    int r = 0;
    int g = 0;
    int b = 0;
};

inline SignedColour colour_of(QRgb c) {
    return {qRed(c), qGreen(c), qBlue(c)};
}

/// Sums of a reduced pixel in one word: blue, green, red and the samples some hex owns,
/// 16 bits each from the lowest. Words add lane by lane, carries and all, so a sum of
/// words holds the sums of the lanes wherever each final lane lies within 0 to 65535,
/// as a pixel's sums do (at most 255 times 64 samples), whatever negative differences
/// were added on the way.
using PackedSums = std::uint64_t;

inline PackedSums pack_sums(SignedColour c, int samples = 0) {
    return PackedSums(std::int64_t(c.b)) + (PackedSums(std::int64_t(c.g)) << 16) +
           (PackedSums(std::int64_t(c.r)) << 32) + (PackedSums(std::int64_t(samples)) << 48);
}

/// Lane k of the sums: 0 blue, 1 green, 2 red, 3 samples.
inline int sum_lane(PackedSums sums, int k) {
    return int((sums >> (16 * k)) & 0xffffu);
}

/// A layer reduced for one placement of a hex: per cell of the box of cells it reaches,
/// the red, green and blue sums over the samples it covers within the hex's own pixels,
/// less those of the ground beneath it if one is given, else with the samples counted.
struct LayerCells {
    bool made = false;            ///< false: not reduced yet
    CellBox box;                  ///< in cells of the hex's cell map
    std::vector<PackedSums> sums; ///< per cell of the box, row by row
};

/// Where a hex lies as the reduced compositor sees it: which of its pixels it owns and
/// where its picture starts within its first cell.
struct HexPlacement {
    HexCoverage coverage;
    CellPhase phase;

    /// Every placement has a number below kCount, for tables indexed by placement.
    static constexpr int kCount = HexCoverage::kCount * CellPhase::kCount;
    constexpr int index() const { return coverage.index() * CellPhase::kCount + phase.index(); }
};

/// A layer picture and its mask, known by their contents (cache keys): the same pictures
/// in another copy of the tileset are the same layer.
struct LayerKey {
    qint64 picture = 0;
    qint64 mask = 0;
    friend auto operator<=>(const LayerKey&, const LayerKey&) = default;
};

/// What a composing thread knows of a picture through its mask: whether the reduced
/// stacking can take it, the rows and pixels its mask covers, and the layer reduced for
/// each placement and ground it was met on.
struct LayerShape {
    LayerKey key;
    const QImage* picture = nullptr; ///< as last met; valid while that composition runs
    const QImage* mask = nullptr;
    /// It only replaces pixels within the ground's shape: see ReducedLayers::shape().
    bool suits = false;
    PixelBits black{};
    int top = 0;                     ///< the first row with black mask pixels
    int bottom = -1;                 ///< the last
    std::vector<PackedSums> colours; ///< every pixel's colour, packed, row by row
    /// The layer reduced, at position * ground slots + the number of the ground beneath
    /// (0: none); see ReducedLayers::position() and groundNumber().
    std::vector<LayerCells> reduced;
};

/// What one composing thread keeps for a scale and a ground mask: the ground shape, the
/// hex's own pixels for each coverage, the cell maps, the layers' shapes and the layers
/// reduced.
class ReducedLayers {
public:
    /// Starts over unless it already holds the layers of this scale, ground mask and
    /// number of grounds (and forget_reduced_layers() was not called since); also when
    /// it holds too many.
    void reset(const ComposeScale& scale, const QImage& ground_mask, int ground_count);

    const ComposeScale& scale() const { return scale_; }
    qint64 groundMaskKey() const { return ground_key_; }
    /// Ground numbers (see groundNumber()) run below this.
    int groundSlots() const { return ground_slots_; }
    /// The average of a pixel's sum of samples of one colour, for every sum.
    const std::uint8_t* averages() const { return average_.data(); }

    const CellMap& cells(CellPhase phase);
    const PixelBits& own(HexCoverage coverage) { return own_.of(coverage); }
    /// A number from 1 for each ground picture.
    int groundNumber(const QImage& picture);
    /// A number from 0 for each placement met.
    int position(const HexPlacement& placement);

    /// The shape of a layer. It suits the reduced stacking when it only replaces pixels
    /// within the ground's shape and leaves every other pixel alone: both pictures of the
    /// hex picture's size, the mask pure black and white, the picture black under the
    /// mask's white, the mask's black within the ground's.
    LayerShape& shape(const QImage& picture, const QImage& mask);

    /// The layer's sums over its pixels within the hex's own, less those of ground
    /// number `beneath_number` there (0: no ground), for a hex at `position` (the number
    /// of `placement`). The reference holds until the shape's list grows: the caller adds
    /// the cells before asking for another layer.
    const LayerCells& layer(LayerShape& shape, const QImage* beneath, int beneath_number,
                            int position, const HexPlacement& placement);

private:
    /// Past this many reduced layers, the layers start again.
    static constexpr std::size_t kMostReduced = 60000;

    ComposeScale scale_{0, 0};
    qint64 ground_key_ = 0;
    OwnPixels own_;
    std::array<std::optional<CellMap>, CellPhase::kCount> maps_;
    std::map<LayerKey, LayerShape> shapes_;
    /// The shapes met last, by their keys' hash: most lookups end here.
    std::array<LayerShape*, 1024> recent_{};
    std::unordered_map<qint64, int> grounds_;           ///< a number for each ground picture met
    std::array<int, HexPlacement::kCount> positions_{}; ///< -1: not met yet
    int position_count_ = 0;
    int ground_slots_ = 1;
    int generation_ = -1; ///< see forget_reduced_layers()
    std::size_t reduced_count_ = 0;
    std::vector<std::uint8_t> average_;
};

/// The reduced layers of the calling thread.
ReducedLayers& thread_reduced_layers();

} // namespace qor
