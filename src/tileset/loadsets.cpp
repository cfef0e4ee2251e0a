// SPDX-License-Identifier: MIT
#include "tileset/loadsets.h"

#include "tileset/bitmapfile.h"
#include "tileset/tilepieces.h"
#include "tileset/tilesetpath.h"

#include <QFileInfo>

namespace qor {

namespace {

/// Loads the pictures of one set in order and stops at the first that fails:
///
///   SetPictures(folder, base, cache).picture("sprites\\", entry.sprite, fit).error
class SetPictures {
public:
    // Both strings are kept by reference, so they must outlive the object. The load functions
    // below use it as a temporary within one expression, and the message is copied out of `error`
    // before the temporary goes.
    SetPictures(const QString& folder, const QString& base, PictureCache* cache)
        : folder_(folder), base_(base), cache_(cache) {}

    /// Loads subfolder + base + ".bmp" into `image`.
    SetPictures& picture(const char* subfolder, QImage& image, PictureFit fit) {
        // The fit is part of the key because one file gives different pictures under different
        // fits: "clear" from "sprites\" as HexPicture is kept under "sprites\clear.bmp|1". Without
        // a cache the table is null and the file is read each time.
        return cached(
            cache_ ? &cache_->images : nullptr, key(subfolder, int(fit)), image,
            [&](QImage& out) { return load_tileset_picture(folder_, name(subfolder), out, fit); });
    }

    /// Loads a hill or zone sheet and cuts it into `pieces`, padded with `pad`.
    SetPictures& edge_sheet(const char* subfolder, QRgb pad, zoneset::Pieces& pieces) {
        // The pad takes the place of the fit in the key, since the same sheet padded black or
        // white gives different pieces. Hill, zone and hexside sets share this table, so a sheet
        // named by several of them is cut once.
        return cached(cache_ ? &cache_->edge_pieces : nullptr, key(subfolder, pad), pieces,
                      [&](zoneset::Pieces& out) {
                          return sheet(subfolder,
                                       [&](const QImage& s) { out = cut_edge_sheet(s, pad); });
                      });
    }

    /// Loads a road sheet and cuts it into `pieces`, padded with `pad`.
    SetPictures& road_sheet(const char* subfolder, QRgb pad,
                            std::array<QImage, kRoadPieces>& pieces) {
        // Road pieces need a table of their own: the key does not say how a sheet was cut, so a
        // road sheet and an edge sheet of the same name and pad would have equal keys.
        return cached(cache_ ? &cache_->road_pieces : nullptr, key(subfolder, pad), pieces,
                      [&](std::array<QImage, kRoadPieces>& out) {
                          return sheet(subfolder,
                                       [&](const QImage& s) { out = cut_road_sheet(s, pad); });
                      });
    }

    // Set by the first picture that fails and kept from then on, which turns the remaining calls
    // of the chain into no-ops.
    std::optional<QString> error;

private:
    /// Takes `out` from `table` under `key`, or makes it with `make` and adds it there.
    template <typename Value, typename Make>
    SetPictures& cached(QHash<QString, Value>* table, const QString& key, Value& out, Make make) {
        if (error)
            return *this;
        if (table) {
            if (const auto found = table->constFind(key); found != table->cend()) {
                // Copies share their pixels until one is written to, so a hit costs neither a read
                // nor a new picture.
                out = *found;
                return *this;
            }
        }
        error = make(out);
        // Only successes are stored, so an entry that is found can be used without a further
        // check.
        if (!error && table)
            table->insert(key, out);
        return *this;
    }

    /// Loads a whole sheet and hands it to `cut`.
    template <typename Cut> std::optional<QString> sheet(const char* subfolder, Cut cut) {
        QImage whole;
        auto failed = load_tileset_picture(folder_, name(subfolder), whole, PictureFit::AsLoaded);
        // Cutting happens only after a successful load, so on failure the caller's pieces stay as
        // they were.
        if (!failed)
            cut(whole);
        return failed;
    }

    QString name(const char* subfolder) const {
        return QString::fromLatin1(subfolder) + base_ + QStringLiteral(".bmp");
    }
    /// The file and how it was made into a picture or pieces.
    QString key(const char* subfolder, quint32 how) const {
        // The folder is not in the key, so one cache must serve a single tileset folder. Names are
        // compared as spelled: two spellings that differ in case are read separately even if they
        // lead to the same file.
        return name(subfolder) + u'|' + QString::number(how);
    }

