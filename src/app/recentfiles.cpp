// SPDX-License-Identifier: MIT
#include "app/recentfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace qor {

namespace {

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
    settings.sync();
}

QString RecentFiles::normalised(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

std::unique_ptr<QSettings> editor_settings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("skarnhold"), QStringLiteral("qor"));
}

} // namespace qor
