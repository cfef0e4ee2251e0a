// SPDX-License-Identifier: MIT
// The Problems panel after an edit of a busy 255 by 255 map with tens of thousands of
// problems: the list filled again in place order, sorted by severity, and sorted by
// message (every message written once), shown in a panel of 30 rows; against the
// checker's own sorted list of the same problems, which the panel is given.
#include "app/problemlistmodel.h"
#include "app/problemsdock.h"
#include "busyrender.h"
#include "model/checkterrain.h"
#include "model/mapchecker.h"
#include "timingreporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>

#include <cstdio>
#include <memory>

using namespace qor;

namespace {

std::unique_ptr<bench::BusyScene> g_scene;
CheckTerrain g_terrain;
MapChecker g_checker;

void BM_ProblemList(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_checker.problems().data());
    state.counters["problems"] = double(g_checker.problems().size());
}

void fill(benchmark::State& state, int column) {
    ProblemsDock dock;
    dock.resize(900, 30 * 20);
    dock.show();
    dock.list()->sortByColumn(column, Qt::AscendingOrder);
    for (auto _ : state) {
        dock.model().setProblems(g_checker.problems(), g_scene->tiles, g_terrain);
        QCoreApplication::processEvents();
    }
}

void BM_PanelByPlace(benchmark::State& state) {
    fill(state, ProblemListModel::PlaceColumn);
}

void BM_PanelBySeverity(benchmark::State& state) {
    fill(state, ProblemListModel::SeverityColumn);
}

void BM_PanelByMessage(benchmark::State& state) {
    fill(state, ProblemListModel::MessageColumn);
}

} // namespace

BENCHMARK(BM_ProblemList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelByPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelBySeverity)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelByMessage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_scene = bench::busyScene(255, 255);
    g_terrain = CheckTerrain::of(g_scene->tiles);
    g_checker.checkAll(CheckContext(g_scene->hexmap, g_scene->tiles, g_terrain));
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double floor = reporter.cpu_time("BM_ProblemList");
    std::printf("The checker's sorted list of %zu problems: %.2f ms CPU\n",
                g_checker.problems().size(), floor);
    for (const auto& [name, what] :
         {std::pair{"BM_PanelByPlace", "by place"}, std::pair{"BM_PanelBySeverity", "by severity"},
          std::pair{"BM_PanelByMessage", "by message"}}) {
        const double t = reporter.cpu_time(name);
        if (t > 0 && floor > 0)
            std::printf("The panel filled again, %s: %.2f ms CPU = %.1f lists\n", what, t,
                        t / floor);
    }
    benchmark::Shutdown();
    return 0;
}
