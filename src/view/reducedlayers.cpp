// SPDX-License-Identifier: MIT
#include "view/reducedlayers.h"

#include "view/reducedcompose.h"

#include <atomic>
#include <bit>

namespace qor {

namespace {

/// Raised by forget_reduced_layers(): a thread's layers reduced before start again.
std::atomic<int> g_generation{0};

/// True when a layer only replaces pixels inside the ground shape and leaves every other
/// pixel alone (see ReducedLayers::shape()).
bool replaces_within(const QImage& picture, const QImage& mask, const PixelBits& ground) {
    // The scan lines below are read as QRgb, so both images must have exactly the hex picture's
    // size and 32 bits per pixel before a row is touched.
    const QSize size(kHexPictureWidth, kHexPictureHeight);
    if (picture.size() != size || mask.size() != size || picture.depth() != 32 ||
        mask.depth() != 32)
        return false;
    for (int y = 0; y < kHexPictureHeight; ++y) {
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        const auto* p = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < kHexPictureWidth; ++x) {
            // A white mask pixel keeps what lies beneath, which holds only if the picture is black
            // there; a black one replaces it and must lie on the ground shape.
            if (is_pure_white(m[x])) {
                if (!is_pure_black(p[x]))
                    return false;
            } else if (!is_pure_black(m[x]) || !has_bit(ground, x, y)) {
                return false;
            }
        }
    }
    return true;
}

/// The layer's sums over the pixels `covered` (see LayerCells).
LayerCells reduce_layer(const QImage& picture, const QImage* beneath, const PixelBits& covered,
                        const CellMap& map) {
    std::vector<PackedSums> all(std::size_t(map.width * map.height), 0);
    // The box starts inverted, so x1 stays below x0 if no covered pixel reaches a cell.
    int x0 = map.width, y0 = map.height, x1 = -1, y1 = -1;
    for (int v = 0; v < kHexPictureHeight; ++v) {
        const auto* p = reinterpret_cast<const QRgb*>(picture.constScanLine(v));
        const auto* under =
            beneath ? reinterpret_cast<const QRgb*>(beneath->constScanLine(v)) : nullptr;
        // Each round clears the lowest set bit, so only covered pixels are visited, from left to
        // right.
        for (std::uint64_t bits = covered[std::size_t(v)]; bits; bits &= bits - 1) {
            const int u = std::countr_zero(bits);
            SignedColour c = colour_of(p[u]);
            // Over a ground the sums hold the change in colour, which may be negative: red 200
            // over 150 adds 50. Added to the ground's own sums, this swaps the covered pixels'
            // colour.
            if (under) {
                const SignedColour g = colour_of(under[u]);
                c = {c.r - g.r, c.g - g.g, c.b - g.b};
            }
            const PackedSums one = pack_sums(c, under ? 0 : 1);
            for_each_cell(map, u, v, [&](int cx, int cy, int samples) {
                all[std::size_t(cy * map.width + cx)] += one * PackedSums(samples);
                x0 = std::min(x0, cx);
                y0 = std::min(y0, cy);
                x1 = std::max(x1, cx);
                y1 = std::max(y1, cy);
            });
        }
    }
    LayerCells cells;
    if (x1 < x0)
        return cells;
    cells.box = {x0, y0, x1 + 1, y1 + 1};
    cells.sums.reserve(std::size_t(cells.box.width() * (y1 + 1 - y0)));
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx)
            cells.sums.push_back(all[std::size_t(cy * map.width + cx)]);
    return cells;
}

/// The slot of `recent_` a layer's shape is remembered in.
std::size_t recent_slot(const LayerKey& key, std::size_t count) {
    // Two layers may share a slot; shape() compares the whole key, so a clash costs only a lookup
    // in `shapes_`.
    const std::uint64_t mixed = std::uint64_t(key.picture) * 0x9e3779b97f4a7c15u ^
                                std::uint64_t(key.mask) * 0xc2b2ae3d27d4eb4fu;
    return std::size_t(mixed >> 32) % count;
}

} // namespace

