// SPDX-License-Identifier: MIT
// What hexsides cost the drawing. The export of a 255 by 255 busy map with a fifth of
// its edges holding a hexside, as a bitmap and as PNG, against the same map without
// hexsides, both written by the real export in turn in the same run; and a drag along 50 edges
// in a 1920 by 1080 view at 100 %: each step sets one more edge of a connected chain and
// redraws the two hexes of the edge as the view does when the document names them,
// against the same redraws on the map without hexsides. Ratios are printed at the end.
#include "busyrender.h"
#include "model/hexgeometry.h"
#include "timingreporter.h"
#include "view/mapexport.h"
#include "view/viewpicture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace qor;

namespace {

constexpr int kMapSize = 255;
constexpr int kEdgePercent = 20;
constexpr int kChainEdges = 50;

bench::BusyScene* g_plain = nullptr;
bench::BusyScene* g_edged = nullptr;
QTemporaryDir* g_dir = nullptr;

/// The busy map with `percent` of its edges (the border's too) holding a random set.
void add_hexsides(HexMap& map, int sets, int percent) {
    unsigned seed = 11;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    HexsideMap& edges = map.hexsides();
    for (int col = 1; col <= map.map_width(); ++col)
        for (int row = 1; row <= map.map_height(); ++row)
            for (int side = 1; side <= kSides; ++side)
                if (edges.written_form({col, row}, side) == HexEdge{{col, row}, side} &&
                    int(next(100)) < percent)
                    edges.set({col, row}, side, std::uint8_t(next(unsigned(sets))));
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty()      ? 0
           : v.size() % 2 ? v[v.size() / 2]
                          : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

/// Both maps exported in turn, in the other order each round, so that the page cache
/// and the machine's load fall on both alike: the median seconds of each and their
/// ratio.
void exportPair(benchmark::State& state, const char* extension) {
    const QString plain_path = g_dir->filePath(QStringLiteral("plain.") + QLatin1String(extension));
    const QString edged_path = g_dir->filePath(QStringLiteral("edged.") + QLatin1String(extension));
    std::vector<double> plain_seconds, edged_seconds;
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            const bool edged = (i + round) % 2 == 1;
            QElapsedTimer timer;
            timer.start();
            if (const auto error =
                    Export_Map(edged ? *g_edged : *g_plain, edged ? edged_path : plain_path)) {
                state.SkipWithError(qPrintable(*error));
                return;
            }
            (edged ? edged_seconds : plain_seconds).push_back(double(timer.nsecsElapsed()) / 1e9);
        }
        ++round;
    }
    state.counters["plain_s"] = median(plain_seconds);
    state.counters["hexsides_s"] = median(edged_seconds);
    state.counters["ratio"] = median(edged_seconds) / median(plain_seconds);
    state.counters["plain_MB"] = double(QFile(plain_path).size()) / (1024.0 * 1024.0);
    state.counters["hexsides_MB"] = double(QFile(edged_path).size()) / (1024.0 * 1024.0);
    QFile::remove(plain_path);
    QFile::remove(edged_path);
}

void BM_ExportBmp(benchmark::State& state) {
    exportPair(state, "bmp");
}
void BM_ExportPng(benchmark::State& state) {
    exportPair(state, "png");
}

/// A connected chain of edges running east across the view: along the south sides of
/// one row of hexes and the slanted sides between them, as a hedge along a field's edge
/// would run. Each entry is an edge as one of its hexes sees it.
std::vector<HexEdge> chain(int first_col, int row) {
    std::vector<HexEdge> edges;
    for (int col = first_col; int(edges.size()) < kChainEdges; ++col) {
        if (col % 2 == 1) {
            edges.push_back({{col, row}, South});
        } else {
            edges.push_back({{col, row}, SouthWest});
            edges.push_back({{col, row}, South});
            edges.push_back({{col, row}, SouthEast});
        }
    }
    edges.resize(kChainEdges);
    return edges;
}

/// One drag along the chain per iteration: set each edge in turn (cleared again on the
/// next pass) and redraw its two hexes; on the plain map only the redraws.
void dragChain(benchmark::State& state, bool set_edges) {
    bench::BusyScene s = *g_plain;
    ViewPicture picture;
    picture.resize(QSize(1920, 1080));
    picture.setOrigin(QPoint(2000, 3000));
    picture.redraw(s);
    const std::vector<HexEdge> edges = chain(2000 / kColumnPitch + 3, 3000 / kRowPitch + 8);
    int pass = 0;
    for (auto _ : state) {
        const std::uint8_t set = pass++ % 2 ? kNoHexside : std::uint8_t(pass % 10);
        for (const HexEdge& e : edges) {
            if (set_edges)
                s.hexmap.hexsides().set(e.hex, e.side, set);
            const HexCoord across = neighbour(e.hex.col, e.hex.row, e.side);
            benchmark::DoNotOptimize(picture.redrawAround(s, {e.hex, across}));
        }
    }
}

void BM_DragChainHexsides(benchmark::State& state) {
    dragChain(state, true);
}
void BM_DragChainPlain(benchmark::State& state) {
    dragChain(state, false);
}

} // namespace

BENCHMARK(BM_ExportBmp)->Iterations(6)->Unit(benchmark::kSecond);
BENCHMARK(BM_ExportPng)->Iterations(6)->Unit(benchmark::kSecond);
BENCHMARK(BM_DragChainHexsides)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragChainPlain)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const auto app = bench::makeApplication(argc, argv);
    const auto plain = bench::busyScene(kMapSize, kMapSize);
    auto edged = std::make_unique<bench::BusyScene>(*plain);
    add_hexsides(edged->hexmap, edged->tiles.hexside_count(), kEdgePercent);
    std::printf("%d of the map's edges hold a hexside\n", edged->hexmap.hexsides().count());
    QTemporaryDir dir;
    g_plain = plain.get();
    g_edged = edged.get();
    g_dir = &dir;
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* format : {"BM_ExportBmp", "BM_ExportPng"}) {
        const std::string name = std::string(format) + "/iterations:6";
        const double plain_time = reporter.counter(name, "plain_s");
        const double edged_time = reporter.counter(name, "hexsides_s");
        if (plain_time > 0 && edged_time > 0)
            std::printf("%s with hexsides / without: %.3f s / %.3f s = %.3f (goal: 1.15 at "
                        "most)\n",
                        format + 3, edged_time, plain_time, edged_time / plain_time);
    }
    const double drag = reporter.real_time("BM_DragChainHexsides");
    const double bare = reporter.real_time("BM_DragChainPlain");
    if (drag > 0 && bare > 0)
        std::printf("drag along %d edges: %.3f ms a step (goal: well under 8), %.2f times the "
                    "same redraws without hexsides (%.3f ms a step)\n",
                    kChainEdges, drag / kChainEdges, drag / bare, bare / kChainEdges);
    benchmark::Shutdown();
    return 0;
}
