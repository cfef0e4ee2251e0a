// SPDX-License-Identifier: MIT
#include "view/reducedcompose.h"

#include "model/hexgeometry.h"
#include "view/hexlayers.h"
#include "view/labelplaces.h"
#include "view/textlayer.h"

#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace qor {

namespace {

constexpr int kWidth = kHexPictureWidth;
constexpr int kHeight = kHexPictureHeight;
static_assert(kWidth <= 64, "a row of a hex picture is kept in one 64-bit word");

/// A set of pixels of a hex picture: bit x of word y is pixel (x, y).
using PixelBits = std::array<std::uint64_t, kHeight>;

constexpr std::uint64_t kRowBits = (std::uint64_t(1) << kWidth) - 1;

int floor_div(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

bool is_black(QRgb c) {
    return (c & 0xffffffu) == 0;
}

bool is_white(QRgb c) {
    return (c & 0xffffffu) == 0xffffffu;
}

/// The black pixels of a mask.
PixelBits black_bits(const QImage& mask) {
    PixelBits bits{};
    for (int y = 0; y < kHeight; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < kWidth; ++x)
            if (is_black(row[x]))
                bits[std::size_t(y)] |= std::uint64_t(1) << x;
    }
    return bits;
}

bool has_bit(const PixelBits& bits, int x, int y) {
    return (bits[std::size_t(y)] >> x) & 1u;
}

/// True when a layer only replaces pixels inside the ground shape and leaves every other
/// pixel alone: both pictures of the hex picture's size, the mask black and white, the
/// picture black under the mask's white, the mask's black within the ground's.
bool replaces_within(const QImage& picture, const QImage& mask, const PixelBits& ground) {
    const QSize size(kWidth, kHeight);
    if (picture.size() != size || mask.size() != size || picture.depth() != 32 ||
        mask.depth() != 32)
        return false;
    for (int y = 0; y < kHeight; ++y) {
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        const auto* p = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            if (is_white(m[x])) {
                if (!is_black(p[x]))
                    return false;
            } else if (!is_black(m[x]) || !has_bit(ground, x, y)) {
                return false;
            }
        }
    }
    return true;
}

/// A later hex whose picture overlaps a hex's: its steps in columns and rows and the
/// offset of its picture in map pixels.
struct Overlap {
    int dc = 0;
    int dr = 0;
    QPoint offset;
};

/// The hexes drawn after a hex of a column of this parity whose pictures overlap it.
std::vector<Overlap> later_overlaps(bool even_column) {
    std::vector<Overlap> found;
    const int col = even_column ? 2 : 1;
    const int row = 3;
    const QPoint here = hex_picture_rect(col, row).topLeft();
    for (int dc = 0; dc <= 2; ++dc) {
        for (int dr = -2; dr <= 2; ++dr) {
            if (dc == 0 && dr <= 0)
                continue;
            const QPoint offset = hex_picture_rect(col + dc, row + dr).topLeft() - here;
            if (std::abs(offset.x()) < kWidth && std::abs(offset.y()) < kHeight)
                found.push_back({dc, dr, offset});
        }
    }
    return found;
}

/// `bits` moved by `offset` (pixels leaving the picture are lost).
PixelBits shifted(const PixelBits& bits, QPoint offset) {
    PixelBits out{};
    for (int y = 0; y < kHeight; ++y) {
        const int from = y - offset.y();
        if (from < 0 || from >= kHeight)
            continue;
        const std::uint64_t row = bits[std::size_t(from)];
        out[std::size_t(y)] = (offset.x() >= 0 ? row << offset.x() : row >> -offset.x()) & kRowBits;
    }
    return out;
}

/// Where the fine pixels of a hex picture fall among reduced pixels ("cells") for one
/// position of the picture within a reduced pixel: pixel u covers `num` samples from
/// u * num on, cell x holds the samples x * den to x * den + den - 1 counted from the
/// cell the picture starts in.
struct CellMap {
    struct Share {
        std::uint8_t first = 0;  ///< the first cell the pixel falls in
        std::uint8_t weight = 0; ///< its samples there
        std::uint8_t rest = 0;   ///< samples in the next cell
    };
    int width = 0;
    int height = 0;
    std::array<Share, kWidth> columns{};
    std::array<Share, kHeight> rows{};
};

