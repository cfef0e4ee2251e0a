// SPDX-License-Identifier: MIT
#include "tileset/scaledtileset.h"

#include "tileset/bitmapfile.h"
#include "tileset/tilepieces.h"
#include "tileset/tilesetpath.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace qor {

struct ScaledPictureCache::State {
    std::mutex lock;
    int scale = 0;
    std::vector<qint64> fingerprint; ///< of the tileset the pictures were made from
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

constexpr QRgb kWhite = 0xffffffu;

/// For every pixel of a line of `out` pixels at `scale` / kHiresFactor of a line of high-
/// resolution pixels: which of those it covers and by how much. Lengths are counted in
/// units of 1 / scale high-resolution pixels, so output pixel i covers [4i, 4i + 4)
/// and high-resolution pixel j covers [j * scale, (j + 1) * scale); every output pixel
/// gets weights that add up to kHiresFactor.
///
///     scale 3:  hires |  0  |  1  |  2  |  3  |      (3 units each)
///               out   |  0   |  1   |  2   |          (4 units each)
///               out 0 = 3/4 of hires 0 + 1/4 of hires 1
std::vector<std::vector<std::pair<int, int>>> area_taps(int out, int scale) {
    std::vector<std::vector<std::pair<int, int>>> taps(static_cast<std::size_t>(out));
    for (int i = 0; i < out; ++i) {
        const int lo = kHiresFactor * i;
        const int hi = lo + kHiresFactor;
        for (int j = lo / scale; j * scale < hi; ++j) {
            const int w = std::min(hi, (j + 1) * scale) - std::max(lo, j * scale);
            if (w > 0)
                taps[std::size_t(i)].emplace_back(j, w);
        }
    }
    return taps;
}

QImage rgb32(const QImage& image) {
    return image.format() == QImage::Format_RGB32 ? image
                                                  : image.convertToFormat(QImage::Format_RGB32);
}

/// Makes `picture` black wherever `mask` is white, as every layer picture must be: a
/// smoothed edge would otherwise tint the map around the shape.
void clear_outside(QImage& picture, const QImage& mask) {
    if (picture.isNull() || mask.isNull())
        return;
    const int width = std::min(picture.width(), mask.width());
    const int height = std::min(picture.height(), mask.height());
    for (int y = 0; y < height; ++y) {
        auto* p = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if ((m[x] & kWhite) == kWhite)
                p[x] = 0xff000000u;
    }
}

} // namespace

QImage enlarge_picture(const QImage& picture, int scale) {
    if (picture.isNull() || scale == 1)
        return picture;
    const QImage smooth = rgb32(picture).scaled(picture.size() * scale, Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation);
    return rgb32(smooth);
}

QImage enlarge_mask(const QImage& mask, int scale) {
    if (mask.isNull() || scale == 1)
        return mask;
    const QImage source = rgb32(mask);
    QImage out(source.size() * scale, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y / scale));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            to[x] = from[x / scale] | 0xff000000u;
    }
    return out;
}

QImage reduce_picture(const QImage& hires, int scale) {
    if (hires.isNull() || scale == kHiresFactor)
        return hires;
    const QImage source = rgb32(hires);
    const int width = source.width() * scale / kHiresFactor;
    const int height = source.height() * scale / kHiresFactor;
    QImage out(width, height, QImage::Format_RGB32);
    const auto across = area_taps(width, scale);
    const auto down = area_taps(height, scale);
    constexpr int kTotal = kHiresFactor * kHiresFactor;
    for (int y = 0; y < height; ++y) {
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int r = 0, g = 0, b = 0;
            for (const auto& [sy, wy] : down[std::size_t(y)]) {
                const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
                for (const auto& [sx, wx] : across[std::size_t(x)]) {
                    const QRgb p = row[sx];
                    r += qRed(p) * wx * wy;
                    g += qGreen(p) * wx * wy;
                    b += qBlue(p) * wx * wy;
                }
            }
            to[x] = qRgb((r + kTotal / 2) / kTotal, (g + kTotal / 2) / kTotal,
                         (b + kTotal / 2) / kTotal);
        }
    }
    return out;
}

QImage reduce_mask(const QImage& hires, int scale) {
    if (hires.isNull() || scale == kHiresFactor)
        return hires;
    const QImage source = rgb32(hires);
    const int width = source.width() * scale / kHiresFactor;
    const int height = source.height() * scale / kHiresFactor;
    QImage out(width, height, QImage::Format_RGB32);
    // The centre of output pixel i lies at (i + 1/2) * 4 / scale high-resolution pixels.
    auto centre = [scale](int i) { return (2 * i + 1) * kHiresFactor / (2 * scale); };
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(centre(y)));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = from[centre(x)] | 0xff000000u;
    }
    return out;
}

