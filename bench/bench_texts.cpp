// SPDX-License-Identifier: MIT
// Texts on the map: reading a map file with 5,000 texts against the same map without
// them, and painting the texts over a 1920 by 1080 view at 100 % as the view does (each
// paint, with the layouts kept), against composing the view itself, in the same run:
// 5,000 texts spread over a 255 by 255 map, and 5,000 crowded on a 50 by 50 one (two a
// hex, about 1,800 of them in the view). Also a PNG export of the crowded map against
// the same map without texts. The ratios are printed at the end.
#include "busyrender.h"
#include "model/hexgeometry.h"
#include "model/mapfile.h"
#include "timingreporter.h"
#include "view/mapexport.h"
#include "view/textoverlay.h"
#include "view/viewpicture.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace qor;

namespace {

constexpr int kTexts = 5000;
const QRect kView(2000, 2000, 1920, 1080);

/// 5,000 texts over the picture of a map of `width` by `height` hexes: place names of
/// one or two lines, a fifth of them turned, sizes 12 to 28, most with a halo.
std::vector<MapText> manyTexts(int width, int height) {
    static const char* const names[] = {"Hill 112",
                                        "Road to Caen",
                                        "Villers-Bocage",
                                        "Orne",
                                        "Le Mesnil",
                                        "Tilly",
                                        "St. Martin\nchurch",
                                        "Ford",
                                        "Bridge 3",
                                        "Mill",
                                        "Farm",
                                        "Quarry\n(old)",
                                        "Setup: Blue",
                                        "Wood of Grimbosq",
                                        "Cote 113",
                                        "Rail yard"};
    const QSize picture = export_size(width, height);
    std::vector<MapText> out;
    unsigned seed = 11;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int i = 0; i < kTexts; ++i) {
        MapText t;
        t.words = QString::fromLatin1(names[next(16)]);
        t.position = snap_text_position(QPointF(next(unsigned(picture.width() * 8)) / 8.0,
                                                next(unsigned(picture.height() * 8)) / 8.0));
        t.angle = next(5) == 0 ? double(next(360)) - 179.0 : 0.0;
        t.style.size = int(12 + next(17));
        t.style.bold = next(3) == 0;
        t.style.halo = next(5) != 0;
        t.style.align = TextAlign(next(3));
        out.push_back(std::move(t));
    }
    return out;
}

struct Scenes {
    std::unique_ptr<bench::BusyScene> spread;  ///< 255 by 255, 5,000 texts
    std::unique_ptr<bench::BusyScene> crowded; ///< 50 by 50, 5,000 texts
    QByteArray file_with;                      ///< the crowded map's file
    QByteArray file_without;
};
Scenes* g = nullptr;

void BM_ReadMapWithoutTexts(benchmark::State& state) {
    const MapSetCounts counts = MapSetCounts::of(g->crowded->tiles);
    for (auto _ : state) {
        const MapReadResult r = parse_map(g->file_without, counts, QString());
        benchmark::DoNotOptimize(r.file.map.texts().size());
    }
}

void BM_ReadMap5000Texts(benchmark::State& state) {
    const MapSetCounts counts = MapSetCounts::of(g->crowded->tiles);
    for (auto _ : state) {
        const MapReadResult r = parse_map(g->file_with, counts, QString());
        if (r.file.map.texts().size() != std::size_t(kTexts))
            state.SkipWithError("texts were lost");
        benchmark::DoNotOptimize(r.file.map.texts().size());
    }
}

/// The view's picture at 100 %, as a full redraw composes it.
void BM_ComposeView100(benchmark::State& state) {
    const bench::BusyScene& s = state.range(0) ? *g->crowded : *g->spread;
    ViewPicture picture;
    picture.resize(kView.size());
    picture.setOrigin(state.range(0) ? QPoint(150, 700) : kView.topLeft());
    for (auto _ : state) {
        picture.redraw(s);
        benchmark::DoNotOptimize(picture.image().constBits());
    }
}

