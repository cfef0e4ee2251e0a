// SPDX-License-Identifier: MIT
// A full redraw of a 1920 by 1080 view of a busy map, and one Paint_Hex, beside a plain
// 59 by 51 AND-then-OR loop over uint32 in the same run. At the end the ratio of one
// layer's cost to that loop is printed.
#include "busyrender.h"
#include "model/hexgeometry.h"
#include "timingreporter.h"
#include "view/bandcomposer.h"
#include "view/hexcompositor.h"
#include "view/viewbuffer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using namespace qor;

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

/// Places of the hexes wholly inside a 1920 by 1080 view in drawing order, where the
/// blits go.
std::vector<QPoint> viewPlaces() {
    std::vector<QPoint> places;
    for (int col = 1; col <= 42; ++col)
        for (int row = 1; row <= 20; ++row)
            places.push_back(hex_picture_rect(col, row).topLeft());
    return places;
}

QImage whiteView() {
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

/// One layer of the tileset: a feature picture and its mask.
struct Layer {
    QImage picture;
    QImage mask;
};

Layer someLayer(const QORvars& s) {
    const featureset& f = s.tiles.featuresets.at(0);
    return {f.sprite, f.mask};
}

QORvars* g_state = nullptr;

void BM_FullRedraw1920x1080(benchmark::State& state) {
    QORvars& s = *g_state;
    // Argument 0: level tags and hex numbers as the map has them; 1: no text at all.
    const bool text = state.range(0) == 0;
    s.hex_numbering = text;
    const HexMap with_tags = s.hexmap;
    if (!text)
        for (int col = 1; col <= s.map_width(); ++col)
            for (int row = 1; row <= s.map_height(); ++row)
                s.hexmap.at(col, row).level_tag = false;
    s.view_width = kViewWidth;
    s.view_height = kViewHeight;
    s.h_position = 500;
    s.v_position = 300;
    Resize_Map_Image(s);
    for (auto _ : state) {
        Refresh_map(s);
        benchmark::DoNotOptimize(s.map_image.constBits());
    }
    const HexRange r =
        visible_range(QRect(500, 300, kViewWidth, kViewHeight), s.map_width(), s.map_height());
    state.counters["hexes"] =
        double((r.last_col - r.first_col + 1) * (r.last_row - r.first_row + 1));
    s.hexmap = with_tags;
}

/// The same redraw (with text) on the calling thread alone: its CPU time is all the
/// work of a redraw, whatever else the machine is doing.
void BM_FullRedrawOneThread(benchmark::State& state) {
    QORvars& s = *g_state;
    s.hex_numbering = true;
    QImage target;
    const QRect view(500, 300, kViewWidth, kViewHeight);
    for (auto _ : state) {
        compose_map_area_into(target, s, view, 1);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_PaintHex(benchmark::State& state) {
    const Layer layer = someLayer(*g_state);
    const std::vector<QPoint> places = viewPlaces();
    QImage target = whiteView();
    std::size_t i = 0;
    for (auto _ : state) {
        Paint_Hex(target, layer.picture, layer.mask, places[i]);
        i = (i + 1) % places.size();
        benchmark::ClobberMemory();
    }
}

/// The bare cost of a layer: the same 59 by 51 AND-then-OR over raw uint32 rows.
void BM_PlainAndOrLoop(benchmark::State& state) {
    const Layer layer = someLayer(*g_state);
    const std::vector<QPoint> places = viewPlaces();
    QImage target = whiteView();
    auto* base = reinterpret_cast<std::uint32_t*>(target.bits());
    const qsizetype stride = target.bytesPerLine() / 4;
    const auto* picture = reinterpret_cast<const std::uint32_t*>(layer.picture.constBits());
    const auto* mask = reinterpret_cast<const std::uint32_t*>(layer.mask.constBits());
    const qsizetype source_stride = layer.picture.bytesPerLine() / 4;
    std::size_t i = 0;
    for (auto _ : state) {
        const QPoint at = places[i];
        for (int y = 0; y < 51; ++y) {
            std::uint32_t* d = base + (at.y() + y) * stride + at.x();
            const std::uint32_t* p = picture + y * source_stride;
            const std::uint32_t* m = mask + y * source_stride;
            for (int x = 0; x < 59; ++x)
                d[x] = (d[x] & m[x]) | p[x];
        }
        i = (i + 1) % places.size();
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_FullRedraw1920x1080)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedrawOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintHex);
BENCHMARK(BM_PlainAndOrLoop);

int main(int argc, char** argv) {
    const auto app = bench::makeApplication(argc, argv);
    const auto state = bench::busyState(80, 60);
    g_state = state.get();
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double layer = reporter.cpu_time("BM_PaintHex");
    const double loop = reporter.cpu_time("BM_PlainAndOrLoop");
    if (layer > 0 && loop > 0)
        std::printf("Paint_Hex / plain AND-then-OR loop (CPU time): %.1f ns / %.1f ns = %.2f "
                    "(goal: within 1.5)\n",
                    layer, loop, layer / loop);
    const double one = reporter.cpu_time("BM_FullRedrawOneThread");
    if (one > 0)
        std::printf("full redraw 1920x1080 with text, all its work on one thread: %.1f ms of "
                    "CPU; the view shares it among %d threads (goal: under 8 ms)\n",
                    one, compose_threads());
    benchmark::Shutdown();
    return 0;
}
