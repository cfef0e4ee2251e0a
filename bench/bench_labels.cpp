// SPDX-License-Identifier: MIT
// The letter pixels of the labels of a 1920 by 1080 view at 25 %: 15,000 hexes, each
// with its hex number and a level tag, each drawn with its shadow, in the default map
// font; about 30,000 distinct shapes. Built from cached glyph shapes (label_letters)
// against drawing every text whole with QPainter (what a cache miss costs), in the same
// run. At the end the ratio is printed, the cost of the whole view's labels, and what
// a thread pays once to draw and check the glyphs.
#include "busyrender.h"
#include "model/hexcell.h"
#include "model/hexlabels.h"
#include "model/maplook.h"
#include "tileset/tilesetrecords.h"
#include "timingreporter.h"
#include "view/labelplaces.h"
#include "view/textlayer.h"
#include "view/textlayerinternal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

using namespace qor;

namespace {

/// One label to find the letters of.
struct Label {
    QString text;
    QPoint point;
    QSize room;
};

constexpr int kColumns = 125;
constexpr int kRows = 120;

QSize roomOf(QPoint shadow, QPoint text) {
    return {kHexPictureWidth - std::max(shadow.x(), text.x()),
            kHexPictureHeight - std::max(shadow.y(), text.y())};
}

/// The labels of the view in drawing order: per hex the level tag and its shadow, then
/// the hex number and its shadow. Levels run through -50 to +50.
std::vector<Label> viewLabels() {
    std::vector<Label> labels;
    const QSize tag_room = roomOf(kLevelTagShadow, kLevelTagText);
    const QSize number_room = roomOf(kHexNumberShadow, kHexNumberText);
    for (int col = 101; col < 101 + kColumns; ++col)
        for (int row = 101; row < 101 + kRows; ++row) {
            const QString tag = level_tag_text(kLevelZero - 50 + (col * 7 + row * 13) % 101);
            const QString number = hex_number_text(col, row);
            labels.push_back({tag, kLevelTagShadow, tag_room});
            labels.push_back({tag, kLevelTagText, tag_room});
            labels.push_back({number, kHexNumberShadow, number_room});
            labels.push_back({number, kHexNumberText, number_room});
        }
    return labels;
}

const std::vector<Label>& labels() {
    static const std::vector<Label> all = viewLabels();
    return all;
}

/// Labels from cached glyph shapes, one label an iteration through the view's labels.
void BM_LabelGlyphs(benchmark::State& state) {
    const QFont font = MapFont::defaultFont();
    std::vector<std::uint16_t> letters;
    for (const Label& label : labels()) // the glyphs are drawn and checked once
        label_letters(label.text, font, label.point, label.room, letters);
    std::size_t i = 0;
    for (auto _ : state) {
        const Label& label = labels()[i];
        label_letters(label.text, font, label.point, label.room, letters);
        benchmark::DoNotOptimize(letters.data());
        i = (i + 1) % labels().size();
    }
}

/// The same labels, each text drawn whole with QPainter and scanned.
void BM_LabelWholeText(benchmark::State& state) {
    const QFont font = MapFont::defaultFont();
    std::size_t i = 0;
    for (auto _ : state) {
        const Label& label = labels()[i];
        auto letters = draw_letters(label.text, font, label.point, label.room, 1);
        benchmark::DoNotOptimize(letters.data());
        i = (i + 1) % labels().size();
    }
}

/// What a compositing thread pays once before labels come from glyphs: the glyphs of
/// the default font drawn and checked at the four label places. Caches are kept per
/// thread, so every iteration asks from a new thread.
void BM_GlyphFirstUse(benchmark::State& state) {
    const QFont font = MapFont::defaultFont();
    const Label first[] = {labels()[0], labels()[1], labels()[2], labels()[3]};
    for (auto _ : state) {
        std::thread thread([&] {
            std::vector<std::uint16_t> letters;
            for (const Label& label : first)
                label_letters(label.text, font, label.point, label.room, letters);
            benchmark::DoNotOptimize(letters.data());
        });
        thread.join();
    }
}

} // namespace

BENCHMARK(BM_LabelGlyphs);
BENCHMARK(BM_LabelWholeText);
BENCHMARK(BM_GlyphFirstUse)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    const auto app = bench::makeApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double glyphs = reporter.cpu_time("BM_LabelGlyphs");
    const double whole = reporter.cpu_time("BM_LabelWholeText");
    if (glyphs > 0 && whole > 0)
        std::printf("a label from glyph shapes / drawn whole (CPU time): %.3f us / %.2f us = "
                    "%.4f (%.0f times faster); the %zu labels of a 25 %% view: %.1f ms against "
                    "%.0f ms\n",
                    glyphs / 1000, whole / 1000, glyphs / whole, whole / glyphs, labels().size(),
                    glyphs * double(labels().size()) / 1e6, whole * double(labels().size()) / 1e6);
    const double first = reporter.real_time("BM_GlyphFirstUse");
    if (first > 0 && whole > 0)
        std::printf("first use on a thread (4 places drawn and checked): %.1f ms, as long as "
                    "drawing %.0f labels whole\n",
                    first, first * 1e6 / whole);
    benchmark::Shutdown();
    return 0;
}