/// The texts painted over the view as each paint of the view paints them. Argument 0:
/// spread or crowded; argument 1: warm (the layouts kept from the paint before, as the
/// view keeps them) or cold (every text measured afresh).
void BM_PaintTexts100(benchmark::State& state) {
    const bench::BusyScene& s = state.range(0) ? *g->crowded : *g->spread;
    const QPoint origin = state.range(0) ? QPoint(150, 700) : kView.topLeft();
    const bool warm = state.range(1) != 0;
    QImage view(kView.size(), QImage::Format_RGB32);
    view.fill(Qt::white);
    const QRectF visible(QPointF(origin), QSizeF(kView.size()));
    const QTransform to_view = QTransform::fromTranslate(-origin.x(), -origin.y());
    auto overlay = std::make_unique<TextOverlay>();
    {
        QPainter painter(&view);
        overlay->paint(painter, s.hexmap.texts(), to_view, visible);
    }
    int shown = 0;
    for (const MapText& t : s.hexmap.texts())
        shown += layout_text(t).map_bounds.intersects(visible);
    for (auto _ : state) {
        if (!warm)
            overlay = std::make_unique<TextOverlay>();
        QPainter painter(&view);
        overlay->paint(painter, s.hexmap.texts(), to_view, visible);
        painter.end();
        benchmark::DoNotOptimize(view.constBits());
    }
    state.counters["texts_in_view"] = shown;
}

/// The crowded map exported as PNG (one thread), with and without its texts.
void BM_ExportPng(benchmark::State& state) {
    bench::BusyScene s;
    s.tiles = g->crowded->tiles;
    s.hexmap = g->crowded->hexmap;
    if (!state.range(0))
        s.hexmap.texts().clear();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("texts.png"));
    for (auto _ : state) {
        if (export_map_with(s, path, ExportOptions{}, {}, 1))
            state.SkipWithError("the export failed");
    }
}

} // namespace

BENCHMARK(BM_ReadMapWithoutTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMap5000Texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeView100)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintTexts100)
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->ArgNames({"crowded", "warm"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPng)->Arg(0)->Arg(1)->ArgName("texts")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const auto app = bench::makeApplication(argc, argv);
    Scenes scenes;
    scenes.spread = bench::busyScene(255, 255);
    scenes.spread->look.hex_numbering = false;
    scenes.spread->hexmap.texts() = manyTexts(255, 255);
    scenes.crowded = bench::busyScene(50, 50);
    scenes.crowded->look.hex_numbering = false;
    scenes.file_without = serialize_map(scenes.crowded->hexmap, QString());
    scenes.crowded->hexmap.texts() = manyTexts(50, 50);
    scenes.file_with = serialize_map(scenes.crowded->hexmap, QString());
    g = &scenes;
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double without = reporter.cpu_time("BM_ReadMapWithoutTexts");
    if (without > 0)
        std::printf("read a 50 by 50 map with 5000 texts: %.1f ms, %.2f times the map without "
                    "(%.1f ms); the texts alone %.1f ms\n",
                    reporter.cpu_time("BM_ReadMap5000Texts"),
                    reporter.cpu_time("BM_ReadMap5000Texts") / without, without,
                    reporter.cpu_time("BM_ReadMap5000Texts") - without);
    for (const char* kind : {"0", "1"}) {
        const std::string args = std::string("/crowded:") + kind;
        const double compose = reporter.real_time(std::string("BM_ComposeView100/") + kind);
        const double warm = reporter.real_time("BM_PaintTexts100" + args + "/warm:1");
        const double cold = reporter.real_time("BM_PaintTexts100" + args + "/warm:0");
        if (compose > 0)
            std::printf("%s: texts painted over a 1920x1080 view at 100 %%: %.2f ms (%.2f of "
                        "composing the view, %.2f ms), first paint %.2f ms; redraw with texts "
                        "%.2f ms\n",
                        *kind == '1' ? "crowded 50x50" : "spread 255x255", warm, warm / compose,
                        compose, cold, compose + warm);
    }
    const double plain = reporter.real_time("BM_ExportPng/texts:0");
    if (plain > 0)
        std::printf("PNG export of the 50x50 map with 5000 texts: %.2f times without\n",
                    reporter.real_time("BM_ExportPng/texts:1") / plain);
    benchmark::Shutdown();
    return 0;
}
