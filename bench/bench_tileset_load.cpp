// SPDX-License-Identifier: MIT
// Loading the default tileset: the whole Loadgraphics, and its two main costs, reading
// one bitmap and resolving a name that differs in case from the file on disk. Then the
// same tileset with huge information files: 100,000 feature records, and 16 MB of
// records past every limit, each as a ratio to the plain load.
#include "tileset/bitmapfile.h"
#include "tileset/loadgraphics.h"
#include "tileset/tilesetpath.h"

#include "timingreporter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <benchmark/benchmark.h>

namespace {

const QString& defaultFolder() {
    static const QString folder = QStringLiteral(QOR_DEFAULT_TILESET_DIR);
    return folder;
}

void BM_LoadDefaultTileset(benchmark::State& state) {
    int sets = 0;
    for (auto _ : state) {
        qor::Tileset tiles;
        if (const auto error = qor::Loadgraphics(defaultFolder(), tiles)) {
            state.SkipWithError(error->toUtf8().constData());
            return;
        }
        sets = tiles.ground_count() + tiles.feature_count() + tiles.hill_count() +
               tiles.zone_count() + tiles.road_count();
        benchmark::DoNotOptimize(tiles);
    }
    state.counters["sets"] = sets;
}
BENCHMARK(BM_LoadDefaultTileset)->Unit(benchmark::kMillisecond);

void BM_LoadOneBitmap(benchmark::State& state) {
    const QString path = defaultFolder() + QStringLiteral("masks/ground.bmp");
    for (auto _ : state) {
        QImage image;
        if (const auto error = qor::load_bitmap(path, image)) {
            state.SkipWithError(error->toUtf8().constData());
            return;
        }
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_LoadOneBitmap)->Unit(benchmark::kMicrosecond);

void BM_FindNameInOtherCase(benchmark::State& state) {
    // Every name along the path in upper case: the worst case, one folder listing per name.
    const QString path = qor::tileset_path(defaultFolder(), QStringLiteral("ICONS\\CLEAR.BMP"));
    for (auto _ : state)
        benchmark::DoNotOptimize(qor::find_tileset_file(path));
}
BENCHMARK(BM_FindNameInOtherCase)->Unit(benchmark::kMicrosecond);

/// A copy of the default tileset whose information file has `extra` appended.
class BigTileset {
public:
    explicit BigTileset(const QByteArray& extra) {
        const QString from = defaultFolder();
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = dir_.filePath(file.mid(from.size()));
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(file, to);
        }
        QFile info(folder() + QStringLiteral("QORtiles.inf"));
        if (info.open(QIODevice::Append))
            info.write(extra);
    }
    QString folder() const { return dir_.path() + u'/'; }

private:
    QTemporaryDir dir_;
};

void load_big(benchmark::State& state, const QByteArray& extra) {
    const BigTileset big(extra);
    int features = 0;
    for (auto _ : state) {
        qor::Tileset tiles;
        if (const auto error = qor::Loadgraphics(big.folder(), tiles)) {
            state.SkipWithError(error->toUtf8().constData());
            return;
        }
        features = tiles.feature_count();
        benchmark::DoNotOptimize(tiles);
    }
    state.counters["features"] = features;
    state.counters["MB"] = double(extra.size()) / (1024 * 1024);
}

void BM_Load100000FeatureRecords(benchmark::State& state) {
    QByteArray extra;
    for (int i = 0; i < 100000; ++i)
        extra += "[FEATURE]\r\nrubble\r\nRubble " + QByteArray::number(i) + "\r\n";
    load_big(state, extra);
}
BENCHMARK(BM_Load100000FeatureRecords)->Unit(benchmark::kMillisecond);

void BM_Load16MBOfRecords(benchmark::State& state) {
    // Every kind past its limit, naming the same pictures, then feature records up to
    // the size limit of an information file.
    QByteArray extra;
    for (int i = 0; i < 300; ++i)
        extra += "[GROUND]\r\ngrass\r\nG\r\n[HILL]\r\nslope\r\nH\r\n[FEATURE]\r\nrubble\r\nF\r\n";
    const QByteArray record = "[FEATURE]\r\nx\r\ny\r\n";
    extra += record.repeated((15 * 1024 * 1024 - extra.size()) / record.size());
    load_big(state, extra);
}
BENCHMARK(BM_Load16MBOfRecords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    qor::bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a) {
        return reporter.real_time(a) / std::max(reporter.real_time("BM_LoadDefaultTileset"), 1e-9);
    };
    std::printf("100,000 feature records / the default tileset: %.2f\n",
                ratio("BM_Load100000FeatureRecords"));
    std::printf("16 MB of records / the default tileset: %.2f\n", ratio("BM_Load16MBOfRecords"));
    benchmark::Shutdown();
    return 0;
}
