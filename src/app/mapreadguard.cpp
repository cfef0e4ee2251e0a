// SPDX-License-Identifier: MIT
#include "app/mapreadguard.h"

#include <QFileInfo>

namespace qor {

MapReadResult read_map_without_blocking(const QString& path, const MapSetCounts& counts) {
    const QFileInfo info(path);
    // A missing path or a folder passes this test and goes on to read_map_file(). QFileInfo
    // follows links, so a link to a FIFO is refused like the FIFO itself.
    if (info.exists() && !info.isFile() && !info.isDir()) {
        MapReadResult result;
        result.error = QStringLiteral("Cannot open file %1: it is not a regular file.").arg(path);
        return result;
    }
    if (info.isFile() && info.size() == 0)
        return parse_map(QByteArrayView(), counts, path);
    return read_map_file(path, counts);
}

} // namespace qor