template <std::size_t N>
int map_axis(std::array<CellMap::Share, N>& shares, int phase, const ComposeScale& zoom) {
    for (std::size_t u = 0; u < N; ++u) {
        const int first_sample = phase + int(u) * zoom.num;
        const int cell = first_sample / zoom.den;
        const int in_first = std::min(zoom.num, (cell + 1) * zoom.den - first_sample);
        shares[u] = {std::uint8_t(cell), std::uint8_t(in_first), std::uint8_t(zoom.num - in_first)};
    }
    return (phase + int(N) * zoom.num + zoom.den - 1) / zoom.den;
}

CellMap cell_map(QPoint phase, const ComposeScale& zoom) {
    CellMap map;
    map.width = map_axis(map.columns, phase.x(), zoom);
    map.height = map_axis(map.rows, phase.y(), zoom);
    return map;
}

/// Calls add(cell x, cell y, samples) for each cell that pixel (u, v) falls in.
template <typename Add> void for_each_cell(const CellMap& map, int u, int v, Add&& add) {
    const CellMap::Share& cx = map.columns[std::size_t(u)];
    const CellMap::Share& cy = map.rows[std::size_t(v)];
    add(cx.first, cy.first, cx.weight * cy.weight);
    if (cx.rest)
        add(cx.first + 1, cy.first, cx.rest * cy.weight);
    if (cy.rest) {
        add(cx.first, cy.first + 1, cx.weight * cy.rest);
        if (cx.rest)
            add(cx.first + 1, cy.first + 1, cx.rest * cy.rest);
    }
}

/// A box of cells, [x0, x1) by [y0, y1).
struct CellBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    int width() const { return x1 - x0; }
    CellBox operator&(const CellBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    friend bool operator==(const CellBox&, const CellBox&) = default;
};

/// Signed red, green and blue.
struct Colour {
    int r = 0;
    int g = 0;
    int b = 0;
};

Colour colour_of(QRgb c) {
    return {qRed(c), qGreen(c), qBlue(c)};
}

/// Sums of a reduced pixel in one word: blue, green, red and the samples some hex owns,
/// 16 bits each from the lowest. Words add lane by lane, carries and all, so a sum of
/// words holds the sums of the lanes wherever each final lane lies within 0 to 65535,
/// as a pixel's sums do (at most 255 times 64 samples), whatever negative differences
/// were added on the way.
using Packed = std::uint64_t;

Packed packed(Colour c, int samples = 0) {
    return Packed(std::int64_t(c.b)) + (Packed(std::int64_t(c.g)) << 16) +
           (Packed(std::int64_t(c.r)) << 32) + (Packed(std::int64_t(samples)) << 48);
}

int lane(Packed sums, int k) {
    return int((sums >> (16 * k)) & 0xffffu);
}

/// A layer reduced for one hex position: per cell of the box of cells it reaches, the
/// red, green and blue sums over the samples it covers within the hex's own pixels, less
/// those of the ground beneath it if one is given, else with the samples counted.
struct LayerCells {
    bool made = false;        ///< false: not reduced yet
    CellBox box;              ///< in cells of the hex's cell map
    std::vector<Packed> sums; ///< per cell of the box, row by row
};

