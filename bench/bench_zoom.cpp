// SPDX-License-Identifier: MIT
// The zoomed view of a 1920 by 1080 window on a busy 255 by 255 map: a full redraw at
// 25 % with no tile composed yet (cold) and with the tiles composed (warm), and a
// scroll by one hex at every zoom step. Beside them in the same run: today's full
// redraw at 100 % and the bare floor of putting a 1920 by 1080 picture together (a
// plain copy of its pixels). At the end the figures are printed as ratios.
#include "busyrender.h"
#include "timingreporter.h"
#include "view/reducedtiles.h"
#include "view/viewbuffer.h"
#include "view/viewscroll.h"
#include "view/zoomlevels.h"
#include "view/zoomscale.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

using namespace qor;

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr int kHexStep = 44;

QORvars* g_state = nullptr;

QImage viewPicture() {
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

/// Puts the state's view at `zoom`: the map pixels in view and the scroll position.
void setView(QORvars& s, const ZoomLevel& zoom, QPoint position) {
    s.view_width = map_span(kViewWidth, zoom);
    s.view_height = map_span(kViewHeight, zoom);
    s.h_position = position.x();
    s.v_position = position.y();
}

QPoint reducedOrigin(const QORvars& s, const ZoomLevel& zoom) {
    return {s.h_position * zoom.num / zoom.den, s.v_position * zoom.num / zoom.den};
}

void BM_BareCopy1920x1080(benchmark::State& state) {
    const QImage source = viewPicture();
    QImage target = viewPicture();
    for (auto _ : state) {
        std::memcpy(target.bits(), source.constBits(), std::size_t(source.sizeInBytes()));
        benchmark::ClobberMemory();
    }
}

void BM_FullRedraw100(benchmark::State& state) {
    QORvars& s = *g_state;
    setView(s, zoom_level(100), QPoint(2000, 2000));
    Resize_Map_Image(s);
    for (auto _ : state) {
        Refresh_map(s);
        benchmark::DoNotOptimize(s.map_image.constBits());
    }
}

/// Argument 0: every tile composed afresh (the first look at this part of the map, or
/// after a change of the whole map); 1: the tiles kept from the last redraw.
void BM_FullRedraw25(benchmark::State& state) {
    QORvars& s = *g_state;
    const ZoomLevel zoom = zoom_level(25);
    setView(s, zoom, QPoint(2000, 2000));
    const bool cold = state.range(0) == 0;
    ReducedTiles tiles;
    tiles.setZoom(zoom);
    QImage target = viewPicture();
    tiles.paint(target, s, reducedOrigin(s, zoom));
    for (auto _ : state) {
        if (cold)
            tiles.clear();
        tiles.paint(target, s, reducedOrigin(s, zoom));
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["tiles"] = tiles.tileCount();
}

/// Scrolls one hex at a time to the right over the whole map at the zoom step given
/// in percent, and back to the left, as the view does: what stays in view is reused.
void BM_ScrollOneHex(benchmark::State& state) {
    QORvars& s = *g_state;
    const ZoomLevel zoom = zoom_level(int(state.range(0)));
    const int far_right = s.map_width() * kHexStep - map_span(kViewWidth, zoom);
    setView(s, zoom, QPoint(0, 1500));
    QImage target = viewPicture();
    ReducedTiles tiles;
    tiles.setZoom(zoom);
    const bool reduced = zoom.num < zoom.den;
    if (reduced) {
        tiles.paint(target, s, reducedOrigin(s, zoom));
    } else {
        Resize_Map_Image(s);
        Refresh_map(s);
    }
    int step = kHexStep;
    for (auto _ : state) {
        const QPoint old_origin(s.h_position, s.v_position);
        if (s.h_position + step > far_right || s.h_position + step < 0)
            step = -step;
        s.h_position += step;
        if (reduced) {
            tiles.paint(target, s, reducedOrigin(s, zoom));
        } else {
            Scroll_map(s, old_origin);
            if (zoom.num > zoom.den)
                enlarge_nearest(s.map_image, target, zoom, target.rect());
        }
        benchmark::DoNotOptimize(target.constBits());
    }
}

} // namespace

BENCHMARK(BM_BareCopy1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedraw100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedraw25)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollOneHex)
    ->Arg(25)
    ->Arg(33)
    ->Arg(50)
    ->Arg(67)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Arg(300)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const auto app = bench::makeApplication(argc, argv);
    const auto state = bench::busyState(255, 255);
    g_state = state.get();
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double floor = reporter.real_time("BM_BareCopy1920x1080");
    const double full = reporter.real_time("BM_FullRedraw100");
    if (floor > 0 && full > 0)
        std::printf("full redraw at 100 %%: %.2f ms, %.1f times the bare copy (%.3f ms)\n", full,
                    full / floor, floor);
    std::printf("(per-argument figures are in the table above: cold and warm 25 %% redraws "
                "and one-hex scrolls; goals 50 ms and 8 ms)\n");
    benchmark::Shutdown();
    return 0;
}
