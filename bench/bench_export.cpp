// SPDX-License-Identifier: MIT
// The export of a 255 by 255 busy map to a 24-bit bitmap: time and peak resident memory,
// beside, in the same run, the bare cost of its work: composing the same hexes with the
// same layers into memory, plus writing the same number of bytes to a file. The ratio of
// the two is printed at the end.
#include "busyrender.h"
#include "model/hexgeometry.h"
#include "peakmemory.h"
#include "timingreporter.h"
#include "view/hexrenderer.h"
#include "view/mapexport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <string>

using namespace qor;

namespace {

constexpr int kMapSize = 255;

QORvars* g_state = nullptr;
QTemporaryDir* g_dir = nullptr;

qint64 bitmapBytes(QSize size) {
    return 54 + (qint64(size.width()) * 3 + 3) / 4 * 4 * size.height();
}

void BM_Export255(benchmark::State& state) {
    const QString path = g_dir->filePath(QStringLiteral("export.bmp"));
    const double before = bench::peakRssMegabytes();
    for (auto _ : state) {
        if (const auto error = Export_Map(*g_state, path)) {
            state.SkipWithError(qPrintable(*error));
            return;
        }
    }
    state.counters["peak_rss_MB"] = bench::peakRssMegabytes();
    state.counters["rss_before_MB"] = before;
    state.counters["file_MB"] = double(QFile(path).size()) / (1024.0 * 1024.0);
    QFile::remove(path);
}

/// The same hexes composed into a scratch picture, and the same bytes written plainly.
void BM_BareCost255(benchmark::State& state) {
    const QORvars& s = *g_state;
    const QString path = g_dir->filePath(QStringLiteral("bare.bin"));
    const qint64 total = bitmapBytes(export_size(s.map_width(), s.map_height()));
    const QByteArray chunk(8 * 1024 * 1024, '\x7f');
    QImage scratch(kHexPictureWidth, kHexPictureHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        for (int col = 1; col <= s.map_width(); ++col) {
            for (int row = 1; row <= s.map_height(); ++row) {
                scratch.fill(Qt::white);
                Refresh_hex(scratch, hex_picture_rect(col, row).topLeft(), s, col, row);
            }
        }
        benchmark::DoNotOptimize(scratch.constBits());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the scratch file");
            return;
        }
        for (qint64 written = 0; written < total; written += chunk.size())
            file.write(chunk.constData(), std::min<qint64>(chunk.size(), total - written));
        file.close();
    }
    QFile::remove(path);
}

} // namespace

// The export runs first, so that the peak memory it reports is its own.
BENCHMARK(BM_Export255)->Iterations(2)->Unit(benchmark::kSecond);
BENCHMARK(BM_BareCost255)->Iterations(2)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    const auto app = bench::makeApplication(argc, argv);
    const auto state = bench::busyState(kMapSize, kMapSize);
    QTemporaryDir dir;
    g_state = state.get();
    g_dir = &dir;
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double exported = reporter.real_time("BM_Export255");
    const double bare = reporter.real_time("BM_BareCost255");
    if (exported > 0 && bare > 0)
        std::printf("export / bare cost: %.2f s / %.2f s = %.2f (goal: within 2)\n", exported, bare,
                    exported / bare);
    benchmark::Shutdown();
    return 0;
}
