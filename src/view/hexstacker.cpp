// SPDX-License-Identifier: MIT
#include "view/hexstacker.h"

#include "view/labelplaces.h"

#include <bit>

namespace qor {

// Composes a reduced picture by summing packed colour samples per pixel and averaging them at the
// end. reset() sizes and zeroes the sums, stack() then adds one hex at a time, and finish() turns
// the sums into colours. Within stack(), visit_hex_layers() calls back into ground(), layer() and
// label(), which only record what the hex holds; stackLayers() does the adding afterwards. Because
// recording comes first, a hex that is refused leaves the sums unchanged.
void ReducedSums::reset(int w, int h) {
    width = w;
    height = h;
    pixels.assign(std::size_t(w) * std::size_t(h), 0);
}

// Lane 3 counts the samples added to a pixel, lanes 2, 1 and 0 hold red, green and blue. Samples
// no hex supplied are topped up with white: with den 2 a pixel has 4 samples, so a count of 3 adds
// 255 to each colour before the table lookup. A hex must be added only once after reset(), or the
// count could exceed `all` and the index turn negative.
void ReducedSums::finish(QImage& target, const ReducedLayers& layers) const {
    const int all = layers.scale().den * layers.scale().den;
    const std::uint8_t* average = layers.averages();
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        const PackedSums* in = &pixels[std::size_t(y) * std::size_t(width)];
        for (int x = 0; x < width; ++x) {
            const PackedSums p = in[x];
            const int white = 255 * (all - sum_lane(p, 3));
            out[x] = qRgb(average[sum_lane(p, 2) + white], average[sum_lane(p, 1) + white],
                          average[sum_lane(p, 0) + white]);
        }
    }
}

// Also returns false when ground() was never called, as for a hex outside the map or one whose
// ground names no loaded sprite. A hex that lies wholly outside the sums but has usable pictures
// returns true and adds nothing.
bool HexStacker::stack(int col, int row, const HexPlacement& placement, QPoint at) {
    placement_ = placement;
    position_ = layers_.position(placement);
    map_ = &layers_.cells(placement.phase);
    own_ = &layers_.own(placement.coverage);
    at_ = at;
    whole_ = {0, 0, map_->width, map_->height};
    // The sums' bounds expressed in the hex's own cells. With at.x() = -3 and a width of 100,
    // cells 3 to 102 are inside, as far as the hex has them.
    clip_ = CellBox{-at.x(), -at.y(), sums_.width - at.x(), sums_.height - at.y()} & whole_;
    count_ = 0;
    ground_ = nullptr;
    failed_ = false;
    visit_hex_layers(s_, col, row, s_.tiles, *this);
    if (failed_ || !ground_)
        return false;
    if (clip_.empty())
        return true;
    stackLayers();
    return true;
}

void HexStacker::ground(const QImage& picture, const QImage& mask) {
    LayerShape& shape = layers_.shape(picture, mask);
    ground_number_ = layers_.groundNumber(picture);
    // The stacker works with one ground mask, the one `layers_` knows by its key, so a ground
    // through another mask fails the hex.
    if (mask.cacheKey() != layers_.groundMaskKey() || !shape.suits ||
        ground_number_ >= layers_.groundSlots())
        failed_ = true;
    ground_ = &shape;
}

void HexStacker::layer(const QImage& picture, const QImage& mask) {
    LayerShape& shape = layers_.shape(picture, mask);
    if (!shape.suits) {
        failed_ = true;
        return;
    }
    StackedLayer& layer = nextLayer();
    layer.shape = &shape;
    layer.top = shape.top;
    layer.bottom = shape.bottom;
}

void HexStacker::label(const QString& text, QPoint shadow, QPoint at) {
    const QSize room = label_room(shadow, at);
    // The shadow is recorded first, so the text lies above it and hides it where they overlap.
    addLetters(text, shadow, room, qRgb(0, 0, 0));
    addLetters(text, at, room, s_.look.font.color.rgb());
}

// Slots are reused from hex to hex, so old ink and letters may remain in them; clearing `shape`
// marks the slot as letters until layer() sets it. The reference is valid only until the next
// call, which may grow the vector.
HexStacker::StackedLayer& HexStacker::nextLayer() {
    if (count_ == stacked_.size())
        stacked_.emplace_back();
    StackedLayer& layer = stacked_[count_++];
    layer.shape = nullptr;
    return layer;
}

void HexStacker::addLetters(const QString& text, QPoint point, QSize room, QRgb ink) {
    StackedLayer& layer = nextLayer();
    label_letter_rows(text, s_.look.font.font, point, room, layer.letters);
    layer.ink = ink;
    layer.top = layer.letters.top;
    // LetterRows ends one past its last row, while StackedLayer::bottom is the last row itself.
    layer.bottom = layer.letters.bottom - 1;
}

