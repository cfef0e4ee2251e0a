// SPDX-License-Identifier: MIT
#include "tileset/hiresfiles.h"

#include "tileset/bitmapfile.h"
#include "tileset/resample.h"
#include "tileset/tilepieces.h"
#include "tileset/tilesetpath.h"

#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

namespace qor {

// Keeps a reference to `origin`, which must therefore outlive this object. The folder is looked up
// once, here: without it piece() returns null pictures before it reads or counts any file, so
// warning() stays empty.
HiresFiles::HiresFiles(const TilesetOrigin& origin) : origin_(origin) {
    has_folder_ =
        !origin.folder.isEmpty() &&
        QFileInfo(find_tileset_file(tileset_path(origin.folder, QString::fromUtf16(kHiresFolder))))
            .isDir();
}

QImage HiresFiles::piece(const PieceOf& piece) {
    if (!has_folder_ || piece.file.isEmpty())
        return {};
    const QImage whole = file(piece.file);
    if (whole.isNull())
        return {};
    // Scales corner and size, not both corners, because QRect's right and bottom are inclusive: at
    // a factor of 2, columns 0 to 9 must become 20 wide, while scaled corners 0 and 18 would give
    // 19.
    const QRect rect(piece.rect.topLeft() * kHiresFactor, piece.rect.size() * kHiresFactor);
    return cut_piece(whole, rect, piece.pad);
}

QString HiresFiles::warning() const {
    if (refused_.isEmpty())
        return {};
    // QSet has no fixed order, so the names are sorted to name the same file for the same
    // refusals.
    QStringList names(refused_.cbegin(), refused_.cend());
    names.sort();
    return QStringLiteral("High-resolution pictures: %1 of %2 refused (missing, unreadable "
                          "or not %3 times the size), enlarged instead; the first is %4")
        .arg(refused_.size())
        .arg(refused_.size() + used_.size())
        .arg(kHiresFactor)
        .arg(QString::fromUtf16(kHiresFolder) + names.front());
}

QImage HiresFiles::file(const QString& name) {
    // Both spellings of a path share one entry, so a file is neither read nor counted twice.
    const QString key = QString(name).replace(u'\\', u'/');
    if (const auto found = files_.constFind(key); found != files_.cend())
        return *found;
    // A refusal is stored too, as a null picture, so the file is not tried again for each piece.
    // The two name sets outlive nextSet(), and a file read again for a later set still counts
    // once.
    QImage image = read(name);
    (image.isNull() ? refused_ : used_).insert(key);
    files_.insert(key, image);
    return image;
}

QImage HiresFiles::read(const QString& name) const {
    const QString normal_path = find_tileset_file(tileset_path(origin_.folder, name));
    const QString hires_path =
        find_tileset_file(tileset_path(origin_.folder, QString::fromUtf16(kHiresFolder) + name));
    // Asks only for the size of the normal file; its pixels are not needed here.
    QImageReader reader(normal_path, "BMP");
    const QSize normal = reader.size();
    QImage image;
    // load_bitmap() returns a message on failure, so a true value means refused; the message
    // itself is dropped.
    if (!normal.isValid() || load_bitmap(hires_path, image))
        return {};
    if (image.size() != normal * kHiresFactor)
        return {};
    return image;
}

} // namespace qor
