// SPDX-License-Identifier: MIT
#include "view/bandcomposer.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace qor {

namespace {

/// The pool of composing threads. Its threads stay alive, so that what each of them
/// keeps between redraws (the shapes of recent texts) is kept too.
QThreadPool& compose_pool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setExpiryTimeout(-1);
        p->setMaxThreadCount(std::max(QThread::idealThreadCount(), 1));
        return p;
    }();
    return *pool;
}

/// Jobs shared by the caller and the pool threads that help it. Held by a shared
/// pointer: a pool thread that starts late, once every job is taken, still finds it.
struct SharedJobs {
    std::function<void(int)> job;
    int count = 0;
    int next = 0;
    int busy = 0;
    std::mutex lock;
    std::condition_variable finished;

    /// Takes and runs jobs until none is left.
    void work() {
        for (;;) {
            int i = 0;
            {
                const std::lock_guard guard(lock);
                if (next >= count)
                    return;
                i = next++;
                ++busy;
            }
            job(i);
            const std::lock_guard guard(lock);
            if (--busy == 0)
                finished.notify_all();
        }
    }
};

/// Runs `jobs` tasks, job i with argument i, on the caller and up to workers - 1 pool
/// threads (jobs - 1 when not given); returns when all are done. The caller takes the
/// jobs no pool thread has started, so a busy machine never leaves it waiting for a
/// thread to be scheduled.
void run_parallel(int jobs, const std::function<void(int)>& job, int workers = 0) {
    auto shared = std::make_shared<SharedJobs>();
    shared->job = job;
    shared->count = jobs;
    const int helpers = (workers > 0 ? std::min(workers, jobs) : jobs) - 1;
    for (int i = 0; i < helpers; ++i)
        compose_pool().start([shared] { shared->work(); });
    shared->work();
    std::unique_lock wait(shared->lock);
    shared->finished.wait(wait, [&] { return shared->busy == 0; });
}

} // namespace

void run_jobs(int jobs, const std::function<void(int)>& job) {
    // One thread a core, the caller's included: more would only take turns.
    if (jobs > 0)
        run_parallel(jobs, job, compose_threads());
}

int compose_threads() {
    return std::max(QThread::idealThreadCount(), 1);
}

bool run_bands(QSize size, int band_rows, bool bottom_up, int threads,
               const std::function<void(Band&)>& make,
               const std::function<bool(const Band&)>& take) {
    band_rows = std::clamp(band_rows, 1, std::max(size.height(), 1));
    const int count = (size.height() + band_rows - 1) / band_rows;
    auto place = [&](Band& band, int index) {
        band.index = index;
        const int start = index * band_rows;
        band.rows = std::min(band_rows, size.height() - start);
        band.top = bottom_up ? size.height() - start - band.rows : start;
    };
    threads = std::max(threads, 1);
    if (threads == 1) {
        Band band;
        for (int i = 0; i < count; ++i) {
            place(band, i);
            make(band);
            if (!take(band))
                return false;
        }
        return true;
    }

    // One slot per band under way: each composing thread works on one while the caller
    // writes the oldest finished one.
    const int in_flight = threads + 1;
    std::vector<Band> bands(static_cast<std::size_t>(in_flight));
    std::vector<int> done(std::size_t(in_flight), -1); // index of the band finished in a slot
    std::mutex lock;
    std::condition_variable changed;
    int started = 0;
    int running = 0;
    auto start = [&](int index) {
        Band& band = bands[std::size_t(index % in_flight)];
        place(band, index);
        ++running;
        compose_pool().start([&, index] {
            make(band);
            const std::lock_guard guard(lock);
            done[std::size_t(index % in_flight)] = index;
            --running;
            changed.notify_all();
        });
    };
    bool complete = true;
    for (int next = 0; next < count; ++next) {
        {
            const std::lock_guard guard(lock);
            while (started < count && started < next + in_flight)
                start(started++);
        }
        Band& band = bands[std::size_t(next % in_flight)];
        {
            std::unique_lock wait(lock);
            changed.wait(wait, [&] { return done[std::size_t(next % in_flight)] == next; });
        }
        if (!take(band)) {
            complete = false;
            break;
        }
    }
    std::unique_lock wait(lock);
    changed.wait(wait, [&] { return running == 0; });
    return complete;
}

} // namespace qor
