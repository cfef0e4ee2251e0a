// SPDX-License-Identifier: MIT
#include "app/recentfiles.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace qor {

namespace {

// Keeps the recent list as normalised absolute paths: the constructor, add() and remove() go
// through normalised(), so comparing plain strings is enough to find a repeat. read() rebuilds the
// list through the constructor, which applies the limit and the repeat rule to whatever was
// stored, and write() puts it back under the same key. recent_captions() works on a finished list
// of paths and keeps no state.
const QString kSettingsKey = QStringLiteral("RecentFiles/files");

} // namespace

RecentFiles::RecentFiles(const QStringList& paths) {
    // Oldest first, so that each add() puts the newer ones in front.
    for (auto it = paths.crbegin(); it != paths.crend(); ++it)
        if (!it->isEmpty())
            add(*it);
}

void RecentFiles::add(const QString& path) {
    const QString file = normalised(path);
    // Removing first turns a repeat into a move: with A, B, C listed, adding C gives C, A, B.
    files_.removeAll(file);
    files_.prepend(file);
    while (files_.size() > kMaximum)
        files_.removeLast();
}

bool RecentFiles::remove(const QString& path) {
    return files_.removeAll(normalised(path)) > 0;
}

RecentFiles RecentFiles::read(const QSettings& settings) {
    return RecentFiles(settings.value(kSettingsKey).toStringList());
}

void RecentFiles::write(QSettings& settings) const {
    settings.setValue(kSettingsKey, files_);
    // Stores the list now instead of waiting for the event loop or the destructor.
    settings.sync();
}

QString RecentFiles::normalised(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

std::unique_ptr<QSettings> editor_settings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("skarnhold"), QStringLiteral("qor"));
}

QStringList recent_captions(const QStringList& files) {
    QStringList captions;
    for (const QString& file : files) {
        const QFileInfo info(file);
        // The count includes the file itself, so a name that occurs once gives 1.
        const auto same_name = std::count_if(files.cbegin(), files.cend(), [&](const QString& f) {
            return QFileInfo(f).fileName() == info.fileName();
        });
        QString caption = info.fileName();
        caption.replace(u'&', QStringLiteral("&&"));
        if (same_name > 1)
            caption += QStringLiteral("  (%1)").arg(QDir::toNativeSeparators(info.path()));
        captions << caption;
    }
    return captions;
}

} // namespace qor
