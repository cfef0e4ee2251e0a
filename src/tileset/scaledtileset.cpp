// SPDX-License-Identifier: MIT
#include "tileset/scaledtileset.h"

#include "tileset/hiresfiles.h"
#include "tileset/loadsets.h"
#include "tileset/tilepieces.h"

#include <QHash>

#include <algorithm>
#include <mutex>
#include <vector>

namespace qor {

struct ScaledPictureCache::State {
    std::mutex lock;
    int scale = 0;
    std::shared_ptr<const Tileset> pictures;
    QString warning;
};

ScaledPictureCache::ScaledPictureCache() : state_(std::make_shared<State>()) {}
ScaledPictureCache::ScaledPictureCache(const ScaledPictureCache&)
    : state_(std::make_shared<State>()) {}
ScaledPictureCache& ScaledPictureCache::operator=(const ScaledPictureCache&) {
    state_ = std::make_shared<State>();
    return *this;
}
ScaledPictureCache::~ScaledPictureCache() = default;

namespace {

/// A picture made once per builder: from which normal picture, through which scaled
/// mask (0: a mask itself), for which piece of which file. Sets that share a file share
/// its pictures at every scale too.
struct MadeKey {
    qint64 normal = 0;
    qint64 mask = 0;
    QPoint at;
    QString file;
    friend bool operator==(const MadeKey&, const MadeKey&) = default;
};

std::size_t qHash(const MadeKey& key, std::size_t seed = 0) {
    return qHashMulti(seed, key.normal, key.mask, key.at.x(), key.at.y(), key.file);
}

/// Makes one tileset's pictures at a scale, set by set.
class ScaledBuilder {
public:
    ScaledBuilder(const TilesetOrigin& origin, int scale) : hires_(origin), scale_(scale) {}

    QImage mask(const QImage& normal, const PieceOf& piece) {
        if (normal.isNull())
            return normal;
        return made({normal.cacheKey(), 0, piece.rect.topLeft(), piece.file}, [&] {
            const QImage hires = hires_.piece(piece);
            return hires.isNull() ? enlarge_mask(normal, scale_) : reduce_mask(hires, scale_);
        });
    }

    /// A picture at the scale. An enlarged one is made black where `scaled_mask` lets the
    /// map through, since smoothing spreads its colours beyond its shape; a high-
    /// resolution one is taken as drawn.
    QImage picture(const QImage& normal, const PieceOf& piece, const QImage& normal_mask,
                   const QImage& scaled_mask) {
        if (normal.isNull())
            return normal;
        return made({normal.cacheKey(), scaled_mask.cacheKey(), piece.rect.topLeft(), piece.file},
                    [&] {
                        const QImage hires = hires_.piece(piece);
                        if (!hires.isNull())
                            return reduce_picture(hires, scale_);
                        QImage out = enlarge_picture(bled(normal, normal_mask), scale_);
                        clear_outside(out, scaled_mask);
                        return out;
                    });
    }

    /// Done with a set: its high-resolution sheets are let go.
    void next_set() { hires_.nextSet(); }
    QString warning() const { return hires_.warning(); }

private:
    template <typename Make> QImage made(const MadeKey& key, Make make) {
        if (const auto found = made_.constFind(key); found != made_.cend())
            return *found;
        const QImage image = make();
        made_.insert(key, image);
        return image;
    }

