// SPDX-License-Identifier: MIT
// Loading the default tileset: the whole Loadgraphics, and its two main costs, reading
// one bitmap and resolving a name that differs in case from the file on disk.
#include "tileset/bitmapfile.h"
#include "tileset/loadgraphics.h"
#include "tileset/tilesetpath.h"

#include <QDir>

#include <benchmark/benchmark.h>

namespace {

const QString& defaultFolder() {
    static const QString folder = QStringLiteral(QOR_DEFAULT_TILESET_DIR);
    return folder;
}

void BM_LoadDefaultTileset(benchmark::State& state) {
    int sets = 0;
    for (auto _ : state) {
        qor::Tileset tiles;
        if (const auto error = qor::Loadgraphics(defaultFolder(), tiles)) {
            state.SkipWithError(error->toUtf8().constData());
            return;
        }
        sets = tiles.ground_count() + tiles.feature_count() + tiles.hill_count() +
               tiles.zone_count() + tiles.road_count();
        benchmark::DoNotOptimize(tiles);
    }
    state.counters["sets"] = sets;
}
BENCHMARK(BM_LoadDefaultTileset)->Unit(benchmark::kMillisecond);

void BM_LoadOneBitmap(benchmark::State& state) {
    const QString path = defaultFolder() + QStringLiteral("masks/ground.bmp");
    for (auto _ : state) {
        QImage image;
        if (const auto error = qor::load_bitmap(path, image)) {
            state.SkipWithError(error->toUtf8().constData());
            return;
        }
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_LoadOneBitmap)->Unit(benchmark::kMicrosecond);

void BM_FindNameInOtherCase(benchmark::State& state) {
    // Every name along the path in upper case: the worst case, one folder listing per name.
    const QString path = qor::tileset_path(defaultFolder(), QStringLiteral("ICONS\\CLEAR.BMP"));
    for (auto _ : state)
        benchmark::DoNotOptimize(qor::find_tileset_file(path));
}
BENCHMARK(BM_FindNameInOtherCase)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
