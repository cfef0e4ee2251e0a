// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace qor::bench {

/// Prints the runs as usual and keeps each benchmark's adjusted real and CPU time (in
/// its own time unit, per iteration), so that a program can print ratios measured in
/// one run once the benchmarks are done.
class TimingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            real_[run.run_name.function_name] = run.GetAdjustedRealTime();
            cpu_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }

    /// Time of the benchmark registered under `name`, 0 when it did not run.
    double real_time(const std::string& name) const { return find(real_, name); }
    double cpu_time(const std::string& name) const { return find(cpu_, name); }

private:
    static double find(const std::map<std::string, double>& times, const std::string& name) {
        const auto it = times.find(name);
        return it == times.end() ? 0.0 : it->second;
    }

    std::map<std::string, double> real_;
    std::map<std::string, double> cpu_;
};

} // namespace qor::bench