    HiresFiles hires_;
    int scale_;
    QHash<MadeKey, QImage> made_;
};

const QRect kWholeHex(0, 0, kHexPictureWidth, kHexPictureHeight);

/// The base name of entry i of a list, or empty where the origin does not know it.
QString base_of(const std::vector<QString>& bases, std::size_t i) {
    return i < bases.size() ? bases[i] : QString();
}

QString file_in(const char* folder, const QString& base) {
    return base.isEmpty() ? QString() : QString::fromLatin1(folder) + base + QStringLiteral(".bmp");
}

/// One picture and its own mask made at the builder's scale, in place.
void scale_layer(ScaledBuilder& b, QImage& sprite, QImage& mask, const PieceOf& sprite_piece,
                 const PieceOf& mask_piece) {
    const QImage normal_mask = mask;
    mask = b.mask(normal_mask, mask_piece);
    sprite = b.picture(sprite, sprite_piece, normal_mask, mask);
}

/// The 24 pieces of a pair of edge sheets (hill, zone or hexside sheets) made at the
/// builder's scale, in place.
void scale_edge_pieces(ScaledBuilder& b, zoneset::Pieces& sprite_pieces,
                       zoneset::Pieces& mask_pieces, const QString& base) {
    const QString sprites = file_in("sprites\\", base);
    const QString masks = file_in("masks\\", base);
    for (int side = 1; side <= 6; ++side)
        for (int v = 1; v <= kEdgeVariants; ++v) {
            const QRect rect = edge_piece_rect(side, v);
            scale_layer(b, sprite_pieces[side - 1][v - 1], mask_pieces[side - 1][v - 1],
                        {sprites, rect, kPicturePad}, {masks, rect, kMaskPad});
        }
}

void scale_edge_sheets(ScaledBuilder& b, zoneset& set, const QString& base) {
    scale_edge_pieces(b, set.sprites, set.masks, base);
    b.next_set();
}

/// A hexside set's sheets, and its lower-side sheets where it has them.
void scale_hexside(ScaledBuilder& b, hexsideset& set, const QString& base) {
    scale_edge_pieces(b, set.sprites, set.masks, base);
    if (set.has_low())
        scale_edge_pieces(b, set.low_sprites, set.low_masks,
                          base.isEmpty() ? base : hexside_low_base(base));
    b.next_set();
}

void scale_road(ScaledBuilder& b, roadset& set, const QString& base) {
    const QString sprites = file_in("sprites\\", base);
    const QString masks = file_in("masks\\", base);
    for (int k = 1; k <= kRoadPieces; ++k) {
        const QRect rect = road_piece_rect(k);
        scale_layer(b, set.sprites[std::size_t(k - 1)], set.masks[std::size_t(k - 1)],
                    {sprites, rect, kPicturePad}, {masks, rect, kMaskPad});
    }
    b.next_set();
}

/// `tiles` with every layer picture made at `scale`.
Tileset build_scaled(const Tileset& tiles, int scale, QString& warning) {
    Tileset out = tiles;
    const TilesetOrigin& origin = tiles.origin;
    ScaledBuilder b(origin, scale);
    out.ground_mask =
        b.mask(tiles.ground_mask, {QStringLiteral("masks\\ground.bmp"), kWholeHex, kMaskPad});
    for (std::size_t i = 0; i < out.groundsets.size(); ++i) {
        QImage& sprite = out.groundsets[i].sprite;
        sprite = b.picture(
            sprite, {file_in("sprites\\", base_of(origin.ground_bases, i)), kWholeHex, kPicturePad},
            tiles.ground_mask, out.ground_mask);
    }
    for (std::size_t i = 0; i < out.featuresets.size(); ++i) {
        featureset& f = out.featuresets[i];
        const QString base = base_of(origin.feature_bases, i);
        scale_layer(b, f.sprite, f.mask, {file_in("sprites\\", base), kWholeHex, kPicturePad},
                    {file_in("masks\\", base), kWholeHex, kMaskPad});
    }
    b.next_set();
    for (std::size_t i = 0; i < out.hillsets.size(); ++i)
        scale_edge_sheets(b, out.hillsets[i], base_of(origin.hill_bases, i));
    for (std::size_t i = 0; i < out.zonesets.size(); ++i)
        scale_edge_sheets(b, out.zonesets[i], base_of(origin.zone_bases, i));
    for (std::size_t i = 0; i < out.roadsets.size(); ++i)
        scale_road(b, out.roadsets[i], base_of(origin.road_bases, i));
    for (std::size_t i = 0; i < out.hexsidesets.size(); ++i)
        scale_hexside(b, out.hexsidesets[i], base_of(origin.hexside_bases, i));
    warning = b.warning();
    return out;
}

} // namespace

std::shared_ptr<const Tileset> scaled_tileset(const Tileset& tiles, int scale) {
    scale = std::clamp(scale, 2, kMaxPictureScale);
    // The cache belongs to this load of the tileset (a copy starts with an empty one),
    // whose pictures do not change: the scale alone decides.
    ScaledPictureCache::State& cache = tiles.scaled.state();
    const std::lock_guard guard(cache.lock);
    if (cache.pictures && cache.scale == scale)
        return cache.pictures;
    // Only one scale is kept: a tileset at 4 times the size is large enough.
    cache.pictures.reset();
    QString warning;
    cache.pictures = std::make_shared<const Tileset>(build_scaled(tiles, scale, warning));
    cache.scale = scale;
    cache.warning = warning;
    return cache.pictures;
}

QString hires_warning(const Tileset& tiles) {
    ScaledPictureCache::State& cache = tiles.scaled.state();
    const std::lock_guard guard(cache.lock);
    return cache.warning;
}

} // namespace qor
