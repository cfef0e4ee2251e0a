// SPDX-License-Identifier: MIT
#include "app/fileiconprovider.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace qor {

// Gives file dialogs an icon and a type text from an entry's kind and name, narrowing each
// QFileInfo to one of two generic icons.
QIcon FileIconProvider::icon(const QFileInfo& info) const {
    return icon(info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
}

QString FileIconProvider::type(const QFileInfo& info) const {
    if (info.isDir())
        return QStringLiteral("Folder");
    if (!info.isFile())
        return QStringLiteral("Special");
    // The name alone: MatchExtension never opens the file.
    const QMimeType mime =
        QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    if (!mime.isDefault())
        return mime.comment();
    // Names that yield just the default MIME type fall back to the last suffix: "a.b.xyz" would
    // read "xyz File".
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("File") : suffix + QStringLiteral(" File");
}

} // namespace qor
