// SPDX-License-Identifier: MIT
#include "tileset/loadsets.h"

#include "tileset/bitmapfile.h"
#include "tileset/tilepieces.h"
#include "tileset/tilesetpath.h"

namespace qor {

namespace {

/// Loads the pictures of one set in order and stops at the first that fails:
///
///   SetPictures(folder, base).picture("sprites\\", entry.sprite, fit).picture(...).error
class SetPictures {
public:
    SetPictures(const QString& folder, const QString& base) : folder_(folder), base_(base) {}

    /// Loads subfolder + base + ".bmp" into `image`.
    SetPictures& picture(const char* subfolder, QImage& image, PictureFit fit) {
        if (!error)
            error = load_tileset_picture(folder_, name(subfolder), image, fit);
        return *this;
    }

    /// Loads a sheet and hands it to `cut`, which fills the pieces from it.
    template <typename Cut> SetPictures& sheet(const char* subfolder, Cut cut) {
        QImage whole;
        picture(subfolder, whole, PictureFit::AsLoaded);
        if (!error)
            cut(whole);
        return *this;
    }

    std::optional<QString> error;

private:
    QString name(const char* subfolder) const {
        return QString::fromLatin1(subfolder) + base_ + QStringLiteral(".bmp");
    }

    const QString& folder_;
    const QString& base_;
};

std::optional<QString> load_edge_sheets(zoneset& entry, const QString& base,
                                        const QString& folder) {
    return SetPictures(folder, base)
        .sheet("sprites\\",
               [&](const QImage& s) { entry.sprites = cut_edge_sheet(s, kPicturePad); })
        .sheet("masks\\", [&](const QImage& s) { entry.masks = cut_edge_sheet(s, kMaskPad); })
        .error;
}

} // namespace

std::optional<QString> load_tileset_picture(const QString& folder, const QString& relative,
                                            QImage& image, PictureFit fit) {
    QImage loaded;
    if (auto error = load_bitmap(find_tileset_file(tileset_path(folder, relative)), loaded))
        return error;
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

std::optional<QString> Load_Ground(groundset& entry, const QString& base, const QString& folder) {
    return SetPictures(folder, base)
        .picture("sprites\\", entry.sprite, PictureFit::HexPicture)
        .picture("icons\\", entry.icon, PictureFit::AsLoaded)
        .picture("toolbar\\", entry.toolbar, PictureFit::AsLoaded)
        .error;
}

std::optional<QString> Load_feature(featureset& entry, const QString& base, const QString& folder) {
    return SetPictures(folder, base)
        .picture("sprites\\", entry.sprite, PictureFit::HexPicture)
        .picture("masks\\", entry.mask, PictureFit::HexMask)
        .picture("icons\\", entry.icon, PictureFit::AsLoaded)
        .picture("toolbar\\", entry.toolbar, PictureFit::AsLoaded)
        .error;
}

std::optional<QString> Load_Hill(zoneset& entry, const QString& base, const QString& folder) {
    return load_edge_sheets(entry, base, folder);
}

std::optional<QString> Load_Zone(zoneset& entry, const QString& base, const QString& folder) {
    return load_edge_sheets(entry, base, folder);
}

std::optional<QString> Load_Road(roadset& entry, const QString& base, const QString& folder) {
    return SetPictures(folder, base)
        .sheet("sprites\\",
               [&](const QImage& s) { entry.sprites = cut_road_sheet(s, kPicturePad); })
        .sheet("masks\\", [&](const QImage& s) { entry.masks = cut_road_sheet(s, kMaskPad); })
        .picture("toolbar\\", entry.toolbar, PictureFit::AsLoaded)
        .picture("icons\\", entry.icon, PictureFit::AsLoaded)
        .error;
}

} // namespace qor
