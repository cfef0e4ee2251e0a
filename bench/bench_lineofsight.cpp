// SPDX-License-Identifier: MIT
// Lines of sight on the largest map (255 by 255) with the default tileset's terrain:
//  - one query between random hexes (with its reasons, and the yes-or-no form), against
//    the walk of the same lines through the cells alone;
//  - a whole viewshed (65,025 queries from one hex), against the walks alone;
//  - one drag step of the Line of Sight tool on a 1920 by 1080 view at 100 %: the line
//    and its profile worked out, the view painted (the map picture, the line, with and
//    without the viewshed shading) and the profile dock's picture painted; against
//    painting the map picture alone.
// Three maps: "busy" (levels -1 to 2 at random, features on half the hexes, hexsides on
// a tenth of the edges: most lines end soon), "open" (rolling ground, a few woods and
// walls: many long lines) and "flat" (nothing at all: every line runs its whole length).
#include "busyrender.h"
#include "edit/mapdocument.h"
#include "edit/sighttool.h"
#include "edit/toolview.h"
#include "model/lineofsight.h"
#include "model/viewshed.h"
#include "timingreporter.h"
#include "view/sightprofilepainter.h"
#include "view/viewpicture.h"
#include "view/viewshedshading.h"

#include <benchmark/benchmark.h>

#include <QPainter>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

using namespace qor;

namespace {

constexpr int kSize = 255;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

bench::BusyScene* g_scene = nullptr;

/// The default tileset's terrain, with the hexside heights of its hexside sets (also
/// where this build's tileset has none yet: the ten sets every map here uses).
Tileset terrain_tiles() {
    Tileset tiles = g_scene->tiles;
    const SetTerrain heights[] = {
        {50, false, {}}, {100, false, {}}, {150, false, {}}, {0, false, {}}, {0, true, {}},
        {0, true, {}},   {0, false, {}},   {0, false, {}},   {0, false, {}}, {0, false, {}}};
    if (tiles.terrain.hexsides.size() < 10)
        tiles.terrain.hexsides.assign(std::begin(heights), std::end(heights));
    return tiles;
}

enum MapKind { Busy, Open, Flat, FlatWoods, Sparse };
const char* const kMapNames[] = {"busy", "open", "flat", "flat, the observer in woods",
                                 "sparse woods"};
const HexCoord kCentre{128, 128};

HexMap make_map(MapKind kind) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> die(0, 99);
    HexMap map = g_scene->hexmap;
    for (int c = 1; c <= kSize; ++c)
        for (int r = 1; r <= kSize; ++r) {
            hexcell& h = map.at(c, r);
            if (kind == Flat || kind == FlatWoods) {
                h.level = kLevelZero;
                h.feature = kind == FlatWoods && HexCoord{c, r} == kCentre ? 2 : kNoFeature;
                continue;
            }
            if (kind == Sparse) {
                // Heavy woods on one hex in 64, nothing else: every block of the quick
                // look holds some, and a fifth of the lines still see their whole length.
                h.level = kLevelZero;
                const bool woods = std::uniform_int_distribution<int>(0, 63)(random) == 0;
                h.feature = woods && HexCoord{c, r} != kCentre ? 2 : kNoFeature;
                continue;
            }
            if (kind == Open) {
                // Long gentle hills: whole levels from -1 to 2.
                const double rise = 1.5 * std::sin(c / 23.0) * std::cos(r / 17.0) + 0.5;
                h.level = std::uint8_t(int(kLevelZero) + int(std::lround(rise)));
                h.feature = die(random) < 5 ? std::uint8_t(1 + die(random) % 2) : kNoFeature;
            }
            const int sides = kind == Busy ? 10 : 3;
            for (int s = 1; s <= 3; ++s)
                if (die(random) < sides)
                    map.hexsides().set({c, r}, s, std::uint8_t(die(random) % 10));
        }
    return map;
}

struct Lines {
    Tileset tiles = terrain_tiles();
    std::vector<HexMap> maps;
    std::vector<SightTerrain> terrains;
    std::vector<std::pair<HexCoord, HexCoord>> pairs;

    Lines() {
        for (const MapKind kind : {Busy, Open, Flat, FlatWoods, Sparse}) {
            maps.push_back(make_map(kind));
            terrains.emplace_back(maps.back(), tiles);
        }
        std::mt19937 random(3);
        std::uniform_int_distribution<int> at(1, kSize);
        for (int i = 0; i < 4096; ++i)
            pairs.push_back({{at(random), at(random)}, {at(random), at(random)}});
    }
};