LayerCells reduce_layer(const QImage& picture, const QImage* beneath, const PixelBits& covered,
                        const CellMap& map) {
    std::vector<Packed> all(std::size_t(map.width * map.height), 0);
    int x0 = map.width, y0 = map.height, x1 = -1, y1 = -1;
    for (int v = 0; v < kHeight; ++v) {
        const auto* p = reinterpret_cast<const QRgb*>(picture.constScanLine(v));
        const auto* under =
            beneath ? reinterpret_cast<const QRgb*>(beneath->constScanLine(v)) : nullptr;
        for (std::uint64_t bits = covered[std::size_t(v)]; bits; bits &= bits - 1) {
            const int u = std::countr_zero(bits);
            Colour c = colour_of(p[u]);
            if (under) {
                const Colour g = colour_of(under[u]);
                c = {c.r - g.r, c.g - g.g, c.b - g.b};
            }
            const Packed one = packed(c, under ? 0 : 1);
            for_each_cell(map, u, v, [&](int cx, int cy, int samples) {
                all[std::size_t(cy * map.width + cx)] += one * Packed(samples);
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

/// What a composing thread knows of a picture through its mask: whether the reduced
/// stacking can take it (see replaces_within()), the rows and pixels its mask covers,
/// and the layer reduced for each hex position and ground it was met on.
struct LayerShape {
    const QImage* picture = nullptr;
    const QImage* mask = nullptr;
    bool suits = false;
    PixelBits black{};
    int top = 0;                 ///< the first row with black mask pixels
    int bottom = -1;             ///< the last
    std::vector<Packed> colours; ///< every pixel's colour, packed, row by row
    /// The layer reduced, at position * ground slots + the number of the ground beneath
    /// (0: none); see ReducedCache::position() and ground_number().
    std::vector<LayerCells> reduced;
};

/// What one composing thread keeps for a zoom and a ground mask: the ground shape, the
/// hex's own pixels for each combination of later neighbours, the layers' shapes and
/// the layers reduced.
struct ReducedCache {
    ComposeScale zoom{0, 0};
    qint64 ground_key = 0;
    PixelBits ground{};
    std::array<std::vector<Overlap>, 2> overlaps;           ///< [even column]
    std::unordered_map<int, PixelBits> own;                 ///< see own_pixels()
    std::unordered_map<int, CellMap> maps;                  ///< by phase
    std::map<std::pair<qint64, qint64>, LayerShape> shapes; ///< by picture and mask
    /// The shapes met last, by where their pictures lie: most lookups end here.
    std::array<LayerShape*, 1024> recent{};
    std::unordered_map<qint64, int> grounds; ///< a number for each ground picture met
    std::unordered_map<int, int> positions;  ///< see position()
    int ground_slots = 1;                    ///< ground numbers run below this
    int generation = -1;                     ///< see forget_reduced_layers()
    std::size_t reduced_count = 0;
    std::vector<std::uint8_t> average; ///< sum of a pixel's samples to their average

    /// Past this many reduced layers, the cache starts again.
    static constexpr std::size_t kMostReduced = 60000;

    void reset(const ComposeScale& z, const QImage& ground_mask, int ground_count, int now) {
        if (z == zoom && ground_mask.cacheKey() == ground_key && reduced_count < kMostReduced &&
            ground_slots == ground_count + 1 && generation == now)
            return;
        generation = now;
        ground_slots = ground_count + 1;
        zoom = z;
        ground_key = ground_mask.cacheKey();
        ground = black_bits(ground_mask);
        overlaps = {later_overlaps(false), later_overlaps(true)};
        own.clear();
        maps.clear();
        shapes.clear();
        recent.fill(nullptr);
        grounds.clear();
        positions.clear();
        reduced_count = 0;
        const int all = zoom.den * zoom.den;
        average.resize(std::size_t(256 * all));
        for (int n = 0; n < int(average.size()); ++n)
            average[std::size_t(n)] = std::uint8_t(std::min((n + all / 2) / all, 255));
    }

    const CellMap& cells_for(int phase) {
        auto found = maps.find(phase);
        if (found == maps.end())
            found = maps.emplace(phase, cell_map({phase / zoom.den, phase % zoom.den}, zoom)).first;
        return found->second;
    }

    /// The pixels a hex owns: its ground shape less that of the later hexes that
    /// overlap it; `index` is 256 for an even column plus a bit for each later
    /// overlapping hex that exists.
    const PixelBits& own_pixels(int index) {
        auto found = own.find(index);
        if (found != own.end())
            return found->second;
        PixelBits bits = ground;
        const auto& later = overlaps[index >= 256 ? 1 : 0];
        for (std::size_t i = 0; i < later.size(); ++i) {
            if (!((index >> i) & 1))
                continue;
            const PixelBits cover = shifted(ground, later[i].offset);
            for (int y = 0; y < kHeight; ++y)
                bits[std::size_t(y)] &= ~cover[std::size_t(y)];
        }
        return own.emplace(index, bits).first->second;
    }

    /// A number from 1 for each ground picture.
    int ground_number(const QImage& picture) {
        return grounds.try_emplace(picture.cacheKey(), int(grounds.size()) + 1).first->second;
    }

    LayerShape& shape(const QImage& picture, const QImage& mask) {
        const std::size_t slot = ((reinterpret_cast<std::uintptr_t>(&picture) >> 4) ^
                                  (reinterpret_cast<std::uintptr_t>(&mask) >> 6)) %
                                 recent.size();
        LayerShape* last = recent[slot];
        const qint64 picture_key = picture.cacheKey();
        const qint64 mask_key = mask.cacheKey();
        if (last && last->picture == &picture && last->mask == &mask &&
            last->picture->cacheKey() == picture_key && last->mask->cacheKey() == mask_key)
            return *last;
        auto [found, made] = shapes.try_emplace({picture_key, mask_key});
        LayerShape& shape = found->second;
        if (made) {
            shape.suits = replaces_within(picture, mask, ground);
            if (shape.suits) {
                shape.black = black_bits(mask);
                shape.colours.reserve(std::size_t(kWidth * kHeight));
                for (int y = 0; y < kHeight; ++y) {
                    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
                    for (int x = 0; x < kWidth; ++x)
                        shape.colours.push_back(packed(colour_of(row[x])));
                }
                for (int y = 0; y < kHeight; ++y) {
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
        recent[slot] = &shape;
        return shape;
    }

    /// A number from 0 for each pair of a hex's own pixels and its phase.
    int position(int own_index, int phase) {
        return positions.try_emplace(own_index * 64 + phase, int(positions.size())).first->second;
    }

    /// The layer's sums over its pixels within the hex's own, less those of ground
    /// number `beneath` there (0: no ground), for a hex at `position` with the own
    /// pixels and phase given.
    const LayerCells& layer(LayerShape& shape, const QImage* beneath, int beneath_number,
                            int position, int own_index, int phase) {
        const std::size_t slot = std::size_t(position * ground_slots + beneath_number);
        if (slot >= shape.reduced.size())
            shape.reduced.resize(slot + std::size_t(ground_slots));
        // The reference holds until the shape's list grows: the caller adds the cells
        // before asking for another layer.
        LayerCells& cells = shape.reduced[slot];
        if (!cells.made) {
            PixelBits covered = shape.black;
            const PixelBits& own_bits = own_pixels(own_index);
            for (int y = 0; y < kHeight; ++y)
                covered[std::size_t(y)] &= own_bits[std::size_t(y)];
            cells = reduce_layer(*shape.picture, beneath, covered, cells_for(phase));
            cells.made = true;
            ++reduced_count;
        }
        return cells;
    }
};

/// Raised by forget_reduced_layers(): a thread's cache made before starts again.
std::atomic<int> g_generation{0};

ReducedCache& thread_cache() {
    thread_local ReducedCache cache;
    return cache;
}

/// The sums of the reduced picture being composed, per pixel.
struct Sums {
    int width = 0;
    int height = 0;
    std::vector<Packed> pixels;

    void reset(int w, int h) {
        width = w;
        height = h;
        pixels.assign(std::size_t(w) * std::size_t(h), 0);
    }

    /// Writes the averages into `target`; samples that no hex owns are white.
    void finish(QImage& target, const ReducedCache& cache) const {
        const int all = cache.zoom.den * cache.zoom.den;
        const std::uint8_t* average = cache.average.data();
        for (int y = 0; y < height; ++y) {
            auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
            const Packed* in = &pixels[std::size_t(y) * std::size_t(width)];
            for (int x = 0; x < width; ++x) {
                const Packed p = in[x];
                const int white = 255 * (all - lane(p, 3));
                out[x] = qRgb(average[lane(p, 2) + white], average[lane(p, 1) + white],
                              average[lane(p, 0) + white]);
            }
        }
    }
};

/// One layer of a hex above its ground: a picture through its mask, or label letters in
/// one colour.
struct StackedLayer {
    LayerShape* shape = nullptr; ///< for pictures
    QRgb ink = 0;
    LetterRows letters; ///< for labels
    int top = 0;
    int bottom = -1;
};

/// Collects the layers of one hex, then adds what shows of each to the sums.
class HexStacker final : public HexLayerSink {
public:
    HexStacker(ReducedCache& cache, const MapScene& s, Sums& sums)
        : cache_(cache), s_(s), sums_(sums) {}

    /// Stacks the hex at col, row, whose first cell lies at `at` in the sums, with the
    /// own pixels and the position given. False when its pictures do not allow it.
    bool stack(int col, int row, int own_index, int phase, QPoint at) {
        own_index_ = own_index;
        phase_ = phase;
        position_ = cache_.position(own_index, phase);
        map_ = &cache_.cells_for(phase);
        own_ = &cache_.own_pixels(own_index);
        at_ = at;
        whole_ = {0, 0, map_->width, map_->height};
        clip_ = CellBox{-at.x(), -at.y(), sums_.width - at.x(), sums_.height - at.y()} & whole_;
        count_ = 0;
        ground_ = nullptr;
        failed_ = false;
        visit_hex_layers(s_, col, row, s_.tiles, *this);
        if (failed_ || !ground_)
            return false;
        if (clip_.empty())
            return true;
        stack_layers();
        return true;
    }

    void ground(const QImage& picture, const QImage& mask) override {
        LayerShape& shape = cache_.shape(picture, mask);
        ground_number_ = cache_.ground_number(picture);
        if (mask.cacheKey() != cache_.ground_key || !shape.suits ||
            ground_number_ >= cache_.ground_slots)
            failed_ = true;
        ground_ = &shape;
    }

    void layer(const QImage& picture, const QImage& mask) override {
        LayerShape& shape = cache_.shape(picture, mask);
        if (!shape.suits) {
            failed_ = true;
            return;
        }
        StackedLayer& layer = next_layer();
        layer.shape = &shape;
        layer.top = shape.top;
        layer.bottom = shape.bottom;
    }

    void label(const QString& text, QPoint shadow, QPoint at) override {
        const QSize room = label_room(shadow, at);
        add_letters(text, shadow, room, qRgb(0, 0, 0));
        add_letters(text, at, room, s_.look.font.color.rgb());
    }

private:
    StackedLayer& next_layer() {
        if (count_ == layers_.size())
            layers_.emplace_back();
        StackedLayer& layer = layers_[count_++];
        layer.shape = nullptr;
        return layer;
    }

    void add_letters(const QString& text, QPoint point, QSize room, QRgb ink) {
        StackedLayer& layer = next_layer();
        label_letter_rows(text, s_.look.font.font, point, room, layer.letters);
        layer.ink = ink;
        layer.top = layer.letters.top;
        layer.bottom = layer.letters.bottom - 1;
    }

    /// The ground fills the hex's own pixels; each layer above it replaces the ground
    /// where it shows, that is where no layer above it covers. Going from the top down,
    /// a picture layer adds its reduced difference from the ground, then gives back that
    /// difference on its pixels that a layer above hides; letters add their difference
    /// from the ground on the pixels where they show.
    void stack_layers() {
        const QImage& ground = *ground_->picture;
        const int ground_number = ground_number_;
        add_cells(cache_.layer(*ground_, nullptr, 0, position_, own_index_, phase_));
        PixelBits covered{};
        for (std::size_t i = count_; i-- > 0;) {
            const StackedLayer& layer = layers_[i];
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
            if (!any_shown)
                continue;
            const Packed* ground_colours = ground_->colours.data();
            if (!layer.shape) {
                // Letters: their colour where the ground was.
                const Packed ink = packed(colour_of(layer.ink));
                add_pixels(shown, layer.top, layer.bottom,
                           [&](int at) { return ink - ground_colours[at]; });
                continue;
            }
            add_cells(
                cache_.layer(*layer.shape, &ground, ground_number, position_, own_index_, phase_));
            // Hidden pixels: back to the ground's colour, which the layer above then
            // replaces in turn.
            const Packed* mine = layer.shape->colours.data();
            if (any_hidden)
                add_pixels(hidden, layer.top, layer.bottom,
                           [&](int at) { return ground_colours[at] - mine[at]; });
        }
    }

    /// Adds a reduced layer's sums, clipped to the sums' picture.
    void add_cells(const LayerCells& cells) {
        const CellBox part = cells.box & clip_;
        if (part.empty())
            return;
        const int box_width = cells.box.width();
        for (int cy = part.y0; cy < part.y1; ++cy) {
            const Packed* from =
                &cells
                     .sums[std::size_t((cy - cells.box.y0) * box_width + (part.x0 - cells.box.x0))];
            Packed* to = &sums_.pixels[std::size_t(at_.y() + cy) * std::size_t(sums_.width) +
                                       std::size_t(at_.x() + part.x0)];
            for (int i = 0; i < part.width(); ++i)
                to[i] += from[i];
        }
    }

    /// Adds, for each pixel in `bits`, the packed difference(y * width + x) gives, to the
    /// cells it falls in.
    template <typename Difference>
    void add_pixels(const PixelBits& bits, int first_row, int last_row, Difference&& difference) {
        // At one sample per pixel, with the whole hex in the sums' picture, each pixel
        // adds to one cell with no checks.
        const bool single = cache_.zoom.num == 1 && clip_ == whole_;
        const int left = clip_.x0, right = clip_.x1 - 1;
        const int top = clip_.y0, bottom = clip_.y1 - 1;
        for (int v = first_row; v <= last_row; ++v) {
            std::uint64_t b = bits[std::size_t(v)];
            if (!b)
                continue;
            const int row = v * kWidth;
            if (single) {
                Packed* line =
                    &sums_.pixels[std::size_t(at_.y() + map_->rows[std::size_t(v)].first) *
                                      std::size_t(sums_.width) +
                                  std::size_t(at_.x())];
                for (; b; b &= b - 1) {
                    const int u = std::countr_zero(b);
                    line[map_->columns[std::size_t(u)].first] += difference(row + u);
                }
                continue;
            }
            for (; b; b &= b - 1) {
                const int u = std::countr_zero(b);
                const Packed one = difference(row + u);
                for_each_cell(*map_, u, v, [&](int cx, int cy, int n) {
                    if (cx < left || cx > right || cy < top || cy > bottom)
                        return;
                    sums_.pixels[std::size_t(at_.y() + cy) * std::size_t(sums_.width) +
                                 std::size_t(at_.x() + cx)] += one * Packed(n);
                });
            }
        }
    }

    ReducedCache& cache_;
    const MapScene& s_;
    Sums& sums_;
    int own_index_ = 0;
    int phase_ = 0;
    int position_ = 0;
    const CellMap* map_ = nullptr;
    const PixelBits* own_ = nullptr;
    QPoint at_;
    CellBox whole_; ///< every cell of the hex
    CellBox clip_;  ///< the cells of the hex that lie in the sums' picture
    LayerShape* ground_ = nullptr;
    int ground_number_ = 0;
    bool failed_ = false;
    std::vector<StackedLayer> layers_;
    std::size_t count_ = 0;
};

} // namespace

bool compose_reduced(QImage& target, const MapScene& s, const QRect& map_area,
                     const ComposeScale& zoom) {
    if (s.look.hex_grid || zoom.num >= zoom.den || zoom.num < 1 || zoom.den > 8 ||
        target.isNull() || target.format() != QImage::Format_RGB32)
        return false;
    if (s.tiles.ground_mask.size() != QSize(kWidth, kHeight) || s.tiles.ground_mask.depth() != 32)
        return false;
    ReducedCache& cache = thread_cache();
    cache.reset(zoom, s.tiles.ground_mask, s.tiles.ground_count(), g_generation.load());
    const QPoint origin(floor_div(map_area.left() * zoom.num, zoom.den),
                        floor_div(map_area.top() * zoom.num, zoom.den));
    thread_local Sums sums;
    sums.reset(target.width(), target.height());
    HexStacker stacker(cache, s, sums);
    const HexRange range = visible_range(map_area, s.map_width(), s.map_height());
    // The hexes' shares add up in any order: row by row keeps the sums being added to
    // close together in memory.
    for (int row = range.first_row; row <= range.last_row; ++row) {
        for (int col = range.first_col; col <= range.last_col; ++col) {
            const bool even = col % 2 == 0;
            const auto& later = cache.overlaps[even ? 1 : 0];
            int own_index = even ? 256 : 0;
            for (std::size_t i = 0; i < later.size(); ++i)
                if (s.map.contains(col + later[i].dc, row + later[i].dr))
                    own_index |= 1 << i;
            const QPoint corner = hex_picture_rect(col, row).topLeft() * zoom.num;
            const QPoint cell(floor_div(corner.x(), zoom.den), floor_div(corner.y(), zoom.den));
            const QPoint phase = corner - cell * zoom.den;
            if (!stacker.stack(col, row, own_index, phase.x() * zoom.den + phase.y(),
                               cell - origin))
                return false;
        }
    }
    sums.finish(target, cache);
    return true;
}

void forget_reduced_layers() {
    ++g_generation;
}

} // namespace qor
