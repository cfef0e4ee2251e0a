// SPDX-License-Identifier: MIT
#include "app/autosave.h"

#include "model/atomicfile.h"
#include "model/mapfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

#include <algorithm>

namespace qor {

namespace {

const QString kCopySuffix = QStringLiteral(".qor");
const QString kInfoSuffix = QStringLiteral(".info");
const QString kLockSuffix = QStringLiteral(".lock");

/// A lock that only a live owner keeps: no age makes a held lock stale.
std::unique_ptr<QLockFile> make_lock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    // The default of 30 seconds would let another process take the lock of an editor that is still
    // running. The lock of a process that has died on this machine can still be taken over, and
    // orphans() relies on that.
    lock->setStaleLockTime(0);
    return lock;
}

QByteArray info_json(const QString& original, const QDateTime& time) {
    QJsonObject info;
    info.insert(QStringLiteral("original"), original);
    info.insert(QStringLiteral("time"), time.toString(Qt::ISODateWithMs));
    return QJsonDocument(info).toJson();
}

/// The side file of a copy; a missing or broken one leaves the original unknown and
/// takes the copy's own time.
RecoveryCopy read_copy(const QFileInfo& map_file, const QString& info_path) {
    RecoveryCopy copy;
    copy.map_path = map_file.absoluteFilePath();
    copy.time = map_file.lastModified();
    QFile file(info_path);
    // The size limit keeps a damaged or foreign file from being read into memory whole.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return copy;
    // Broken JSON gives an empty object, so the original becomes an empty string and the time
    // below is invalid, which keeps the file's own time.
    const QJsonObject info = QJsonDocument::fromJson(file.readAll()).object();
    copy.original = info.value(QStringLiteral("original")).toString();
    const QDateTime time =
        QDateTime::fromString(info.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
    if (time.isValid())
        copy.time = time.toLocalTime();
    return copy;
}

/// Writes the copy, then its side file; both are replaced whole or not at all.
QString write_copy(const AutosaveSnapshot& snapshot, const QString& map_path,
                   const QString& info_path, const QDateTime& time) {
    // The map goes first: if the side file then fails, read_copy() can still offer the copy, only
    // without its original. An empty result means success.
    if (const auto error = write_map_file(map_path, snapshot.map, snapshot.tileset_folder))
        return *error;
    AtomicFile info(info_path);
    if (!info.open() || !info.write(info_json(snapshot.original, time)) || !info.commit())
        return QStringLiteral("Cannot save %1: %2").arg(info_path, info.errorString());
    return {};
}

} // namespace

// Waits for a pause in the changes, but no longer than one interval after the first, and keeps
// writes one interval apart. With quiet_ms 5000 and interval_ms 60000, changes from 0 to 58000
// settle at min(63000, 60000) = 60000; a last write at 30000 moves that to 90000. A negative
// last_write means none yet.
qint64 autosave_due(qint64 first_change, qint64 last_change, qint64 last_write,
                    const AutosaveTiming& timing) {
    const qint64 settled =
        std::min(last_change + timing.quiet_ms, first_change + timing.interval_ms);
    return last_write < 0 ? settled : std::max(settled, last_write + timing.interval_ms);
}

Autosave::Autosave(QString folder, SnapshotSource source, AutosaveTiming timing, QObject* parent)
    : QObject(parent), folder_(std::move(folder)), source_(std::move(source)), timing_(timing) {
    // One worker thread, so copies are written one after another.
    pool_.setMaxThreadCount(1);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Autosave::writeNow);
    clock_.start();
    QDir().mkpath(folder_);
    // The first arg() fills only %1, so process 4321 gives "4321-%2"; the loop fills %2 with the
    // time in base 36, one higher at each attempt. If no attempt gets a lock, lock_ stays null and
    // writeNow() does nothing.
    const QString base = QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid());
    for (int attempt = 0; attempt < 100 && !lock_; ++attempt)
        takeSlot(base.arg(QDateTime::currentMSecsSinceEpoch() + attempt, 0, 36));
}

Autosave::~Autosave() {
    // The worker's job uses this object, so it must end before the members go. The files are left
    // in place: unless discard() ran before, a written copy remains for a later orphans() to find.
    pool_.waitForDone();
}

bool Autosave::takeSlot(const QString& id) {
    const QString path = folder_ + u'/' + id;
    // A copy without a live owner may still be waiting for recovery, so its id is not reused.
    if (QFile::exists(path + kCopySuffix))
        return false;
    auto lock = make_lock(path + kLockSuffix);
    if (!lock->tryLock(0))
        return false;
    id_ = id;
    lock_ = std::move(lock);
    return true;
}

QString Autosave::copyPath() const {
    return folder_ + u'/' + id_ + kCopySuffix;
}

QString Autosave::infoPath() const {
    return folder_ + u'/' + id_ + kInfoSuffix;
}