Lines& lines() {
    static Lines l;
    return l;
}

void BM_Query(benchmark::State& state) {
    const SightTerrain& terrain = lines().terrains[std::size_t(state.range(0))];
    const auto& pairs = lines().pairs;
    std::size_t i = 0;
    int clear = 0;
    for (auto _ : state) {
        const auto& [a, b] = pairs[i++ % pairs.size()];
        const SightResult r = line_of_sight(terrain, a, b);
        clear += r.clear;
        benchmark::DoNotOptimize(r);
    }
    state.counters["clear"] = double(clear) / double(state.iterations());
}

void BM_CanSee(benchmark::State& state) {
    const SightTerrain& terrain = lines().terrains[std::size_t(state.range(0))];
    const auto& pairs = lines().pairs;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(can_see(terrain, a, b));
    }
}

/// Counts the cells of a walk: the floor of every query.
struct CellCount {
    int cells = 0;
    bool cell(HexCoord, LinePosition, LinePosition) {
        ++cells;
        return true;
    }
    bool crossing(HexCoord, int, LinePosition) { return true; }
    bool junction(const SightJunction&) { return true; }
};

void BM_WalkOnly(benchmark::State& state) {
    const auto& pairs = lines().pairs;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = pairs[i++ % pairs.size()];
        CellCount count;
        walk_sight_line(a, b, count);
        benchmark::DoNotOptimize(count.cells);
    }
}

void BM_Viewshed(benchmark::State& state) {
    const SightTerrain& terrain = lines().terrains[std::size_t(state.range(0))];
    int unseen = 0;
    for (auto _ : state) {
        const Viewshed shed = compute_viewshed(terrain, kCentre, SightOptions{});
        unseen = shed.count(Viewshed::kUnseen);
    }
    state.counters["unseen"] = unseen;
}

/// Every line of a viewshed walked, nothing judged.
void BM_ViewshedWalksOnly(benchmark::State& state) {
    for (auto _ : state) {
        int cells = 0;
        for (int c = 1; c <= kSize; ++c)
            for (int r = 1; r <= kSize; ++r) {
                CellCount count;
                walk_sight_line(kCentre, {c, r}, count);
                cells += count.cells;
            }
        benchmark::DoNotOptimize(cells);
        state.counters["cells"] = cells;
    }
}

/// The terrain brought up to date after an edit of `range(0)` hexes (a 50-hex stroke down
/// a column, or the whole map), as the session does after every edit; against making it
/// afresh.
void BM_TerrainUpdate(benchmark::State& state) {
    const HexMap& map = lines().maps[Busy];
    SightTerrain terrain(map, lines().tiles);
    std::vector<HexCoord> hexes;
    if (state.range(0) >= kSize * kSize) {
        for (int c = 1; c <= kSize; ++c)
            for (int r = 1; r <= kSize; ++r)
                hexes.push_back({c, r});
    } else {
        for (int r = 1; r <= state.range(0); ++r)
            hexes.push_back({100, r});
    }
    for (auto _ : state) {
        terrain.update(map, lines().tiles, hexes);
        benchmark::DoNotOptimize(terrain.tops());
    }
}

void BM_TerrainMade(benchmark::State& state) {
    for (auto _ : state) {
        const SightTerrain terrain(lines().maps[Busy], lines().tiles);
        benchmark::DoNotOptimize(terrain.tops());
    }
}

/// What the tool asks of the view: a 1920 by 1080 view at 100 %, scrolled into the map.
class BenchView final : public ToolView {
public:
    QPoint origin{3000, 3000};
    std::optional<HexCoord> hexAt(QPointF) const override { return std::nullopt; }
    QPointF mapToView(QPointF p) const override { return p - QPointF(origin); }
    double viewScale() const override { return 1; }
    std::optional<QPointF> pointerOnMap() const override { return std::nullopt; }
    QPointF viewCentre() const override { return QPointF(origin) + QPointF(960, 540); }
    BlockPicture blockPicture(const HexBlock&) const override { return {}; }
    void updateOverlay() override {}
};

