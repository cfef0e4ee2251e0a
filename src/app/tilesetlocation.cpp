// SPDX-License-Identifier: MIT
#include "app/tilesetlocation.h"

#include "tileset/tilesetpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qor {

// Asks the given test about two folders in turn and returns the first it accepts, or the first
// folder if it accepts neither. The overload without arguments supplies the program's own folder
// and holds_tileset().
QString default_tileset_folder(const QString& program_folder,
                               const std::function<bool(const QString&)>& has_tileset) {
    const QString beside = QDir::cleanPath(program_folder + QStringLiteral("/graphics")) + u'/';
    // cleanPath() resolves ".." and drops a final slash, so the slash is added afterwards:
    // "/usr/bin" gives "/usr/share/qor/graphics/". holds_tileset() relies on it when it appends
    // the file name.
    const QString shared =
        QDir::cleanPath(program_folder + QStringLiteral("/../share/qor/graphics")) + u'/';
    for (const QString& folder : {beside, shared})
        if (has_tileset(folder))
            return folder;
    return beside;
}

bool holds_tileset(const QString& folder) {
    return QFileInfo(find_tileset_file(folder + QStringLiteral("QORtiles.inf"))).isFile();
}

QString default_tileset_folder() {
    return default_tileset_folder(QCoreApplication::applicationDirPath(), holds_tileset);
}

} // namespace qor