    const QString& folder_;
    const QString& base_;
    PictureCache* cache_;
};

std::optional<QString> load_edge_sheets(zoneset& entry, const QString& base, const QString& folder,
                                        PictureCache* cache) {
    return SetPictures(folder, base, cache)
        .edge_sheet("sprites\\", kPicturePad, entry.sprites)
        .edge_sheet("masks\\", kMaskPad, entry.masks)
        .error;
}

} // namespace

std::optional<QString> load_tileset_picture(const QString& folder, const QString& relative,
                                            QImage& image, PictureFit fit) {
    // Loading goes into a local picture first, so `image` is left untouched when the file fails.
    QImage loaded;
    if (auto error = load_bitmap(find_tileset_file(tileset_path(folder, relative)), loaded))
        return error;
    // The pads are neutral when a layer is drawn: black adds nothing in the OR and white keeps the
    // map in the AND. A picture 40 wide thus gets columns 40 to 58 filled without marking the map
    // there.
    switch (fit) {
    case PictureFit::AsLoaded:
        image = loaded;
        break;
    case PictureFit::HexPicture:
        image = fit_hex_picture(loaded, kPicturePad);
        break;
    case PictureFit::HexMask:
        image = fit_hex_picture(loaded, kMaskPad);
        break;
    }
    return std::nullopt;
}

// No mask is loaded here, because ground sets share the tileset's single ground mask.
std::optional<QString> Load_Ground(groundset& entry, const QString& base, const QString& folder,
                                   PictureCache* cache) {
    return SetPictures(folder, base, cache)
        .picture("sprites\\", entry.sprite, PictureFit::HexPicture)
        .picture("icons\\", entry.icon, PictureFit::AsLoaded)
        .picture("toolbar\\", entry.toolbar, PictureFit::AsLoaded)
        .error;
}

std::optional<QString> Load_feature(featureset& entry, const QString& base, const QString& folder,
                                    PictureCache* cache) {
    return SetPictures(folder, base, cache)
        .picture("sprites\\", entry.sprite, PictureFit::HexPicture)
        .picture("masks\\", entry.mask, PictureFit::HexMask)
        .picture("icons\\", entry.icon, PictureFit::AsLoaded)
        .picture("toolbar\\", entry.toolbar, PictureFit::AsLoaded)
        .error;
}

std::optional<QString> Load_Hill(zoneset& entry, const QString& base, const QString& folder,
                                 PictureCache* cache) {
    return load_edge_sheets(entry, base, folder, cache);
}

std::optional<QString> Load_Zone(zoneset& entry, const QString& base, const QString& folder,
                                 PictureCache* cache) {
    return load_edge_sheets(entry, base, folder, cache);
}

std::optional<QString> Load_Road(roadset& entry, const QString& base, const QString& folder,
                                 PictureCache* cache) {
    // The tool bar picture comes before the icon, unlike in ground and feature sets; when both are
    // missing, the message names the tool bar file.
    return SetPictures(folder, base, cache)
        .road_sheet("sprites\\", kPicturePad, entry.sprites)
        .road_sheet("masks\\", kMaskPad, entry.masks)
        .picture("toolbar\\", entry.toolbar, PictureFit::AsLoaded)
        .picture("icons\\", entry.icon, PictureFit::AsLoaded)
        .error;
}

std::optional<QString> Load_Hexside(hexsideset& entry, const QString& base, const QString& folder,
                                    PictureCache* cache) {
    if (auto error = SetPictures(folder, base, cache)
                         .edge_sheet("sprites\\", kPicturePad, entry.sprites)
                         .edge_sheet("masks\\", kMaskPad, entry.masks)
                         .picture("toolbar\\", entry.toolbar, PictureFit::AsLoaded)
                         .picture("icons\\", entry.icon, PictureFit::AsLoaded)
                         .error)
        return error;
    // The lower-side sheets are optional: a set without its "_low" picture sheet has
    // none, and once that sheet is there its mask sheet must be too.
    const QString low = hexside_low_base(base);
    // Existence is tested first because loading a missing file would be an error. Only the picture
    // sheet counts: a "_low" mask sheet alone is ignored.
    if (!QFileInfo::exists(find_tileset_file(
            tileset_path(folder, QStringLiteral("sprites\\") + low + QStringLiteral(".bmp")))))
        return std::nullopt;
    return SetPictures(folder, low, cache)
        .edge_sheet("sprites\\", kPicturePad, entry.low_sprites)
        .edge_sheet("masks\\", kMaskPad, entry.low_masks)
        .error;
}

// The scaled tileset builds its high-resolution names through this too, so both agree on the
// suffix. It passes an unknown, empty base on unchanged, since "_low" alone would look like a real
// name.
QString hexside_low_base(const QString& base) {
    return base + QStringLiteral("_low");
}

} // namespace qor
