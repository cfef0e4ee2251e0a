// SPDX-License-Identifier: MIT
// The export of a 50 by 50 busy map to PNG at 1, 2 and 4 times the size, and the making
// of the default tileset's pictures at 2 and 4 times the size (the first export at a
// scale pays for it once). At the end each scaled export is set against the export at
// scale 1 of the same run, as a ratio of time per pixel: a scaled export that costs no
// more per pixel than the plain one comes out at 1 or below.
#include "busyrender.h"
#include "model/hexgeometry.h"
#include "peakmemory.h"
#include "tileset/scaledtileset.h"
#include "timingreporter.h"
#include "view/mapexport.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

using namespace qor;

namespace {

constexpr int kMapSize = 50;

QORvars* g_state = nullptr;
QTemporaryDir* g_dir = nullptr;

void exportPng(benchmark::State& state, int scale) {
    const QString path = g_dir->filePath(QStringLiteral("export.png"));
    ExportOptions options;
    options.scale = scale;
    // The scaled pictures are made once per tileset; BM_ScaledTileset measures that.
    if (options.scale > 1)
        scaled_tileset(g_state->tiles, options.scale);
    for (auto _ : state) {
        if (const auto error = export_map_with(*g_state, path, options)) {
            state.SkipWithError(qPrintable(*error));
            return;
        }
    }
    const QSize size = export_size(kMapSize, kMapSize) * options.scale;
    state.counters["Mpixels"] = double(size.width()) * size.height() / 1e6;
    state.counters["peak_rss_MB"] = bench::peakRssMegabytes();
    state.counters["file_MB"] = double(QFile(path).size()) / (1024.0 * 1024.0);
    QFile::remove(path);
}

void BM_ExportPngScale1(benchmark::State& state) {
    exportPng(state, 1);
}
void BM_ExportPngScale2(benchmark::State& state) {
    exportPng(state, 2);
}
void BM_ExportPngScale4(benchmark::State& state) {
    exportPng(state, 4);
}

/// The default tileset's layer pictures made at the scale, from a fresh copy each time
/// (a copy keeps no scaled pictures).
void BM_ScaledTileset(benchmark::State& state) {
    std::shared_ptr<const Tileset> scaled;
    for (auto _ : state) {
        const Tileset fresh = g_state->tiles;
        scaled = scaled_tileset(fresh, int(state.range(0)));
        benchmark::DoNotOptimize(scaled.get());
    }
    // The memory the scaled pictures hold (pictures shared between sets count once).
    std::set<qint64> seen;
    double bytes = 0;
    auto count = [&](const QImage& image) {
        if (!image.isNull() && seen.insert(image.cacheKey()).second)
            bytes += double(image.sizeInBytes());
    };
    count(scaled->ground_mask);
    for (const groundset& g : scaled->groundsets)
        count(g.sprite);
    for (const featureset& f : scaled->featuresets) {
        count(f.sprite);
        count(f.mask);
    }
    for (const auto* list : {&scaled->hillsets, &scaled->zonesets})
        for (const zoneset& z : *list)
            for (const auto* pieces : {&z.sprites, &z.masks})
                for (const auto& row : *pieces)
                    for (const QImage& image : row)
                        count(image);
    for (const roadset& r : scaled->roadsets)
        for (const auto* pieces : {&r.sprites, &r.masks})
            for (const QImage& image : *pieces)
                count(image);
    state.counters["pictures_MB"] = bytes / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_ExportPngScale1)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPngScale2)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPngScale4)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledTileset)->Arg(2)->Arg(4)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const auto app = bench::makeApplication(argc, argv);
    const auto state = bench::busyState(kMapSize, kMapSize);
    QTemporaryDir dir;
    g_state = state.get();
    g_dir = &dir;
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double one = reporter.real_time("BM_ExportPngScale1");
    for (const int scale : {2, 4}) {
        const double scaled = reporter.real_time("BM_ExportPngScale" + std::to_string(scale));
        if (one > 0 && scaled > 0)
            std::printf("scale %d / scale 1: %.0f ms / %.0f ms = %.2f; per pixel %.2f\n", scale,
                        scaled, one, scaled / one, scaled / one / (scale * scale));
    }
    benchmark::Shutdown();
    return 0;
}
