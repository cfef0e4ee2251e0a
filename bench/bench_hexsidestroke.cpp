// SPDX-License-Identifier: MIT
// A drag of the hexside tool along 50 edges on the largest map (255 by 255) with the
// default tileset, shown in a 1920 by 1080 view that redraws the hexes the document
// announces, as the editor's view does. Against it, in the same run, the floor: the
// same 50 edges set straight on the map with the same redraw of their two hexes, which
// is what any way of drawing a line of hexsides must do. The difference is the edit
// layer's share of a step: finding the edges under the pointer's path, the chain between
// them and the undo step that merges.
#include "busyrender.h"
#include "edit/hexsidestroke.h"
#include "edit/mapdocument.h"
#include "model/hexgeometry.h"
#include "model/hexsidegeometry.h"
#include "timingreporter.h"
#include "view/viewpicture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

using namespace qor;

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr int kChainEdges = 50;

bench::BusyScene* g_scene = nullptr;

/// A line of edges running east across the view, along the south sides of a row of
/// hexes and the slanted sides between them, as a hedge along a field would run.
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

/// The busy map as an open document in a view inside the map; with `redraw` the view
/// draws the hexes the document announces.
struct EditedMap {
    MapDocument document;
    ViewPicture picture;
    std::vector<HexEdge> edges = chain(2000 / kColumnPitch + 3, 3000 / kRowPitch + 8);

    explicit EditedMap(bool redraw) {
        document.setTiles(std::make_shared<const Tileset>(g_scene->tiles));
        document.setLook(g_scene->look);
        document.openMap(g_scene->hexmap, QString(), QString());
        picture.resize(QSize(kViewWidth, kViewHeight));
        picture.setOrigin(QPoint(2000, 3000));
        picture.redraw(scene());
        if (redraw)
            QObject::connect(&document, &MapDocument::hexesChanged,
                             [this](const std::vector<HexCoord>& hexes, HexRedraw) {
                                 picture.redrawAround(scene(), hexes);
                             });
    }
    MapScene scene() const { return {document.map(), document.tiles(), document.look()}; }
};

/// One drag along the 50 edges per iteration, the pointer moving from the middle of
/// one edge to the middle of the next: drawing a set, then taking it away, by turns, so
/// that every step changes an edge.
void stroke(benchmark::State& state, bool redraw) {
    EditedMap edited(redraw);
    int pass = 0;
    for (auto _ : state) {
        const bool removes = pass++ % 2 == 1;
        HexsideStroke drag(edited.document, removes ? kNoHexside : 1,
                           removes ? QStringLiteral("Remove Hexsides")
                                   : QStringLiteral("Draw Hedge"));
        drag.press(edge_midpoint(edited.edges.front()));
        for (std::size_t i = 1; i < edited.edges.size(); ++i)
            drag.moveTo(edge_midpoint(edited.edges[i]));
        benchmark::DoNotOptimize(edited.picture.image().constBits());
    }
    state.counters["steps"] = edited.document.undoStack().count();
}

void BM_HexsideDrag(benchmark::State& state) {
    stroke(state, true);
}
void BM_HexsideDragEditOnly(benchmark::State& state) {
    stroke(state, false);
}

/// The floor: each edge set on the map and its two hexes redrawn.
void BM_EdgesSetAndRedrawn(benchmark::State& state) {
    EditedMap edited(false);
    int pass = 0;
    for (auto _ : state) {
        const std::uint8_t set = pass++ % 2 ? kNoHexside : 1;
        for (const HexEdge& e : edited.edges) {
            edited.document.mutableMap().hexsides().set(e.hex, e.side, set);
            const HexCoord across = neighbour(e.hex.col, e.hex.row, e.side);
            edited.picture.redrawAround(edited.scene(), {e.hex, across});
        }
        benchmark::DoNotOptimize(edited.picture.image().constBits());
    }
}

} // namespace

BENCHMARK(BM_HexsideDrag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HexsideDragEditOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EdgesSetAndRedrawn)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const auto app = bench::makeApplication(argc, argv);
    const auto scene = bench::busyScene(255, 255);
    g_scene = scene.get();
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // CPU time: on a shared machine the wall clock also counts other programs' turns.
    const double drag = reporter.cpu_time("BM_HexsideDrag");
    const double edit = reporter.cpu_time("BM_HexsideDragEditOnly");
    const double floor = reporter.cpu_time("BM_EdgesSetAndRedrawn");
    if (drag > 0 && floor > 0 && edit > 0)
        std::printf("drag along %d edges: %.3f ms CPU a step with the redraw (goal: under 8), "
                    "%.2f times the floor of setting the edges and redrawing their hexes "
                    "(%.3f ms a step); the edit layer alone %.3f ms a step\n",
                    kChainEdges, drag / kChainEdges, drag / floor, floor / kChainEdges,
                    edit / kChainEdges);
    benchmark::Shutdown();
    return 0;
}
