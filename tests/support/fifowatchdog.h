// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace qor::test {

/// Frees whatever blocks on a FIFO once a test took too long: from its own thread it
/// keeps opening and closing the FIFO's writing end, so that a reader waiting in open()
/// (a dialog that reads files to type them, a load that reads a special file) gets an
/// empty file instead of waiting for ever, and the test fails instead of hanging. A
/// test that needed it has failed: fired() tells.
class FifoWatchdog {
public:
    FifoWatchdog(const QString& fifo, int limit_ms);
    ~FifoWatchdog();
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    bool fired() const { return fired_; }

private:
    void run(int limit_ms);

    QByteArray path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::atomic<bool> fired_ = false;
    std::thread thread_;
};

} // namespace qor::test
