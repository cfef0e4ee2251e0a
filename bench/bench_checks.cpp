// SPDX-License-Identifier: MIT
// The map checks on the largest map (255 by 255) with the default tileset: a full check
// of a busy map that uses every kind of set (roads and rivers drawn as linked paths,
// hexsides on a fifth of the edges, zones and setup areas, levels, water), the same for
// the rendering benchmarks' map (random one-way road flags everywhere: over a hundred
// thousand problems), the sorted list of problems, and the live check after a stroke of
// 50 hexes that raises ground, paints a setup area or draws a road. The yardstick
// printed at the end: one read of every hex record and every edge of the map.
#include "busyrender.h"
#include "model/checkterrain.h"
#include "model/mapchecker.h"

#include "timingreporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace qor;

namespace {

bench::BusyScene* g_render = nullptr;
std::unique_ptr<bench::BusyScene> g_busy;
CheckTerrain g_terrain;

/// A busy map that a designer might make: every ground, feature, zone and hexside set,
/// levels from -1 to 2, and roads and rivers as linked paths that wander across the map.
std::unique_ptr<bench::BusyScene> checkedMap() {
    auto s = bench::busyScene(255, 255);
    HexMap& map = s->hexmap;
    unsigned seed = 11;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % n);
    };
    for (int c = 1; c <= 255; ++c)
        for (int r = 1; r <= 255; ++r)
            for (int k = 1; k <= kRoadSets; ++k)
                for (int side = 1; side <= kSides; ++side)
                    map.at(c, r).road(k, side) = false;
    const int roads = std::min(s->tiles.road_count(), kRoadSets);
    for (int path = 0; path < 600; ++path) {
        const int r = 1 + path % roads;
        HexCoord h{1 + next(255), 1 + next(255)};
        for (int step = 0; step < 120; ++step) {
            const int side = 1 + next(6);
            const HexCoord nb = neighbour(h.col, h.row, side);
            if (!map.contains(nb))
                break;
            map.at(h).road(r, side) = true;
            map.at(nb).road(r, opposite_side(side)) = true;
            h = nb;
        }
    }
    const int hexsides = s->tiles.hexside_count();
    for (int c = 1; c <= 255; ++c)
        for (int r = 1; r <= 255; ++r)
            for (int side = 1; side <= 3; ++side)
                if (hexsides > 0 && next(5) == 0)
                    map.hexsides().set({c, r}, side, std::uint8_t(next(unsigned(hexsides))));
    return s;
}

CheckContext context_of(const bench::BusyScene& s) {
    CheckWater water;
    water.water_level = s.look.water_level;
    return CheckContext(s.hexmap, s.tiles, g_terrain, water);
}

void BM_ReadEveryHexAndEdge(benchmark::State& state) {
    const HexMap& map = g_busy->hexmap;
    for (auto _ : state) {
        unsigned sum = 0;
        for (int c = 1; c <= map.map_width(); ++c)
            for (int r = 1; r <= map.map_height(); ++r) {
                const hexcell& h = map.at(c, r);
                const auto* bytes = reinterpret_cast<const unsigned char*>(&h);
                for (std::size_t i = 0; i < sizeof(hexcell); ++i)
                    sum += bytes[i];
                for (int side = 1; side <= kSides; ++side)
                    sum += map.hexsides().at({c, r}, side);
            }
        benchmark::DoNotOptimize(sum);
    }
}

void fullCheck(benchmark::State& state, const bench::BusyScene& s) {
    MapChecker checker;
    for (auto _ : state) {
        checker.checkAll(context_of(s));
        benchmark::ClobberMemory();
    }
    const auto n = checker.counts();
    state.counters["errors"] = n[0];
    state.counters["warnings"] = n[1];
    state.counters["notes"] = n[2];
}

void BM_FullCheckBusyMap(benchmark::State& state) {
    fullCheck(state, *g_busy);
}

void BM_FullCheckRenderMap(benchmark::State& state) {
    fullCheck(state, *g_render);
}

void BM_ProblemListBusyMap(benchmark::State& state) {
    MapChecker checker;
    checker.checkAll(context_of(*g_busy));
    for (auto _ : state)
        benchmark::DoNotOptimize(checker.problems().data());
}

/// A stroke of 50 hexes down column `col` from row 100, changed by `change`, undone by
/// the next iteration's change; only the live check after it is timed.
template <typename Change> void liveCheck(benchmark::State& state, Change change) {
    bench::BusyScene s = *g_busy;
    MapChecker checker;
    checker.checkAll(context_of(s));
    std::vector<HexCoord> stroke;
    int pass = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int col = 20 + (pass * 37) % 200;
        stroke.clear();
        for (int row = 100; row < 150; ++row)
            stroke.push_back({col, row});
        change(s.hexmap, stroke, pass);
        ++pass;
        state.ResumeTiming();
        checker.recheck(context_of(s), stroke);
    }
}

void BM_LiveCheckRaiseStroke(benchmark::State& state) {
    liveCheck(state, [](HexMap& map, std::vector<HexCoord>& stroke, int pass) {
        for (const HexCoord& h : stroke)
            map.at(h).level = std::uint8_t(kLevelZero + (pass % 2 ? 3 : -1));
    });
}

void BM_LiveCheckSetupAreaStroke(benchmark::State& state) {
    liveCheck(state, [](HexMap& map, std::vector<HexCoord>& stroke, int pass) {
        for (const HexCoord& h : stroke)
            map.at(h).zone[5] = pass % 2 == 0;
    });
}

void BM_LiveCheckRoadStroke(benchmark::State& state) {
    liveCheck(state, [](HexMap& map, std::vector<HexCoord>& stroke, int pass) {
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            map.at(stroke[i - 1]).road(2, South) = pass % 2 == 0;
            map.at(stroke[i]).road(2, North) = pass % 2 == 0;
        }
    });
}

} // namespace

BENCHMARK(BM_ReadEveryHexAndEdge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullCheckBusyMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullCheckRenderMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProblemListBusyMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveCheckRaiseStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveCheckSetupAreaStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveCheckRoadStroke)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const auto app = bench::makeApplication(argc, argv);
    const auto render = bench::busyScene(255, 255);
    g_render = render.get();
    g_busy = checkedMap();
    g_terrain = CheckTerrain::of(g_busy->tiles);
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // CPU time: on a shared machine the wall clock also counts other programs' turns.
    const double floor = reporter.cpu_time("BM_ReadEveryHexAndEdge");
    std::printf("One read of every hex and edge: %.3f ms CPU\n", floor);
    const auto ratio = [&](const char* name, const char* what, const char* goal) {
        const double t = reporter.cpu_time(name);
        if (t > 0 && floor > 0)
            std::printf("%s: %.3f ms CPU (%.3f ms wall) = %.1f reads of the map (%s)\n", what, t,
                        reporter.real_time(name), t / floor, goal);
    };
    ratio("BM_FullCheckBusyMap", "Full check, busy map", "goal: under 100 ms");
    ratio("BM_FullCheckRenderMap", "Full check, random road flags", "goal: under 100 ms");
    ratio("BM_ProblemListBusyMap", "Sorted list of the busy map's problems", "for the dock");
    ratio("BM_LiveCheckRaiseStroke", "Live check after raising 50 hexes", "goal: under 5 ms");
    ratio("BM_LiveCheckSetupAreaStroke", "Live check after a 50-hex setup area stroke",
          "goal: under 5 ms");
    ratio("BM_LiveCheckRoadStroke", "Live check after a 50-hex road", "goal: under 5 ms");
    benchmark::Shutdown();
    return 0;
}
