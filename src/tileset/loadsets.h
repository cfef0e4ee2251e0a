// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/tilesetrecords.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <array>
#include <optional>

namespace qor {

/// How a picture is normalised after loading.
enum class PictureFit {
    AsLoaded,   ///< icons, tool bar and fixed preview pictures: kept whole (Format_RGB32)
    HexPicture, ///< exactly 59 by 51: the top-left, padded with black
    HexMask,    ///< exactly 59 by 51: the top-left, padded with white
};

/// Loads the picture `folder` + `relative` (for example "icons\clear.bmp") into
/// `image`. Returns the error message, or nothing on success.
std::optional<QString> load_tileset_picture(const QString& folder, const QString& relative,
                                            QImage& image, PictureFit fit);

/// The pictures and cut pieces of one tileset load, by file name: sets that name the same
/// file share one decoded picture (copies of a QImage share its pixels), so that a file
/// of many records naming the same pictures costs one read per picture and little
/// memory a set. It lives for one load only: the next load reads every file again.
struct PictureCache {
    QHash<QString, QImage> images;
    QHash<QString, zoneset::Pieces> edge_pieces;
    QHash<QString, std::array<QImage, kRoadPieces>> road_pieces;
};

// The load operations of the six kinds of tile set. Each fills one entry (already in
// its list) from the pictures named by `base` in the tileset `folder`, in this order:
//
//   Load_Ground   "sprites\" sprite, "icons\" icon, "toolbar\" toolbar
//   Load_feature  "sprites\" sprite, "masks\" mask, "icons\" icon, "toolbar\" toolbar
//   Load_Hill     "sprites\" sheet cut into sprites, "masks\" sheet cut into masks
//   Load_Zone     as Load_Hill (the zone's icon and toolbar are loaded by the reader)
//   Load_Road     "sprites\" sheet, "masks\" sheet, "toolbar\" toolbar, "icons\" icon
//   Load_Hexside  as Load_Road, the sheets cut as hill sheets; then, where the picture
//                 sheet "sprites\" base "_low" exists, it and its mask sheet as the
//                 lower-side pieces (no such sheet: none, not an error)
//
// Each stops at the first picture that fails and returns its message: the fields
// filled before keep their pictures, that field and the later ones stay empty. With a
// `cache`, pictures and pieces found there are taken from it and new ones are added.

std::optional<QString> Load_Ground(groundset& entry, const QString& base, const QString& folder,
                                   PictureCache* cache = nullptr);
std::optional<QString> Load_feature(featureset& entry, const QString& base, const QString& folder,
                                    PictureCache* cache = nullptr);
std::optional<QString> Load_Hill(zoneset& entry, const QString& base, const QString& folder,
                                 PictureCache* cache = nullptr);
std::optional<QString> Load_Zone(zoneset& entry, const QString& base, const QString& folder,
                                 PictureCache* cache = nullptr);
std::optional<QString> Load_Road(roadset& entry, const QString& base, const QString& folder,
                                 PictureCache* cache = nullptr);
std::optional<QString> Load_Hexside(hexsideset& entry, const QString& base, const QString& folder,
                                    PictureCache* cache = nullptr);

/// The base name of a hexside set's lower-side sheets: `base` + "_low".
QString hexside_low_base(const QString& base);

} // namespace qor