void HexStacker::addCells(const LayerCells& cells) {
    const CellBox part = cells.box & clip_;
    if (part.empty())
        return;
    const int box_width = cells.box.width();
    for (int cy = part.y0; cy < part.y1; ++cy) {
        const PackedSums* from =
            &cells.sums[std::size_t((cy - cells.box.y0) * box_width + (part.x0 - cells.box.x0))];
        PackedSums* to = &sums_.pixels[std::size_t(at_.y() + cy) * std::size_t(sums_.width) +
                                       std::size_t(at_.x() + part.x0)];
        for (int i = 0; i < part.width(); ++i)
            to[i] += from[i];
    }
}

template <typename Difference>
void HexStacker::addPixels(const PixelBits& bits, int first_row, int last_row,
                           Difference&& difference) {
    // At one sample per pixel, with the whole hex in the sums' picture, each pixel adds
    // to one cell with no checks.
    const bool single = layers_.scale().num == 1 && clip_ == whole_;
    const int left = clip_.x0, right = clip_.x1 - 1;
    const int top = clip_.y0, bottom = clip_.y1 - 1;
    for (int v = first_row; v <= last_row; ++v) {
        std::uint64_t b = bits[std::size_t(v)];
        if (!b)
            continue;
        const int row = v * kHexPictureWidth;
        if (single) {
            PackedSums* line =
                &sums_.pixels[std::size_t(at_.y() + map_->rows[std::size_t(v)].first) *
                                  std::size_t(sums_.width) +
                              std::size_t(at_.x())];
            for (; b; b &= b - 1) {
                const int u = std::countr_zero(b);
                // Here a pixel falls in a single cell, so the first cell of its row and column is
                // the only one.
                line[map_->columns[std::size_t(u)].first] += difference(row + u);
            }
            continue;
        }
        for (; b; b &= b - 1) {
            const int u = std::countr_zero(b);
            const PackedSums one = difference(row + u);
            for_each_cell(*map_, u, v, [&](int cx, int cy, int n) {
                if (cx < left || cx > right || cy < top || cy > bottom)
                    return;
                // `n` weights the pixel by its share in this cell, scaling the colours and the
                // sample count together.
                sums_.pixels[std::size_t(at_.y() + cy) * std::size_t(sums_.width) +
                             std::size_t(at_.x() + cx)] += one * PackedSums(n);
            });
        }
    }
}

// Works from the top layer down, with `covered` holding the pixels already taken. Take a pixel
// with ground 100, a lower layer of 40 and an upper one of 200: the ground adds 100, the upper
// layer 200 - 100, the lower layer 40 - 100, and its hidden pixel gives back 100 - 40, leaving
// 200.
void HexStacker::stackLayers() {
    const QImage& ground = *ground_->picture;
    const int ground_number = ground_number_;
    addCells(layers_.layer(*ground_, nullptr, 0, position_, placement_));
    PixelBits covered{};
    for (std::size_t i = count_; i-- > 0;) {
        const StackedLayer& layer = stacked_[i];
        const PixelBits& shape = layer.shape ? layer.shape->black : layer.letters.bits;
        // Only the rows of this layer are written and read.
        PixelBits shown, hidden;
        std::uint64_t any_shown = 0, any_hidden = 0;
        for (std::size_t y = std::size_t(layer.top); int(y) <= layer.bottom; ++y) {
            const std::uint64_t mine = shape[y] & (*own_)[y];
            shown[y] = mine & ~covered[y];
            hidden[y] = mine & covered[y];
            any_shown |= shown[y];
            any_hidden |= hidden[y];
            covered[y] |= mine;
        }
        // A layer hidden everywhere never adds its difference, so there is nothing to give back
        // either.
        if (!any_shown)
            continue;
        const PackedSums* ground_colours = ground_->colours.data();
        if (!layer.shape) {
            // Letters: their colour where the ground was.
            const PackedSums ink = pack_sums(colour_of(layer.ink));
            addPixels(shown, layer.top, layer.bottom,
                      [&](int at) { return ink - ground_colours[at]; });
            continue;
        }
        addCells(layers_.layer(*layer.shape, &ground, ground_number, position_, placement_));
        // Hidden pixels: back to the ground's colour, which the layer above then
        // replaces in turn.
        const PackedSums* mine = layer.shape->colours.data();
        if (any_hidden)
            addPixels(hidden, layer.top, layer.bottom,
                      [&](int at) { return ground_colours[at] - mine[at]; });
    }
}

} // namespace qor
