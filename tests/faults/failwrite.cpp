// SPDX-License-Identifier: MIT
// A write-failure injector for tests, loaded with LD_PRELOAD. It stands in for a full or
// failing disk on regular files of one folder, so that a test can watch a program meet
// a failed write, sync or close without root and without filling a real disk.
//
// Environment:
//   QOR_FAIL_DIR    the folder whose regular files fail (files in sub-folders do not);
//                   nothing fails when it is unset
//   QOR_FAIL_OP     "write" (the default): writes fail once QOR_FAIL_AFTER bytes were
//                   written to such files in all; the write that crosses the limit
//                   writes what still fits and reports that short count, as a disk that
//                   fills up does. Every write after it fails too.
//                   "sync": fsync and fdatasync of such files fail.
//                   "close": close of such files that were written to fails (the
//                   descriptor is still released, as the kernel does).
//                   "folder-sync": fsync and fdatasync of the folder itself fail (what
//                   makes a rename in it durable); its files are left alone.
//   QOR_FAIL_AFTER  bytes written before writes fail (default 0)
//   QOR_FAIL_ERRNO  "ENOSPC" (the default), "EIO" or "EINVAL" (what a file system that
//                   cannot sync a folder says)
//
// Only the plain system calls are replaced (write, pwrite, writev, fsync, fdatasync,
// close); data that a library writes through its own stdio buffers is not seen.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum class Op { None, Write, Sync, Close, FolderSync };

struct Settings {
    Op op = Op::None;
    char dir[PATH_MAX] = {};
    size_t dir_length = 0;
    long long after = 0;
    int error = ENOSPC;
};

const Settings& settings() {
    static const Settings s = [] {
        Settings r;
        const char* dir = std::getenv("QOR_FAIL_DIR");
        if (!dir || !*dir || std::strlen(dir) >= sizeof r.dir)
            return r;
        std::strcpy(r.dir, dir);
        r.dir_length = std::strlen(r.dir);
        while (r.dir_length > 1 && r.dir[r.dir_length - 1] == '/')
            r.dir[--r.dir_length] = '\0';
        const char* op = std::getenv("QOR_FAIL_OP");
        r.op = !op || std::strcmp(op, "write") == 0  ? Op::Write
               : std::strcmp(op, "sync") == 0        ? Op::Sync
               : std::strcmp(op, "close") == 0       ? Op::Close
               : std::strcmp(op, "folder-sync") == 0 ? Op::FolderSync
                                                     : Op::None;
        if (const char* after = std::getenv("QOR_FAIL_AFTER"))
            r.after = std::atoll(after);
        const char* error = std::getenv("QOR_FAIL_ERRNO");
        r.error = !error                              ? ENOSPC
                  : std::strcmp(error, "EIO") == 0    ? EIO
                  : std::strcmp(error, "EINVAL") == 0 ? EINVAL
                                                      : ENOSPC;
        return r;
    }();
    return s;
}

/// The path `fd` was opened by, or false.
bool path_of(int fd, char (&path)[PATH_MAX]) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return false;
    path[n] = '\0';
    return true;
}

/// True when `fd` is a regular file directly inside the folder.
bool targeted(int fd) {
    const Settings& s = settings();
    if (s.op == Op::None || fd < 0)
        return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    char path[PATH_MAX];
    if (!path_of(fd, path))
        return false;
    const char* slash = std::strrchr(path, '/');
    return slash && size_t(slash - path) == s.dir_length &&
           std::strncmp(path, s.dir, s.dir_length) == 0;
}

/// True when `fd` is the folder itself.
bool is_the_folder(int fd) {
    const Settings& s = settings();
    if (s.op == Op::None || fd < 0)
        return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    char path[PATH_MAX];
    return path_of(fd, path) && std::strcmp(path, s.dir) == 0;
}

std::atomic<long long> g_written{0};
/// Descriptors written to, for the close failure (a bit per descriptor below 4096).
std::atomic<unsigned char> g_dirty[4096];

template <typename F> F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

/// How many of `count` bytes a write to `fd` may write: all of them, fewer (the disk
/// fills up inside this write), or -1 with errno set (the disk is full).
ssize_t allowance(int fd, size_t count) {
    if (!targeted(fd))
        return ssize_t(count);
    if (fd < 4096)
        g_dirty[fd] = 1;
    if (settings().op != Op::Write)
        return ssize_t(count);
    const long long room = settings().after - g_written.load();
    if (room <= 0 || count == 0) {
        if (count == 0)
            return 0;
        errno = settings().error;
        return -1;
    }
    return ssize_t(count < size_t(room) ? count : size_t(room));
}

void count_written(ssize_t n) {
    if (n > 0)
        g_written += n;
}

bool fail_sync(int fd) {
    const Op op = settings().op;
    if (!(op == Op::Sync && targeted(fd)) && !(op == Op::FolderSync && is_the_folder(fd)))
        return false;
    errno = settings().error;
    return true;
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t count) {
    static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    const ssize_t allowed = allowance(fd, count);
    if (allowed < 0)
        return -1;
    const ssize_t n = next(fd, buffer, size_t(allowed));
    if (targeted(fd))
        count_written(n);
    return n;
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    static auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    const ssize_t allowed = allowance(fd, count);
    if (allowed < 0)
        return -1;
    const ssize_t n = next(fd, buffer, size_t(allowed), offset);
    if (targeted(fd))
        count_written(n);
    return n;
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset) {
    static auto next = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    const ssize_t allowed = allowance(fd, count);
    if (allowed < 0)
        return -1;
    const ssize_t n = next(fd, buffer, size_t(allowed), offset);
    if (targeted(fd))
        count_written(n);
    return n;
}

ssize_t writev(int fd, const struct iovec* iov, int iovcnt) {
    static auto next = real<ssize_t (*)(int, const struct iovec*, int)>("writev");
    size_t total = 0;
    for (int i = 0; i < iovcnt; ++i)
        total += iov[i].iov_len;
    const ssize_t allowed = allowance(fd, total);
    if (allowed < 0)
        return -1;
    if (size_t(allowed) < total) // the disk fills up inside this write: the first part only
        return write(fd, iov[0].iov_base,
                     iov[0].iov_len < size_t(allowed) ? iov[0].iov_len : size_t(allowed));
    const ssize_t n = next(fd, iov, iovcnt);
    if (targeted(fd))
        count_written(n);
    return n;
}

int fsync(int fd) {
    static auto next = real<int (*)(int)>("fsync");
    return fail_sync(fd) ? -1 : next(fd);
}

int fdatasync(int fd) {
    static auto next = real<int (*)(int)>("fdatasync");
    return fail_sync(fd) ? -1 : next(fd);
}

int close(int fd) {
    static auto next = real<int (*)(int)>("close");
    const bool fail = settings().op == Op::Close && fd >= 0 && fd < 4096 &&
                      g_dirty[fd].exchange(0) != 0 && targeted(fd);
    if (fd >= 0 && fd < 4096)
        g_dirty[fd] = 0;
    const int result = next(fd);
    if (fail) {
        errno = settings().error;
        return -1;
    }
    return result;
}

} // extern "C"