// The first change of a burst keeps its time while the last one moves on; autosave_due() needs
// both. During a write only the times are noted, and writeFinished() does the scheduling.
void Autosave::changed() {
    const qint64 t = now();
    if (first_change_ < 0)
        first_change_ = t;
    last_change_ = t;
    if (!writing_)
        schedule();
}

void Autosave::schedule() {
    if (first_change_ < 0) {
        timer_.stop();
        return;
    }
    const qint64 due = autosave_due(first_change_, last_change_, last_write_, timing_);
    // An overdue write gets a delay of 0 and runs on the next pass of the event loop.
    timer_.start(int(std::max<qint64>(0, due - now())));
}

void Autosave::writeNow() {
    if (writing_ || first_change_ < 0 || !lock_)
        return;
    // The snapshot is taken here, on the window's thread; the worker only writes it.
    AutosaveSnapshot snapshot = source_();
    // The change times are cleared before the worker starts, so a change made during the write
    // counts as new and gets its own copy. The interval runs from the start of a write, not its
    // end.
    writing_ = true;
    last_write_ = now();
    first_change_ = -1;
    last_change_ = -1;
    pool_.start([this, snapshot = std::move(snapshot), map_path = copyPath(),
                 info_path = infoPath(), time = QDateTime::currentDateTime()] {
        const QString error = write_copy(snapshot, map_path, info_path, time);
        // Queued onto this object's thread, so the state fields are touched by one thread only and
        // need no mutex.
        QMetaObject::invokeMethod(
            this, [this, error] { writeFinished(error); }, Qt::QueuedConnection);
    });
}

void Autosave::writeFinished(const QString& error) {
    if (!writing_)
        return; // discarded meanwhile
    writing_ = false;
    last_error_ = error;
    // A failed copy is tried again, no sooner than the interval allows.
    if (!error.isEmpty() && first_change_ < 0)
        first_change_ = last_change_ = last_write_;
    // After a failure with no newer change, all three times are equal and the retry falls due one
    // interval after the failed write began. After a success with no newer change this stops the
    // timer.
    schedule();
    emit written(error);
}

bool Autosave::busy() const {
    return writing_ || first_change_ >= 0;
}

void Autosave::discard() {
    timer_.stop();
    first_change_ = -1;
    last_change_ = -1;
    // The worker must finish before the files are removed, or it could write them again
    // afterwards. The lock is kept, so later changes use the same slot.
    pool_.waitForDone();
    writing_ = false;
    removeOwnFiles();
}

void Autosave::removeOwnFiles() {
    if (id_.isEmpty())
        return;
    QFile::remove(copyPath());
    QFile::remove(infoPath());
}

std::vector<RecoveryCopy> Autosave::orphans() const {
    std::vector<RecoveryCopy> result;
    const QDir dir(folder_);
    const QFileInfoList copies =
        dir.entryInfoList({u'*' + kCopySuffix}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : copies) {
        const QString stem = file.completeBaseName();
        if (stem == id_)
            continue;
        // A lock we can take belongs to no running editor.
        const QString base = dir.filePath(stem);
        // Held only until the end of this pass, so a listed copy is not reserved; adopt() and
        // remove() take the lock again.
        auto lock = make_lock(base + kLockSuffix);
        if (!lock->tryLock(0))
            continue;
        result.push_back(read_copy(file, base + kInfoSuffix));
    }
    // Lock files of editors that ended before writing any copy.
    for (const QFileInfo& file :
         dir.entryInfoList({u'*' + kLockSuffix}, QDir::Files | QDir::Hidden)) {
        const QString base = dir.filePath(file.completeBaseName());
        if (file.completeBaseName() != id_ && !QFile::exists(base + kCopySuffix))
            make_lock(file.absoluteFilePath())->tryLock(0); // freed (and removed) at once
    }
    // Newest first; copies with equal times stay in name order.
    std::stable_sort(result.begin(), result.end(),
                     [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.time > b.time; });
    return result;
}

bool Autosave::adopt(const RecoveryCopy& copy) {
    const QFileInfo file(copy.map_path);
    auto lock = make_lock(file.absolutePath() + u'/' + file.completeBaseName() + kLockSuffix);
    // Checked under the lock, because another editor may have recovered or removed the copy since
    // it was listed.
    if (!lock->tryLock(0) || !file.exists())
        return false;
    // Must run while id_ still names the old slot, as it deletes the files of id_; after the
    // switch it would delete the adopted copy.
    discard();
    lock_ = std::move(lock); // frees the fresh slot's lock
    id_ = file.completeBaseName();
    last_error_.clear();
    return true;
}

void Autosave::remove(const RecoveryCopy& copy) const {
    const QFileInfo file(copy.map_path);
    const QString base = file.absolutePath() + u'/' + file.completeBaseName();
    auto lock = make_lock(base + kLockSuffix);
    // Holding the lock during the removal keeps another editor from adopting the copy halfway
    // through.
    if (!lock->tryLock(0))
        return; // taken by a running editor meanwhile
    QFile::remove(base + kCopySuffix);
    QFile::remove(base + kInfoSuffix);
}

} // namespace qor
