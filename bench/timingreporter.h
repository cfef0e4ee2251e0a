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
            // By the whole name too ("BM_X/zoom:25/..."), for benchmarks with arguments.
            real_[run.benchmark_name()] = run.GetAdjustedRealTime();
            for (const auto& [key, counter] : run.counters)
                counters_[run.benchmark_name() + "#" + key] = counter.value;
        }
    }

    /// A counter of the run named `name` in full, 0 when it did not run.
    double counter(const std::string& name, const std::string& key) const {
        return find(counters_, name + "#" + key);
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
    std::map<std::string, double> counters_;
};

} // namespace qor::bench
