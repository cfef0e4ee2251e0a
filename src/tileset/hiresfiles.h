// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/tilesetorigin.h"

#include <QHash>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QString>

namespace qor {

/// The folder beside the information file that holds the high-resolution pictures.
inline constexpr char16_t kHiresFolder[] = u"hires/";

/// Where a layer picture lies in its file: the file (relative to the tileset folder, as
/// the information file names it), the piece of it, and the padding of a piece beyond
/// the file's edge. An empty name: the picture has no file of its own to look for.
struct PieceOf {
    QString file;
    QRect rect;
    QRgb pad = 0;
};

/// The high-resolution files of one tileset, read while its pictures are made at a
/// larger scale. A file is used only when the normal file of the same name exists and
/// it is exactly kHiresFactor times that size; every other is refused, and counted.
class HiresFiles {
public:
    explicit HiresFiles(const TilesetOrigin& origin);

    /// The piece cut from the high-resolution file, at kHiresFactor times the piece's
    /// size, or a null picture when there is no usable file.
    QImage piece(const PieceOf& piece);
    /// Forgets the files read so far: each set's sheets are held only while it is made.
    void nextSet() { files_.clear(); }
    /// The warning line about the refused files, or empty.
    QString warning() const;

private:
    /// The file for `name`, read once per set; null when refused.
    QImage file(const QString& name);
    QImage read(const QString& name) const;

    const TilesetOrigin& origin_;
    bool has_folder_ = false;
    QHash<QString, QImage> files_;
    QSet<QString> used_;
    QSet<QString> refused_;
};

} // namespace qor
