// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexmap.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;

namespace qor {

/// When recovery copies are written, in milliseconds.
struct AutosaveTiming {
    int quiet_ms = 3000;     ///< a copy follows this long after the last change
    int interval_ms = 10000; ///< copies start at least this far apart, and a change waits
                             ///< at most this long for its copy during continuous work
};

/// The time (on the clock of the arguments, in milliseconds) at which the next copy is
/// due: `quiet_ms` after the last change, but no later than `interval_ms` after the
/// first change not yet in a copy, and never sooner than `interval_ms` after the last
/// copy started (`last_write` < 0: none yet).
qint64 autosave_due(qint64 first_change, qint64 last_change, qint64 last_write,
                    const AutosaveTiming& timing);

/// What a recovery copy holds: the map with its tileset folder line, and the user's
/// own file of it.
struct AutosaveSnapshot {
    HexMap map;
    QString tileset_folder;
    QString original; ///< the map's own file; empty for a map never saved
};

/// One recovery copy in the recovery folder.
struct RecoveryCopy {
    QString map_path; ///< the copy, a map file in the recovery folder
    QString original; ///< the user's file of the map; empty for a map never saved
    QDateTime time;   ///< when the copy was written (local time)
};

/// The editor's safety net: while the map has unsaved changes it keeps a recovery copy
/// in `folder`, so that a crash, a kill or a power cut loses at most a few seconds.
///
/// changed() starts the clock; when a copy is due (autosave_due) the snapshot is taken
/// on the calling (user-interface) thread, a copy of the map in memory, and written on
/// a worker thread through write_map_file: a temporary file renamed over the copy, so
/// a copy is always whole. One write at a time; changes during a write are copied by
/// the next one. The user's own file is never written.
///
/// Each running editor owns one slot in the folder: "<id>.qor" (the map), "<id>.info"
/// (the user's file and the time, JSON) and "<id>.lock", a QLockFile held while the
/// editor runs. A slot whose lock is free belongs to an editor that ended without
/// cleaning up: orphans() lists those at start-up. discard() removes the editor's copy
/// (a clean save, a discarded or closed map); the destructor leaves it, as a crash would.
class Autosave final : public QObject {
    Q_OBJECT
public:
    using SnapshotSource = std::function<AutosaveSnapshot()>;

    /// `source` is called on this object's thread whenever a copy is due.
    Autosave(QString folder, SnapshotSource source, AutosaveTiming timing = {},
             QObject* parent = nullptr);
    /// Waits for a write in progress; leaves the copy and frees the slot's lock.
    ~Autosave() override;

    /// The map changed: a copy is written when due.
    void changed();
    /// The map no longer needs a copy: nothing more is written and this editor's copy
    /// is removed (after a write in progress ends).
    void discard();
    /// True while a change waits for its copy or a copy is being written.
    bool busy() const;

    /// This editor's copy and its side file.
    QString copyPath() const;
    QString infoPath() const;
    /// The last write's error, empty after a good one.
    QString lastError() const { return last_error_; }

    /// Copies left by editors that are no longer running, newest first.
    std::vector<RecoveryCopy> orphans() const;
    /// Makes an orphan this editor's own slot (the user opened it): its files stay until
    /// discard(). False when another editor took it meanwhile.
    bool adopt(const RecoveryCopy& copy);
    /// Deletes an orphan's files (the user declined it).
    void remove(const RecoveryCopy& copy) const;

signals:
    /// A copy was written (`error` empty) or failed.
    void written(const QString& error);

private:
    void schedule();
    void writeNow();
    void writeFinished(const QString& error);
    bool takeSlot(const QString& id);
    void removeOwnFiles();
    qint64 now() const { return clock_.elapsed(); }

    QString folder_;
    SnapshotSource source_;
    AutosaveTiming timing_;
    QString id_;
    std::unique_ptr<QLockFile> lock_;
    QThreadPool pool_; ///< one worker: writes never overlap
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 first_change_ = -1; ///< first change not yet in a copy; -1: none
    qint64 last_change_ = -1;
    qint64 last_write_ = -1;
    bool writing_ = false;
    QString last_error_;
};

} // namespace qor
