// SPDX-License-Identifier: MIT
#pragma once

#include <sys/resource.h>

namespace qor::bench {

/// The most memory this process has held resident so far, in megabytes.
inline double peakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace qor::bench
