// SPDX-License-Identifier: MIT
#include "model/atomicfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qor {

namespace {

/// Writes are gathered into blocks of this size; larger writes go straight through.
constexpr qsizetype kBufferBytes = 256 * 1024;

/// Writes all of `size` bytes, going on after partial writes and interrupts. Returns 0
/// or the errno of the failure (a write of nothing counts as a full disk).
int write_all(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        data += n;
        size -= n;
    }
    return 0;
}

/// The folder part of a file name ("." when there is none).
QByteArray folder_of(const QByteArray& file) {
    const qsizetype slash = file.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : file.left(slash);
}

} // namespace

AtomicFile::AtomicFile(QString path) : path_(std::move(path)) {}

AtomicFile::~AtomicFile() {
    discard();
}

bool AtomicFile::fail(int error_number) {
    if (error_.isEmpty())
        error_ = qt_error_string(error_number);
    discard();
    return false;
}

bool AtomicFile::open() {
    discard();
    error_.clear();
    // Replace the file a symbolic link points to, not the link.
    const QFileInfo info(path_);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path_;
    target_ = QFile::encodeName(target);
    struct stat old {};
    const bool replacing = ::stat(target_.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        return fail(EISDIR);

    // A new name beside the target: the rename stays within one file system. Mode 0666
    // lets the umask decide a new file's permissions, as for any other file.
    const QByteArray folder = folder_of(target_);
    const QByteArray base = target_.mid(target_.lastIndexOf('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray suffix = QByteArray::number(QRandomGenerator::global()->generate(), 36);
        QByteArray name = folder + '/' + '.' + base + '.' + suffix + ".tmp";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return fail(errno);
        fd_ = fd;
        temp_ = std::move(name);
        if (replacing && ::fchmod(fd_, old.st_mode & 07777) != 0)
            return fail(errno);
        buffer_.reserve(kBufferBytes);
        return true;
    }
    return fail(EEXIST);
}

bool AtomicFile::flush() {
    if (buffer_.isEmpty())
        return true;
    const int error = write_all(fd_, buffer_.constData(), buffer_.size());
    buffer_.resize(0); // keeps the capacity
    return error == 0 || fail(error);
}

bool AtomicFile::write(QByteArrayView data) {
    if (fd_ < 0)
        return fail(EBADF);
    if (buffer_.size() + data.size() <= kBufferBytes) {
        buffer_.append(data);
        return true;
    }
    if (!flush())
        return false;
    if (data.size() < kBufferBytes) {
        buffer_.append(data);
        return true;
    }
    const int error = write_all(fd_, data.data(), data.size());
    return error == 0 || fail(error);
}

bool AtomicFile::commit() {
    if (fd_ < 0)
        return fail(EBADF);
    if (!flush())
        return false;
    if (::fsync(fd_) != 0)
        return fail(errno);
    // A failed close may mean the data never reached the disk: the descriptor is gone
    // either way, so it is not closed again.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(errno);
    if (::rename(temp_.constData(), target_.constData()) != 0)
        return fail(errno);
    temp_.clear();
    // Make the rename itself durable. File systems that cannot sync a folder say EINVAL.
    const int dir = ::open(folder_of(target_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        const bool synced = ::fsync(dir) == 0 || errno == EINVAL;
        const int error = errno;
        ::close(dir);
        if (!synced)
            return fail(error);
    }
    return true;
}

void AtomicFile::discard() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temp_.isEmpty())
        ::unlink(temp_.constData());
    temp_.clear();
    buffer_.clear();
}

} // namespace qor