namespace {

/// Where a layer picture lies in its file: the file (relative to the tileset folder, as
/// the information file names it), the piece of it, and the padding of a piece beyond
/// the file's edge. An empty name: the picture has no file of its own to look for.
struct PieceOf {
    QString file;
    QRect rect;
    QRgb pad;
};

/// Makes one tileset's pictures at a scale, set by set.
class ScaledBuilder {
public:
    ScaledBuilder(const TilesetOrigin& origin, int scale) : origin_(origin), scale_(scale) {
        has_hires_ = !origin.folder.isEmpty() &&
                     QFileInfo(find_tileset_file(
                                   tileset_path(origin.folder, QString::fromUtf16(kHiresFolder))))
                         .isDir();
    }

    QImage mask(const QImage& normal, const PieceOf& piece) {
        if (normal.isNull())
            return normal;
        const QImage hires = hires_piece(piece);
        return hires.isNull() ? enlarge_mask(normal, scale_) : reduce_mask(hires, scale_);
    }

    /// A picture at the scale. An enlarged one is made black where `scaled_mask` lets the
    /// map through, since smoothing spreads its colours beyond its shape; a high-
    /// resolution one is taken as drawn.
    QImage picture(const QImage& normal, const PieceOf& piece, const QImage& scaled_mask) {
        if (normal.isNull())
            return normal;
        const QImage hires = hires_piece(piece);
        if (!hires.isNull())
            return reduce_picture(hires, scale_);
        QImage out = enlarge_picture(normal, scale_);
        clear_outside(out, scaled_mask);
        return out;
    }

    /// Forgets the files read so far: each set's sheets are held only while it is made.
    void next_set() { files_.clear(); }

    /// The warning line, or empty.
    QString warning() const {
        if (refused_.isEmpty())
            return {};
        QStringList names(refused_.cbegin(), refused_.cend());
        names.sort();
        return QStringLiteral("High-resolution pictures: %1 of %2 refused (missing, unreadable "
                              "or not %3 times the size), enlarged instead; the first is %4")
            .arg(refused_.size())
            .arg(refused_.size() + used_.size())
            .arg(kHiresFactor)
            .arg(QString::fromUtf16(kHiresFolder) + names.front());
    }

private:
    /// The piece cut from the high-resolution file, or a null picture when it has none.
    QImage hires_piece(const PieceOf& piece) {
        if (!has_hires_ || piece.file.isEmpty())
            return {};
        const QImage file = hires_file(piece.file);
        if (file.isNull())
            return {};
        const QRect rect(piece.rect.topLeft() * kHiresFactor, piece.rect.size() * kHiresFactor);
        return cut_piece(file, rect, piece.pad);
    }

    /// The high-resolution file for `name`, read once per set; null when refused.
    QImage hires_file(const QString& name) {
        const QString key = QString(name).replace(u'\\', u'/');
        if (const auto found = files_.constFind(key); found != files_.cend())
            return *found;
        QImage image = read_hires(name);
        (image.isNull() ? refused_ : used_).insert(key);
        files_.insert(key, image);
        return image;
    }

    QImage read_hires(const QString& name) const {
        const QString normal_path = find_tileset_file(tileset_path(origin_.folder, name));
        const QString hires_path = find_tileset_file(
            tileset_path(origin_.folder, QString::fromUtf16(kHiresFolder) + name));
        QImageReader reader(normal_path, "BMP");
        const QSize normal = reader.size();
        QImage image;
        if (!normal.isValid() || load_bitmap(hires_path, image))
            return {};
        if (image.size() != normal * kHiresFactor)
            return {};
        return image;
    }

