// SPDX-License-Identifier: MIT
// The history of map changes on the largest map (255 by 255) with the default tileset:
// the memory 1,000 drag strokes of 50 hexes take, the undo and the redo of a fill of the
// whole map (with the redraw of a 1920 by 1080 view), and one step of a drag stroke on
// that view. A full redraw of the same view, measured in the same run, is the yardstick
// printed at the end.
#include "busyrender.h"
#include "edit/filltool.h"
#include "edit/hexstroke.h"
#include "edit/tools.h"
#include "model/hexgeometry.h"
#include "timingreporter.h"
#include "view/refresharea.h"
#include "view/viewbuffer.h"

#include <benchmark/benchmark.h>

#include <QUndoStack>

#include <malloc.h>

#include <cstdio>

using namespace qor;

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

QORvars* g_state = nullptr;
double g_history_bytes = 0;

/// Bytes the heap has handed out and not taken back.
std::size_t heap_in_use() {
    return mallinfo2().uordblks;
}

/// The view at 1920 by 1080, somewhere inside the map, drawn once.
void setView(QORvars& s) {
    s.view_width = kViewWidth;
    s.view_height = kViewHeight;
    s.h_position = 2000;
    s.v_position = 3000;
    Refresh_map(s);
}

HexEditCommand::Redraw viewRedraw(QORvars& s) {
    return [&s](const std::vector<HexCoord>& hexes) { Refresh_area(s, hexes); };
}

void BM_FullRedraw1920x1080(benchmark::State& state) {
    QORvars& s = *g_state;
    setView(s);
    for (auto _ : state) {
        Refresh_map(s);
        benchmark::DoNotOptimize(s.map_image.constBits());
    }
}

// 1,000 strokes, each a press and 49 moves down a column, spread over the map.
void BM_HistoryOf1000Strokes(benchmark::State& state) {
    QORvars& s = *g_state;
    s.tool_mode = RaiseGround;
    for (auto _ : state) {
        const HexMap original = s.hexmap;
        const std::size_t before = heap_in_use();
        {
            QUndoStack stack;
            for (int i = 0; i < 1000; ++i) {
                const int col = 1 + (i * 7) % 255;
                const int top = 1 + (i * 13) % 200;
                HexStroke stroke(s, stack, MouseButton::Left, nullptr);
                stroke.press({col, top}, nullptr);
                for (int r = top + 1; r < top + 50; ++r)
                    stroke.moveTo({col, r});
            }
            g_history_bytes = double(heap_in_use() - before);
            state.counters["steps"] = stack.count();
            state.counters["history_MB"] = g_history_bytes / 1e6;
            state.counters["bytes_per_hex"] = g_history_bytes / 50000.0;
        }
        s.hexmap = original;
    }
}

/// A map of one ground and level everywhere (features, zones and roads kept), filled
/// whole with another ground in one step. `redraw` false: undo and redo only write the
/// bytes, which shows the history's own share of the time.
struct FilledMap {
    QUndoStack stack;
    FilledMap(QORvars& s, bool redraw) {
        for (int c = 1; c <= 255; ++c)
            for (int r = 1; r <= 255; ++r) {
                s.hexmap.at(c, r).ground = 0;
                s.hexmap.at(c, r).level = kLevelZero;
            }
        s.tool_mode = GroundFromMenu;
        s.tool_index = 1;
        fill_hexes(s, stack, {100, 100}, MouseButton::Left,
                   redraw ? viewRedraw(s) : HexEditCommand::Redraw{});
    }
};

void BM_UndoWholeMapFill(benchmark::State& state) {
    QORvars& s = *g_state;
    const HexMap original = s.hexmap;
    setView(s);
    FilledMap filled(s, state.range(0) == 0);
    for (auto _ : state) {
        filled.stack.undo();
        state.PauseTiming();
        filled.stack.redo();
        state.ResumeTiming();
    }
    state.counters["hexes"] = 255.0 * 255.0;
    s.hexmap = original;
}

