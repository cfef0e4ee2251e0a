// SPDX-License-Identifier: MIT
// The zoomed view of a 1920 by 1080 window on a busy 255 by 255 map: a full redraw at
// 25 % with no tile composed yet (cold), with the tiles composed (warm), and as the
// first view after start (no tile, and no layer reduced for the zoom yet), and a
// scroll by one hex at every zoom step, with the slowest step beside the mean. Beside them in the
// same run: today's full redraw at 100 % and the bare floor of putting a 1920 by 1080 picture
// together (a plain copy of its pixels). At the end the figures are printed as ratios.
#include "busyrender.h"
#include "timingreporter.h"
#include "view/reducedcompose.h"
#include "view/reducedtiles.h"
#include "view/viewpicture.h"
#include "view/zoomlevels.h"
#include "view/zoomscale.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <sys/resource.h>

using namespace qor;

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr int kHexStep = 44;

bench::BusyScene* g_scene = nullptr;

/// CPU time of the whole process so far, every thread, in milliseconds.
double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

QImage viewPicture() {
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

/// The full-size picture of the window's view at `zoom`: the map pixels it spans, from
/// `position`.
void setView(ViewPicture& picture, const ZoomLevel& zoom, QPoint position) {
    picture.resize(QSize(map_span(kViewWidth, zoom), map_span(kViewHeight, zoom)));
    picture.setOrigin(position);
}

/// The reduced pixel of map pixel `position`, each coordinate rounded down.
QPoint reducedOrigin(QPoint position, const ZoomLevel& zoom) {
    return {position.x() * zoom.num / zoom.den, position.y() * zoom.num / zoom.den};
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
    const bench::BusyScene& s = *g_scene;
    ViewPicture picture;
    setView(picture, zoom_level(100), QPoint(2000, 2000));
    for (auto _ : state) {
        picture.redraw(s);
        benchmark::DoNotOptimize(picture.image().constBits());
    }
}

/// Argument 0: every tile composed afresh (a part of the map not seen yet at this zoom,
/// or after a change of the whole map); 1: the tiles kept from the last redraw; 2: the
/// first view at this zoom after start, when no layer has been reduced for it either;
/// 3: as 0 with hex numbers off, as the editor starts (level tags stay).
void BM_FullRedraw25(benchmark::State& state) {
    bench::BusyScene& s = *g_scene;
    const ZoomLevel zoom = zoom_level(25);
    const QPoint origin = reducedOrigin(QPoint(2000, 2000), zoom);
    const bool cold = state.range(0) != 1;
    const bool first = state.range(0) == 2;
    s.look.hex_numbering = state.range(0) != 3;
    ReducedTiles tiles;
    tiles.setZoom(zoom);
    QImage target = viewPicture();
    tiles.paint(target, s, origin);
    const double cpu_before = processCpuMs();
    for (auto _ : state) {
        if (cold)
            tiles.clear();
        if (first)
            forget_reduced_layers();
        tiles.paint(target, s, origin);
        benchmark::DoNotOptimize(target.constBits());
    }
    // The CPU time of every thread together: the work, apart from how busy the machine is.
    state.counters["cpu_ms"] = (processCpuMs() - cpu_before) / double(state.iterations());
    state.counters["tiles"] = tiles.tileCount();
    state.counters["reduced"] = tiles.tilesComposedReduced() == tiles.tilesComposed();
    s.look.hex_numbering = true;
}

/// A full redraw with every tile composed afresh at the zoom step given in percent, the
/// labels (hex numbers and tags) reduced with the hexes (second argument 0, as before
/// the view wrote them at screen size, and as an export would) or written over the
/// reduced picture at screen size (1, as the view does now).
void BM_FullRedrawReduced(benchmark::State& state) {
    bench::BusyScene& s = *g_scene;
    const ZoomLevel zoom = zoom_level(int(state.range(0)));
    const QPoint origin = reducedOrigin(QPoint(2000, 2000), zoom);
    s.look.labels_at_screen_size = state.range(1) == 1;
    ReducedTiles tiles;
    tiles.setZoom(zoom);
    QImage target = viewPicture();
    tiles.paint(target, s, origin);
    const double cpu_before = processCpuMs();
    for (auto _ : state) {
        tiles.clear();
        tiles.paint(target, s, origin);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["cpu_ms"] = (processCpuMs() - cpu_before) / double(state.iterations());
    s.look.labels_at_screen_size = false;
}

/// Scrolls one hex at a time to the right over the whole map at the zoom step given
/// in percent, and back to the left, as the view does: what stays in view is reused.
/// Below 100 % with the second argument 1, the tiles around the view are composed
/// between steps, untimed, as the editor does while idle between scrolls.
void BM_ScrollOneHex(benchmark::State& state) {
    bench::BusyScene& s = *g_scene;
    // A third argument 1: the labels written at screen size, as the view does.
    s.look.labels_at_screen_size = state.range(2) == 1;
    const ZoomLevel zoom = zoom_level(int(state.range(0)));
    const int far_right = s.map_width() * kHexStep - map_span(kViewWidth, zoom);
    QPoint position(0, 1500);
    ViewPicture picture;
    QImage target = viewPicture();
    ReducedTiles tiles;
    tiles.setZoom(zoom);
    const bool reduced = zoom.num < zoom.den;
    const bool look_ahead = state.range(1) == 1;
    if (reduced) {
        tiles.paint(target, s, reducedOrigin(position, zoom));
    } else {
        setView(picture, zoom, position);
        picture.redraw(s);
    }
    int step = kHexStep;
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (position.x() + step > far_right || position.x() + step < 0)
            step = -step;
        position.rx() += step;
        if (reduced) {
            tiles.paint(target, s, reducedOrigin(position, zoom));
        } else {
            picture.scrollTo(s, position);
            if (zoom.num > zoom.den)
                enlarge_nearest(picture.image(), target, zoom.scale(), target.rect());
        }
        benchmark::DoNotOptimize(target.constBits());
        worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
        if (look_ahead) {
            state.PauseTiming();
            while (tiles.lookAhead(s, QRect(reducedOrigin(position, zoom), target.size()), 64)) {
            }
            state.ResumeTiming();
        }
    }
    state.counters["worst_ms"] = worst;
    s.look.labels_at_screen_size = false;
}

} // namespace