    const TilesetOrigin& origin_;
    int scale_;
    bool has_hires_ = false;
    QHash<QString, QImage> files_;
    QSet<QString> used_;
    QSet<QString> refused_;
};

const QRect kWholeHex(0, 0, kHexPictureWidth, kHexPictureHeight);

/// The base name of entry i of a list, or empty where the origin does not know it.
QString base_of(const std::vector<QString>& bases, std::size_t i) {
    return i < bases.size() ? bases[i] : QString();
}

QString file_in(const char* folder, const QString& base) {
    return base.isEmpty() ? QString() : QString::fromLatin1(folder) + base + QStringLiteral(".bmp");
}

void scale_edge_sheets(ScaledBuilder& b, zoneset& set, const QString& base) {
    const QString sprites = file_in("sprites\\", base);
    const QString masks = file_in("masks\\", base);
    for (int side = 1; side <= 6; ++side)
        for (int v = 1; v <= kEdgeVariants; ++v) {
            const QRect rect = edge_piece_rect(side, v);
            QImage& mask = set.masks[side - 1][v - 1];
            QImage& sprite = set.sprites[side - 1][v - 1];
            mask = b.mask(mask, {masks, rect, kMaskPad});
            sprite = b.picture(sprite, {sprites, rect, kPicturePad}, mask);
        }
    b.next_set();
}

void scale_road(ScaledBuilder& b, roadset& set, const QString& base) {
    const QString sprites = file_in("sprites\\", base);
    const QString masks = file_in("masks\\", base);
    for (int k = 1; k <= kRoadPieces; ++k) {
        const QRect rect = road_piece_rect(k);
        QImage& mask = set.masks[std::size_t(k - 1)];
        QImage& sprite = set.sprites[std::size_t(k - 1)];
        mask = b.mask(mask, {masks, rect, kMaskPad});
        sprite = b.picture(sprite, {sprites, rect, kPicturePad}, mask);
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
            out.ground_mask);
    }
    for (std::size_t i = 0; i < out.featuresets.size(); ++i) {
        featureset& f = out.featuresets[i];
        const QString base = base_of(origin.feature_bases, i);
        f.mask = b.mask(f.mask, {file_in("masks\\", base), kWholeHex, kMaskPad});
        f.sprite =
            b.picture(f.sprite, {file_in("sprites\\", base), kWholeHex, kPicturePad}, f.mask);
    }
    b.next_set();
    for (std::size_t i = 0; i < out.hillsets.size(); ++i)
        scale_edge_sheets(b, out.hillsets[i], base_of(origin.hill_bases, i));
    for (std::size_t i = 0; i < out.zonesets.size(); ++i)
        scale_edge_sheets(b, out.zonesets[i], base_of(origin.zone_bases, i));
    for (std::size_t i = 0; i < out.roadsets.size(); ++i)
        scale_road(b, out.roadsets[i], base_of(origin.road_bases, i));
    warning = b.warning();
    return out;
}

/// Everything a scaled copy is made from: the pictures (by their cache keys, which
/// change whenever a picture does), the sets' indices and the folder.
std::vector<qint64> fingerprint_of(const Tileset& t) {
    std::vector<qint64> f;
    f.reserve(1024);
    f.push_back(qHash(t.origin.folder));
    f.push_back(t.ground_mask.cacheKey());
    for (const groundset& g : t.groundsets)
        f.push_back(g.sprite.cacheKey());
    for (const featureset& x : t.featuresets) {
        f.push_back(x.sprite.cacheKey());
        f.push_back(x.mask.cacheKey());
    }
    auto edges = [&f](const std::vector<zoneset>& list) {
        f.push_back(qint64(list.size()));
        for (const zoneset& z : list) {
            f.push_back(z.ground_index | z.water_index << 8 | z.hills_index << 16);
            for (const auto& row : z.sprites)
                for (const QImage& image : row)
                    f.push_back(image.cacheKey());
            for (const auto& row : z.masks)
                for (const QImage& image : row)
                    f.push_back(image.cacheKey());
        }
    };
    edges(t.hillsets);
    edges(t.zonesets);
    for (const roadset& r : t.roadsets) {
        for (const QImage& image : r.sprites)
            f.push_back(image.cacheKey());
        for (const QImage& image : r.masks)
            f.push_back(image.cacheKey());
    }
    f.push_back(qint64(t.groundsets.size()) << 32 | qint64(t.featuresets.size()) << 16 |
                qint64(t.roadsets.size()));
    return f;
}

} // namespace

std::shared_ptr<const Tileset> scaled_tileset(const Tileset& tiles, int scale) {
    scale = std::clamp(scale, 2, kMaxPictureScale);
    ScaledPictureCache::State& cache = tiles.scaled.state();
    std::vector<qint64> fingerprint = fingerprint_of(tiles);
    const std::lock_guard guard(cache.lock);
    if (cache.pictures && cache.scale == scale && cache.fingerprint == fingerprint)
        return cache.pictures;
    // Only one scale is kept: a tileset at 4 times the size is large enough.
    cache.pictures.reset();
    QString warning;
    cache.pictures = std::make_shared<const Tileset>(build_scaled(tiles, scale, warning));
    cache.scale = scale;
    cache.fingerprint = std::move(fingerprint);
    cache.warning = warning;
    return cache.pictures;
}

QString hires_warning(const Tileset& tiles) {
    ScaledPictureCache::State& cache = tiles.scaled.state();
    const std::lock_guard guard(cache.lock);
    return cache.warning;
}

} // namespace qor
