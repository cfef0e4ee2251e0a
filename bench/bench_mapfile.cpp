// SPDX-License-Identifier: MIT
// Reads and writes a 255 by 255 map file (4.8 million lines) and, in the same run, the
// bare cost of reading the same bytes and counting their lines, so that the parser's
// overhead reads as a ratio.
#include "model/mapfile.h"

#include <QFile>
#include <QTemporaryDir>

#include "timingreporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

using namespace qor;

namespace {

const MapSetCounts kCounts{10, 10, 11, 10};

// The generator starts from a fixed seed, so every call builds the same map and the timings of
// separate runs stay comparable.
HexMap busyMap() {
    HexMap map(255, 255);
    unsigned seed = 7;
    for (int c = 1; c <= 255; ++c) {
        for (int r = 1; r <= 255; ++r) {
            // Unsigned arithmetic wraps by definition, so the sequence is well defined. The first
            // step gives 3429651764: hex (1, 1) gets level 95, ground 4, no level tag, feature
            // 255, zone 5 and road (5, 3).
            seed = seed * 1103515245u + 12345u;
            hexcell& h = map.at(c, r);
            h.level = std::uint8_t(95 + seed % 11);
            h.ground = std::uint8_t(seed % 10);
            h.level_tag = seed % 3 == 0;
            // The low two bits of the seed step through 0 to 3 in turn, so exactly every fourth
            // hex gets 255 and the others get 0 to 6.
            h.feature = seed % 4 == 0 ? 255 : std::uint8_t(seed % 7);
            h.zone[1 + seed % 10] = true;
            h.road(1 + seed % 10, 1 + seed % 6) = true;
        }
    }
    return map;
}

// The order of the members matters: path is built from dir, and the constructor body writes map,
// so both must be initialised before they are used.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    HexMap map = busyMap();
    Fixture() : path(dir.filePath(QStringLiteral("big.qor"))) {
        write_map_file(path, map, QStringLiteral(".\\graphics\\"));
    }
};

// Built on the first call and shared by all the benchmarks. Each calls it before its timing loop,
// so making and writing the map is not timed.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_RawReadAndCountLines(benchmark::State& state) {
    const QString path = fixture().path;
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        const auto lines = std::count(bytes.begin(), bytes.end(), '\n');
        benchmark::DoNotOptimize(lines);
        // SetBytesProcessed replaces the stored value, so each pass adds its bytes to the total so
        // far.
        state.SetBytesProcessed(state.bytes_processed() + bytes.size());
    }
}
BENCHMARK(BM_RawReadAndCountLines)->Unit(benchmark::kMillisecond);

void BM_ReadMap(benchmark::State& state) {
    const QString path = fixture().path;
    for (auto _ : state) {
        const MapReadResult r = read_map_file(path, kCounts);
        if (!r.ok())
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(r.file.map.map_width());
    }
}
BENCHMARK(BM_ReadMap)->Unit(benchmark::kMillisecond);

void BM_RawWrite(benchmark::State& state) {
    // Serialised before the loop, so that only the file write is timed.
    const QByteArray bytes = serialize_map(fixture().map, QStringLiteral(".\\graphics\\"));
    const QString path = fixture().dir.filePath(QStringLiteral("raw.bin"));
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
}
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMillisecond);

/// The same bytes written and synced to the disk, as a save that must survive a crash
/// does (the map save syncs its file before it renames it over the old one).
void BM_RawWriteSynced(benchmark::State& state) {
    const QByteArray bytes = serialize_map(fixture().map, QStringLiteral(".\\graphics\\"));
    const QString path = fixture().dir.filePath(QStringLiteral("raw-synced.bin"));
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        // fsync covers only what the kernel already holds, so Qt's own buffer has to be handed
        // over first.
        f.flush();
        ::fsync(f.handle());
    }
}
BENCHMARK(BM_RawWriteSynced)->Unit(benchmark::kMillisecond);

void BM_WriteMap(benchmark::State& state) {
    // A name of its own keeps the fixture's file, which the read benchmarks use, from being
    // overwritten.
    const QString path = fixture().dir.filePath(QStringLiteral("out.qor"));
    for (auto _ : state)
        write_map_file(path, fixture().map, QStringLiteral(".\\graphics\\"));
}
BENCHMARK(BM_WriteMap)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    qor::bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The floor of 1e-9 keeps a zero time for b from causing a division by zero.
    auto ratio = [&](const char* a, const char* b) {
        return reporter.real_time(a) / std::max(reporter.real_time(b), 1e-9);
    };
    std::printf("read map / raw read and count lines: %.2f\n",
                ratio("BM_ReadMap", "BM_RawReadAndCountLines"));
    std::printf("write map / raw write of the same bytes: %.2f\n",
                ratio("BM_WriteMap", "BM_RawWrite"));
    std::printf("write map / raw write of the same bytes, synced: %.2f\n",
                ratio("BM_WriteMap", "BM_RawWriteSynced"));
    benchmark::Shutdown();
    return 0;
}
