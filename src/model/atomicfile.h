// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qor {

/// Writes a file atomically: the bytes go to a temporary file in the target's folder;
/// every write, the sync and the close are checked; only then is the temporary file
/// renamed over the target, so the target is either the old file, byte for byte, or the
/// complete new one. An uncommitted temporary file is removed.
///
/// Unlike QSaveFile, nothing is reported as written before the system took it: a full
/// disk, a failed sync or a failed close fails the commit with the system's reason.
/// A target that is a symbolic link is resolved, so the link stays and its file is
/// replaced; an existing target's permissions are kept.
class AtomicFile {
public:
    explicit AtomicFile(QString path);
    ~AtomicFile();

    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Creates the temporary file. False, with errorString(), when the folder refuses.
    bool open();
    /// Appends `data`. Writes are buffered: a failure is reported here or by commit().
    bool write(QByteArrayView data);
    /// Flushes, syncs and closes the temporary file, then renames it over the target
    /// and syncs the folder. On any failure the temporary file is removed.
    bool commit();
    /// Closes and removes the temporary file; the target is untouched.
    void discard();

    /// The system's reason for the first failure ("No space left on device").
    QString errorString() const { return error_; }
    /// The target path, as given.
    const QString& fileName() const { return path_; }

private:
    bool flush();
    bool fail(int error_number);

    QString path_;
    QByteArray target_; ///< the resolved target, in the file system's encoding
    QByteArray temp_;   ///< the temporary file's name, empty when there is none
    QByteArray buffer_;
    int fd_ = -1;
    QString error_;
};

} // namespace qor