/// One step of a drag: the pointer over the next hex of a walk round the view, the tool
/// working out the line and its profile, the view painted over its kept map picture,
/// with the viewshed (argument 1) or without (0), and the profile's picture painted.
/// Argument 2: the map picture painted alone, the floor.
void BM_DragStep(benchmark::State& state) {
    const int what = int(state.range(0));
    MapDocument document;
    document.setTiles(std::make_shared<const Tileset>(lines().tiles));
    document.openMap(lines().maps[Open], QString(), QString());
    BenchView view;
    SightTool tool(document, view);
    ViewPicture picture;
    picture.resize(QSize(kViewWidth, kViewHeight));
    picture.setOrigin(view.origin);
    picture.redraw({document.map(), document.tiles(), document.look()});
    QImage screen(kViewWidth, kViewHeight, QImage::Format_RGB32);
    QImage dock(480, 200, QImage::Format_RGB32);
    // The observer in the middle of the view; the targets round a ring about it.
    const HexCoord observer{3000 / 44 + 22, 3000 / 51 + 10};
    ToolEvent press;
    press.button = Qt::LeftButton;
    press.hex = observer;
    tool.press(press);
    if (what == 1) {
        tool.session().setViewshedShown(true);
        tool.session().settleViewshed();
    }
    int step = 0;
    for (auto _ : state) {
        const double a = step++ * 0.05;
        ToolEvent move;
        move.hex = HexCoord{observer.col + int(std::lround(18 * std::cos(a))),
                            observer.row + int(std::lround(9 * std::sin(a)))};
        if (what != 2)
            tool.move(move);
        QPainter painter(&screen);
        painter.drawImage(QPoint(0, 0), picture.image());
        if (what != 2) {
            if (const Viewshed* shed = tool.session().viewshed()) {
                painter.save();
                painter.translate(-QPointF(view.origin));
                paint_viewshed(painter, *shed,
                               QRectF(view.origin, QSizeF(kViewWidth, kViewHeight)));
                painter.restore();
                paint_viewshed_legend(painter, *shed, screen.rect());
            }
            tool.paintOverlay(painter);
        }
        painter.end();
        if (what != 2) {
            QPainter profile(&dock);
            profile.fillRect(dock.rect(), Qt::white);
            paint_sight_profile(profile, QRectF(dock.rect()), *tool.session().profile());
        }
        benchmark::DoNotOptimize(screen.constBits());
    }
}

} // namespace

BENCHMARK(BM_Query)->Arg(Busy)->Arg(Open)->Arg(Flat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanSee)->Arg(Busy)->Arg(Open)->Arg(Flat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Viewshed)
    ->Arg(Busy)
    ->Arg(Open)
    ->Arg(Flat)
    ->Arg(FlatWoods)
    ->Arg(Sparse)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewshedWalksOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerrainUpdate)->Arg(50)->Arg(kSize* kSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerrainMade)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const auto app = bench::makeApplication(argc, argv);
    const auto scene = bench::busyScene(kSize, kSize);
    g_scene = scene.get();
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double walk = reporter.cpu_time("BM_WalkOnly");
    const double walks = reporter.cpu_time("BM_ViewshedWalksOnly");
    for (int m = 0; m < 5; ++m) {
        const std::string arg = "/" + std::to_string(m);
        const double query = reporter.real_time("BM_Query" + arg);
        const double yes_no = reporter.real_time("BM_CanSee" + arg);
        const double shed = reporter.real_time("BM_Viewshed" + arg);
        if (query > 0)
            std::printf("%s map: one query %.2f us (yes or no only %.2f us), %.2f times the walk "
                        "alone (%.2f us); goal: under 10 us\n",
                        kMapNames[m], query, yes_no, walk > 0 ? query / walk : 0.0, walk);
        if (shed > 0)
            std::printf("%s map: a whole viewshed %.1f ms, %.2f times its walks alone (%.1f ms); "
                        "goal: under 50 ms\n",
                        kMapNames[m], shed, walks > 0 ? shed / walks : 0.0, walks);
    }
    std::printf("Terrain after a 50-hex stroke: %.3f ms, after a whole-map edit: %.1f ms; made "
                "afresh: %.1f ms\n",
                reporter.real_time("BM_TerrainUpdate/50"),
                reporter.real_time("BM_TerrainUpdate/" + std::to_string(kSize * kSize)),
                reporter.real_time("BM_TerrainMade"));
    const double floor = reporter.real_time("BM_DragStep/2");
    for (const int what : {0, 1}) {
        const double step = reporter.real_time("BM_DragStep/" + std::to_string(what));
        if (step > 0)
            std::printf("Drag step%s: %.2f ms, %.2f times painting the map picture alone (%.2f "
                        "ms); goal: under 8 ms\n",
                        what ? " with the viewshed" : "", step, floor > 0 ? step / floor : 0.0,
                        floor);
    }
    benchmark::Shutdown();
    return 0;
}