BENCHMARK(BM_BareCopy1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedraw100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedraw25)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedrawReduced)
    ->ArgNames({"zoom", "screen_labels"})
    ->Args({25, 0})
    ->Args({25, 1})
    ->Args({33, 0})
    ->Args({33, 1})
    ->Args({50, 0})
    ->Args({50, 1})
    ->Args({67, 0})
    ->Args({67, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollOneHex)
    ->ArgNames({"zoom", "look_ahead", "screen_labels"})
    ->Args({25, 0, 0})
    ->Args({25, 1, 0})
    ->Args({33, 0, 0})
    ->Args({33, 1, 0})
    ->Args({33, 1, 1})
    ->Args({50, 0, 0})
    ->Args({50, 1, 0})
    ->Args({50, 1, 1})
    ->Args({67, 0, 0})
    ->Args({67, 1, 0})
    ->Args({67, 1, 1})
    ->Args({100, 0, 0})
    ->Args({150, 0, 0})
    ->Args({200, 0, 0})
    ->Args({300, 0, 0})
    ->Args({400, 0, 0})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const auto app = bench::makeApplication(argc, argv);
    const auto scene = bench::busyScene(255, 255);
    g_scene = scene.get();
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double floor = reporter.real_time("BM_BareCopy1920x1080");
    const double full = reporter.real_time("BM_FullRedraw100");
    if (floor > 0 && full > 0)
        std::printf("full redraw at 100 %%: %.2f ms, %.1f times the bare copy (%.3f ms)\n", full,
                    full / floor, floor);
    for (const int percent : {25, 33, 50, 67}) {
        const auto name = [&](int screen) {
            return "BM_FullRedrawReduced/zoom:" + std::to_string(percent) +
                   "/screen_labels:" + std::to_string(screen);
        };
        const double reduced = reporter.real_time(name(0));
        const double screen = reporter.real_time(name(1));
        const double reduced_cpu = reporter.counter(name(0), "cpu_ms");
        const double screen_cpu = reporter.counter(name(1), "cpu_ms");
        if (reduced > 0 && screen > 0 && reduced_cpu > 0)
            std::printf("cold redraw at %d %%: labels at screen size %.1f ms wall, %.1f ms CPU; "
                        "reduced %.1f ms wall, %.1f ms CPU; ratio %.2f wall, %.2f CPU\n",
                        percent, screen, screen_cpu, reduced, reduced_cpu, screen / reduced,
                        screen_cpu / reduced_cpu);
    }
    std::printf("(per-argument figures are in the table above: 25 %% redraws cold, warm and "
                "first after start, and one-hex scrolls with their slowest step; goals 50 ms "
                "and 8 ms)\n");
    benchmark::Shutdown();
    return 0;
}
