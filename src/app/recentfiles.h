// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

namespace qor {

/// The maps opened or saved last, newest first, at most kMaximum of them. Paths are kept
/// absolute and cleaned, so that one file is listed once however it was named. The list
/// knows nothing of windows or menus; the editor keeps it in its settings between runs.
class RecentFiles {
public:
    static constexpr int kMaximum = 8;

    RecentFiles() = default;
    /// A list made from stored paths: empty entries and repeats are dropped and the
    /// list is cut to kMaximum.
    explicit RecentFiles(const QStringList& paths);

    /// Newest first.
    const QStringList& files() const { return files_; }
    bool isEmpty() const { return files_.isEmpty(); }

    /// Puts `path` first, moving it there when it is already listed; the oldest entry
    /// falls off past kMaximum.
    void add(const QString& path);
    /// Takes `path` out of the list; false when it was not listed.
    bool remove(const QString& path);
    void clear() { files_.clear(); }

    /// The list kept in `settings` (empty when there is none).
    static RecentFiles read(const QSettings& settings);
    /// Keeps the list in `settings`.
    void write(QSettings& settings) const;

    /// The form in which a path is listed: absolute, with "." and ".." resolved.
    static QString normalised(const QString& path);

private:
    QStringList files_;
};

/// A menu caption for each file: its name, and its folder too when another listed file
/// has the same name.
QStringList recent_captions(const QStringList& files);

/// The editor's settings for the current user (on Linux ~/.config/skarnhold/qor.conf,
/// following XDG_CONFIG_HOME).
std::unique_ptr<QSettings> editor_settings();

} // namespace qor
