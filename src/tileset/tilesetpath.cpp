// SPDX-License-Identifier: MIT
#include "tileset/tilesetpath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace qor {

namespace {

QString join(const QString& base, const QString& name) {
    if (base.isEmpty())
        return name;
    return base.endsWith(u'/') ? base + name : base + u'/' + name;
}

/// The entry of `folder` whose name equals `name` without regard to case, or an empty
/// string.
QString match_in_folder(const QString& folder, const QString& name) {
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

} // namespace

QString tileset_path(const QString& folder, const QString& relative) {
    QString path = folder + relative;
    path.replace(u'\\', u'/');
    return path;
}

QString find_tileset_file(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(0)) || QFileInfo::exists(path))
        return path;
    // Walk the path name by name, keeping each name that exists as it is and replacing
    // one that does not by the entry of its folder that differs only in case.
    QString found = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    const QStringList names = path.split(u'/', Qt::SkipEmptyParts);
    for (const QString& name : names) {
        const QString exact = join(found, name);
        if (name == u"." || name == u".." || QFileInfo::exists(exact)) {
            found = exact;
            continue;
        }
        const QString match = match_in_folder(found, name);
        if (match.isEmpty())
            return path;
        found = join(found, match);
    }
    return found;
}

} // namespace qor