// Must run before the other methods. It keeps everything while scale, ground mask, ground count
// and generation are unchanged and fewer than kMostReduced layers are held; otherwise it drops
// all, and references handed out earlier become invalid.
void ReducedLayers::reset(const ComposeScale& scale, const QImage& ground_mask, int ground_count) {
    const int now = g_generation.load();
    if (scale == scale_ && ground_mask.cacheKey() == ground_key_ && reduced_count_ < kMostReduced &&
        ground_slots_ == ground_count + 1 && generation_ == now)
        return;
    generation_ = now;
    ground_slots_ = ground_count + 1;
    scale_ = scale;
    ground_key_ = ground_mask.cacheKey();
    own_.reset(pure_black_bits(ground_mask));
    maps_ = {};
    shapes_.clear();
    // These pointers lead into `shapes_`, just cleared, and would dangle.
    recent_.fill(nullptr);
    grounds_.clear();
    positions_.fill(-1);
    position_count_ = 0;
    reduced_count_ = 0;
    // A table of rounded averages, indexed by a sum over den * den samples. With den 4, a sum of
    // 24 gives (24 + 8) / 16 = 2, while 4095 would give 256 and is held at 255.
    const int all = scale_.den * scale_.den;
    average_.resize(std::size_t(256 * all));
    for (int n = 0; n < int(average_.size()); ++n)
        average_[std::size_t(n)] = std::uint8_t(std::min((n + all / 2) / all, 255));
}

const CellMap& ReducedLayers::cells(CellPhase phase) {
    std::optional<CellMap>& map = maps_[std::size_t(phase.index())];
    if (!map)
        map = cell_map(phase, scale_);
    return *map;
}

// Numbers start at 1, leaving 0 free, and must not exceed the ground_count given to reset(), or
// slots in layer() would overlap.
int ReducedLayers::groundNumber(const QImage& picture) {
    return grounds_.try_emplace(picture.cacheKey(), int(grounds_.size()) + 1).first->second;
}

// Numbers are given in order of first use, so the slots in layer() stay dense.
int ReducedLayers::position(const HexPlacement& placement) {
    int& number = positions_[std::size_t(placement.index())];
    if (number < 0)
        number = position_count_++;
    return number;
}

LayerShape& ReducedLayers::shape(const QImage& picture, const QImage& mask) {
    const LayerKey key{picture.cacheKey(), mask.cacheKey()};
    LayerShape*& last = recent_[recent_slot(key, recent_.size())];
    if (last && last->key == key) {
        // An equal key may come with another QImage object, so the pointers are renewed for
        // layer() to read from.
        last->picture = &picture;
        last->mask = &mask;
        return *last;
    }
    auto [found, made] = shapes_.try_emplace(key);
    LayerShape& shape = found->second;
    if (made) {
        shape.key = key;
        // Unsuitable layers are remembered too, so their pixels are checked once; for them the
        // shape's bits and colours are not filled in.
        shape.suits = replaces_within(picture, mask, own_.ground());
        if (shape.suits) {
            shape.black = pure_black_bits(mask);
            shape.colours.reserve(std::size_t(kHexPictureWidth * kHexPictureHeight));
            for (int y = 0; y < kHexPictureHeight; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
                for (int x = 0; x < kHexPictureWidth; ++x)
                    shape.colours.push_back(pack_sums(colour_of(row[x])));
            }
            for (int y = 0; y < kHexPictureHeight; ++y) {
                if (!shape.black[std::size_t(y)])
                    continue;
                if (shape.bottom < shape.top)
                    shape.top = y;
                shape.bottom = y;
            }
        }
    }
    shape.picture = &picture;
    shape.mask = &mask;
    last = &shape;
    return shape;
}

const LayerCells& ReducedLayers::layer(LayerShape& shape, const QImage* beneath, int beneath_number,
                                       int position, const HexPlacement& placement) {
    // One row of ground numbers per position: with 4 ground slots, position 2 and number 3 give
    // slot 11.
    const std::size_t slot = std::size_t(position * ground_slots_ + beneath_number);
    if (slot >= shape.reduced.size())
        shape.reduced.resize(slot + std::size_t(ground_slots_));
    LayerCells& cells = shape.reduced[slot];
    // The flag, not empty sums, marks a finished reduction, since a wholly covered layer has no
    // sums.
    if (!cells.made) {
        // Only the layer's pixels that this hex still owns under its coverage count.
        PixelBits covered = shape.black;
        const PixelBits& own_bits = own(placement.coverage);
        for (std::size_t y = 0; y < covered.size(); ++y)
            covered[y] &= own_bits[y];
        cells = reduce_layer(*shape.picture, beneath, covered, this->cells(placement.phase));
        cells.made = true;
        ++reduced_count_;
    }
    return cells;
}

// Each thread has its own layers, so no locking is needed, but each must call reset() itself.
ReducedLayers& thread_reduced_layers() {
    thread_local ReducedLayers layers;
    return layers;
}

// Only the counter changes here; a thread drops its layers at its next reset().
void forget_reduced_layers() {
    ++g_generation;
}

} // namespace qor
