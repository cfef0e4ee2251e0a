// SPDX-License-Identifier: MIT
#include "support/fifowatchdog.h"

#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <unistd.h>

namespace qor::test {

// Waits on its own thread until limit_ms has passed or the destructor sets stop_ and joins it.
// Past the limit it opens and closes the FIFO about every 100 ms until stopped. thread_ is the
// last member, so everything run() uses exists before it starts.
FifoWatchdog::FifoWatchdog(const QString& fifo, int limit_ms)
    : path_(QFile::encodeName(fifo)), thread_([this, limit_ms] { run(limit_ms); }) {}

FifoWatchdog::~FifoWatchdog() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void FifoWatchdog::run(int limit_ms) {
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, std::chrono::milliseconds(limit_ms), [this] { return stop_; }))
        return;
    fired_ = true;
    while (!stop_) {
        // With O_NONBLOCK the open fails at once when nobody reads, so this thread cannot get
        // stuck and hold up the join.
        const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop_; });
    }
}

} // namespace qor::test