void BM_RedoWholeMapFill(benchmark::State& state) {
    QORvars& s = *g_state;
    const HexMap original = s.hexmap;
    setView(s);
    FilledMap filled(s, state.range(0) == 0);
    for (auto _ : state) {
        state.PauseTiming();
        filled.stack.undo();
        state.ResumeTiming();
        filled.stack.redo();
    }
    s.hexmap = original;
}

void BM_UndoWholeMapFillBytes(benchmark::State& state) {
    BM_UndoWholeMapFill(state);
}

void BM_RedoWholeMapFillBytes(benchmark::State& state) {
    BM_RedoWholeMapFill(state);
}

// One move of a raise stroke into the next hex, with the redraw of the changed hex and
// its neighbours; the path runs to and fro across the view.
void BM_DragStep1920x1080(benchmark::State& state) {
    QORvars& s = *g_state;
    const HexMap original = s.hexmap;
    setView(s);
    s.tool_mode = RaiseGround;
    QUndoStack stack;
    const int first_col = 2000 / kColumnPitch + 2, cols = 40;
    const int first_row = 3000 / kRowPitch + 2, rows = 18;
    int pass = 0;
    auto stroke = std::make_unique<HexStroke>(s, stack, MouseButton::Left, viewRedraw(s));
    stroke->press({first_col, first_row}, nullptr);
    int step = 1;
    for (auto _ : state) {
        if (step == cols * rows) {
            // A new stroke each pass, raising and lowering by turns so every step changes.
            state.PauseTiming();
            ++pass;
            stroke = std::make_unique<HexStroke>(
                s, stack, pass % 2 ? MouseButton::Right : MouseButton::Left, viewRedraw(s));
            stroke->press({first_col, first_row}, nullptr);
            step = 1;
            state.ResumeTiming();
        }
        const int col = first_col + step % cols;
        const int row = first_row + step / cols;
        stroke->moveTo({col, row});
        ++step;
        benchmark::DoNotOptimize(s.map_image.constBits());
    }
    s.hexmap = original;
}

} // namespace

BENCHMARK(BM_FullRedraw1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryOf1000Strokes)->Iterations(1)->Unit(benchmark::kMillisecond);
// "Bytes": the same without the redraw of the view, only the map's bytes written.
BENCHMARK(BM_UndoWholeMapFill)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoWholeMapFillBytes)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoWholeMapFill)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoWholeMapFillBytes)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStep1920x1080)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const auto app = bench::makeApplication(argc, argv);
    const auto state = bench::busyState(255, 255);
    g_state = state.get();
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // CPU time: on a shared machine the wall clock also counts other programs' turns.
    const double full = reporter.cpu_time("BM_FullRedraw1920x1080");
    const auto ratio = [&](const char* name, const char* what, const char* goal) {
        const double t = reporter.cpu_time(name);
        if (t > 0 && full > 0)
            std::printf("%s: %.2f ms CPU (%.2f ms wall) = %.3f full redraws of the view (%s)\n",
                        what, t, reporter.real_time(name), t / full, goal);
    };
    std::printf("Full redraw of a 1920x1080 view: %.2f ms CPU (%.2f ms wall)\n", full,
                reporter.real_time("BM_FullRedraw1920x1080"));
    ratio("BM_UndoWholeMapFill", "Undo of a whole-map fill", "goal: under 100 ms");
    ratio("BM_RedoWholeMapFill", "Redo of a whole-map fill", "goal: under 100 ms");
    ratio("BM_UndoWholeMapFillBytes", "  of which writing the map", "no redraw");
    ratio("BM_RedoWholeMapFillBytes", "  of which writing the map", "no redraw");
    ratio("BM_DragStep1920x1080", "One drag step", "goal: far below one full redraw");
    if (g_history_bytes > 0)
        std::printf("History of 1,000 strokes of 50 hexes: %.2f MB, %.0f bytes a hex, against "
                    "%.2f MB for one copy of the map (goal: under 20 MB)\n",
                    g_history_bytes / 1e6, g_history_bytes / 50000.0, 255.0 * 255 * 75 / 1e6);
    benchmark::Shutdown();
    return 0;
}
