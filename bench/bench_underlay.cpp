// SPDX-License-Identifier: MIT
// What a scanned board under the map costs the view: a 1920 by 1080 window on a busy
// 255 by 255 map at 100 %, with a 4000 by 3000 scan under it (turned 3 degrees, 1.2
// image pixels to the map pixel). Beside a full redraw of the view (all its hexes
// composed) in the same run: painting the view's picture on the window as it is painted
// without an underlay; the same with the underlay from kept tiles (the common case: a
// repaint, an overlay change); with every tile made afresh (after the alignment
// changed); a scroll by one hex, which makes the tiles it brings into view; and a cold
// paint at 25 %. The ratios are printed at the end.
#include "busyrender.h"
#include "timingreporter.h"
#include "view/underlaypicture.h"
#include "view/viewpicture.h"
#include "view/zoomlevels.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QRandomGenerator>

#include <cstdio>
#include <string>
#include <utility>

using namespace qor;

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
const QPoint kPosition(2000, 2000);

bench::BusyScene* g_scene = nullptr;
QImage* g_scan = nullptr;

/// A scan-like picture: blotches of colour with fine noise over them.
QImage scan(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(5);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int block = ((x / 37) * 7 + (y / 41) * 13) % 5;
            const int n = int(random.bounded(24));
            row[x] = qRgb(90 + block * 30 + n, 140 + n, 60 + block * 20 + n);
        }
    }
    return image;
}

/// The scan laid under the view: turned, 1.2 image pixels to the map pixel, its corner
/// a little above and left of the view's.
QTransform laid(double extra_turn = 0) {
    QTransform t;
    t.translate(kPosition.x() - 100, kPosition.y() - 150);
    t.rotate(3 + extra_turn);
    t.scale(1 / 1.2, 1 / 1.2);
    return t;
}

QImage window() {
    QImage image(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

const QImage& viewPicture() {
    static ViewPicture picture = [] {
        ViewPicture p;
        p.resize(QSize(kViewWidth, kViewHeight));
        p.setOrigin(kPosition);
        p.redraw(*g_scene);
        return p;
    }();
    return picture.image();
}

/// The map's picture rectangle on the window.
QRectF mapArea() {
    return QRectF(QPointF(-kPosition), QSizeF(11317, 13047));
}

void BM_FullRedraw100(benchmark::State& state) {
    ViewPicture picture;
    picture.resize(QSize(kViewWidth, kViewHeight));
    picture.setOrigin(kPosition);
    for (auto _ : state) {
        picture.redraw(*g_scene);
        benchmark::DoNotOptimize(picture.image().constBits());
    }
}

/// The paint without an underlay: the view's picture onto the window.
void BM_PaintMap(benchmark::State& state) {
    const QImage& picture = viewPicture();
    QImage target = window();
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(QPoint(0, 0), picture);
        painter.end();
        benchmark::ClobberMemory();
    }
}

/// The paint with the underlay from kept tiles, or with every tile made afresh.
void paintWithUnderlay(benchmark::State& state, bool cold) {
    const QImage& picture = viewPicture();
    QImage target = window();
    UnderlayPicture underlay;
    underlay.set(*g_scan, laid());
    underlay.setMapOpacity(0.5);
    int turn = 0;
    for (auto _ : state) {
        if (cold)
            underlay.setTransform(laid(1e-6 * (++turn % 2)));
        QPainter painter(&target);
        underlay.paintWithMap(painter, target.rect(), zoom_level(100), QPointF(kPosition), picture,
                              mapArea());
        painter.end();
        benchmark::ClobberMemory();
    }
    state.counters["tiles made"] = underlay.tilesMade();
}

void BM_PaintWithUnderlay(benchmark::State& state) {
    paintWithUnderlay(state, false);
}

void BM_PaintWithUnderlayCold(benchmark::State& state) {
    paintWithUnderlay(state, true);
}

/// A scroll by one hex to the right at a time: the tiles it brings into view are made.
void BM_ScrollOneHex(benchmark::State& state) {
    const QImage& picture = viewPicture();
    QImage target = window();
    UnderlayPicture underlay;
    underlay.set(*g_scan, laid());
    int step = 0;
    for (auto _ : state) {
        // The view's own picture would move too; it is the underlay's part that counts.
        const QPointF origin(kPosition.x() + 44 * (step++ % 40), kPosition.y());
        QPainter painter(&target);
        underlay.paintWithMap(painter, target.rect(), zoom_level(100), origin, picture, mapArea());
        painter.end();
        benchmark::ClobberMemory();
    }
    state.counters["tiles made"] = underlay.tilesMade();
}

/// At 25 %, every tile made afresh from the halved copies (made once, before).
void BM_PaintWithUnderlay25Cold(benchmark::State& state) {
    QImage target = window();
    UnderlayPicture underlay;
    underlay.set(*g_scan, laid());
    {
        QPainter painter(&target);
        underlay.paintImage(painter, target.rect(), zoom_level(25), QPointF(kPosition));
    }
    int turn = 0;
    for (auto _ : state) {
        underlay.setTransform(laid(1e-6 * (++turn % 2)));
        QPainter painter(&target);
        underlay.paintImage(painter, target.rect(), zoom_level(25), QPointF(kPosition));
        painter.end();
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_FullRedraw100)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintMap)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintWithUnderlay)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintWithUnderlayCold)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollOneHex)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintWithUnderlay25Cold)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const auto app = bench::makeApplication(argc, argv);
    const auto scene = bench::busyScene(255, 255);
    g_scene = scene.get();
    QImage image = scan(QSize(4000, 3000));
    g_scan = &image;
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Wall times on this machine's cores, and the CPU time of every thread of the
    // process: the redraw composes on every core, the paint blends on one.
    const auto figures = [&](const std::string& name) {
        return std::pair{reporter.real_time(name), reporter.cpu_time(name)};
    };
    const auto [full, full_cpu] = figures("BM_FullRedraw100");
    const auto [plain, plain_cpu] = figures("BM_PaintMap");
    if (full > 0 && plain > 0) {
        std::printf("full redraw at 100 %%: %.2f ms wall, %.2f ms CPU; painting it without an "
                    "underlay %.3f ms\n",
                    full, full_cpu, plain);
        const struct {
            const char* what;
            std::string name;
            bool reduced;
        } cases[] = {{"from kept tiles", "BM_PaintWithUnderlay", false},
                     {"every tile made afresh", "BM_PaintWithUnderlayCold", false},
                     {"a scroll by one hex", "BM_ScrollOneHex", false},
                     {"at 25 %, every tile made afresh", "BM_PaintWithUnderlay25Cold", true}};
        for (const auto& c : cases) {
            const auto [wall, cpu] = figures(c.name);
            // The paint at 100 % draws the map's picture too: only the underlay's part.
            const double extra_wall = c.reduced ? wall : wall - plain;
            const double extra_cpu = c.reduced ? cpu : cpu - plain_cpu;
            std::printf("underlay, %s: %.2f ms wall, %.2f ms CPU: %.2f of a full redraw's wall "
                        "time, %.2f of its CPU time\n",
                        c.what, extra_wall, extra_cpu, extra_wall / full, extra_cpu / full_cpu);
        }
    }
    benchmark::Shutdown();
    return 0;
}
