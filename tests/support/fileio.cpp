// SPDX-License-Identifier: MIT
#include "support/fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qor::test {

// Reads and writes whole files for tests; a failed open reads like an empty file.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    // Opening for writing creates no folders, so they must exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace qor::test
