// SPDX-License-Identifier: MIT
// What the hex grid and the overview cost beside the composing they ride on: a
// 1920 by 1080 view of a busy map composed on one thread with and without the grid,
// the grid alone, the whole overview of the map, and the overview's update after an
// edit of one hex. The ratios to the plain composition are printed at the end.
#include "busyrender.h"
#include "timingreporter.h"
#include "view/hexgrid.h"
#include "view/mapcompose.h"
#include "view/mapoverview.h"
#include "view/viewpicture.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace qor;

namespace {

const QRect kView(500, 300, 1920, 1080);
bench::BusyScene* g_scene = nullptr;

void compose(benchmark::State& state, bool grid) {
    bench::BusyScene& s = *g_scene;
    s.look.hex_grid = grid;
    QImage target;
    for (auto _ : state) {
        compose_map(target, s, kView);
        benchmark::DoNotOptimize(target.constBits());
    }
    s.look.hex_grid = false;
}

void BM_ComposeView(benchmark::State& state) {
    compose(state, false);
}

void BM_ComposeViewWithGrid(benchmark::State& state) {
    compose(state, true);
}

/// The grid drawn over an already composed view (it darkens the view a little more at
/// each pass, which costs the same).
void BM_GridPixels(benchmark::State& state) {
    QImage target;
    compose_map(target, *g_scene, kView);
    for (auto _ : state) {
        draw_hex_grid_pixels(target, kView.topLeft(), *g_scene);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_OverviewWholeMap(benchmark::State& state) {
    MapOverview overview;
    for (auto _ : state) {
        overview.reset(*g_scene);
        while (overview.compose_next_band(*g_scene)) {
        }
        benchmark::DoNotOptimize(overview.picture().constBits());
    }
}

void BM_OverviewAfterAnEdit(benchmark::State& state) {
    MapOverview overview;
    overview.reset(*g_scene);
    while (overview.compose_next_band(*g_scene)) {
    }
    const QRect area = area_of_hexes({{20, 20}});
    for (auto _ : state) {
        overview.update_area(*g_scene, area);
        benchmark::DoNotOptimize(overview.picture().constBits());
    }
}

} // namespace

BENCHMARK(BM_ComposeView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeViewWithGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewWholeMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewAfterAnEdit)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const auto app = bench::makeApplication(argc, argv);
    const auto scene = bench::busyScene(80, 60);
    g_scene = scene.get();
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double plain = reporter.cpu_time("BM_ComposeView");
    if (plain > 0) {
        std::printf("grid over a composed view: %.3f of the composition alone\n",
                    reporter.cpu_time("BM_GridPixels") / plain);
        std::printf("composed view with the grid: %.3f of the view without\n",
                    reporter.cpu_time("BM_ComposeViewWithGrid") / plain);
        std::printf("overview update after one edit: %.3f of one view composed\n",
                    reporter.cpu_time("BM_OverviewAfterAnEdit") / plain);
        std::printf("whole overview of the 80 by 60 map: %.3f views composed\n",
                    reporter.cpu_time("BM_OverviewWholeMap") / plain);
    }
    benchmark::Shutdown();
    return 0;
}
