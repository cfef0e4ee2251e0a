// SPDX-License-Identifier: MIT
// The print of a 50 by 50 busy map at 1.25 in on A4 portrait as a PDF ("Safe": 48 sheets and
// the assembly page): time and peak resident memory, beside, in the same run, a bare floor:
// the same number of pictures of the same size (one page's map area at print
// resolution, composed once beforehand, one pixel changed for each page) drawn one a
// page into a PDF of the same paper.
// The peak memory is measured from a reset of the kernel's high-water mark, so each
// benchmark reports its own.
#include "busyrender.h"
#include "model/hexgeometry.h"
#include "peakmemory.h"
#include "timingreporter.h"
#include "view/mapcompose.h"
#include "view/pagelayout.h"
#include "view/printpage.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace qor;

namespace {

constexpr int kMapSize = 50;

bench::BusyScene* g_scene = nullptr;
QTemporaryDir* g_dir = nullptr;

PrintOptions printOptions() {
    PrintOptions o;
    o.mode = PrintMode::Safe;
    o.hex_size_mm = 31.75;
    o.paper_mm = *paper_size_mm(QStringLiteral("A4"));
    o.orientation = PaperOrientation::Portrait;
    o.hex_numbers = true;
    o.map_name = QStringLiteral("bench");
    return o;
}

/// Resets the process's peak resident memory to what it holds now (Linux).
void resetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

/// Peak resident memory since the last reset, in MB, from /proc/self/status.
void BM_PrintPdf50(benchmark::State& state) {
    const QString path = g_dir->filePath(QStringLiteral("print.pdf"));
    double peak = 0;
    for (auto _ : state) {
        resetPeakMemory();
        if (const auto error = write_print_pdf(*g_scene, printOptions(), path)) {
            state.SkipWithError(qPrintable(*error));
            return;
        }
        peak = std::max(peak, bench::peakRssMegabytes());
    }
    state.counters["peak_MB"] = peak;
    state.counters["file_MB"] = double(QFile(path).size()) / (1024.0 * 1024.0);
    QFile::remove(path);
}

/// The floor: as many full-page pictures as the print has map sheets, each the size of
/// a whole sheet's area at print resolution, drawn into a PDF of the same paper.
void BM_BarePdf50(benchmark::State& state) {
    const bench::BusyScene& s = *g_scene;
    const PrintOptions options = printOptions();
    PageLayout layout;
    if (make_page_layout(export_size(s.map_width(), s.map_height()), options, layout)) {
        state.SkipWithError("no layout");
        return;
    }
    const PrintPage& first = layout.pages.front();
    QImage picture;
    compose_map(picture, print_picture_scene(s), first.area,
                ComposeScale::times(print_scale(layout.mm_per_pixel)));
    const QString path = g_dir->filePath(QStringLiteral("bare.pdf"));
    double peak = 0;
    for (auto _ : state) {
        resetPeakMemory();
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setPageLayout(sheet_page_layout(layout));
        QPainter painter(&writer);
        // Stored as the print stores its pictures: lossless.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        const double dots = 1200 / 25.4;
        for (std::size_t i = 0; i < layout.pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            // One pixel differs from page to page: the PDF writer keeps one copy of a
            // picture drawn again, and every sheet of a print is a picture of its own.
            picture.setPixel(0, 0, qRgb(int(i) % 256, 0, 0));
            const QRectF place = first.place_mm;
            painter.drawImage(QRectF(place.x() * dots, place.y() * dots, place.width() * dots,
                                     place.height() * dots),
                              picture);
        }
        painter.end();
        peak = std::max(peak, bench::peakRssMegabytes());
    }
    state.counters["peak_MB"] = peak;
    state.counters["file_MB"] = double(QFile(path).size()) / (1024.0 * 1024.0);
    QFile::remove(path);
}

} // namespace

BENCHMARK(BM_PrintPdf50)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BarePdf50)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    const auto app = bench::makeApplication(argc, argv);
    const auto scene = bench::busyScene(kMapSize, kMapSize);
    QTemporaryDir dir;
    g_scene = scene.get();
    g_dir = &dir;
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double printed = reporter.real_time("BM_PrintPdf50");
    const double bare = reporter.real_time("BM_BarePdf50");
    if (printed > 0 && bare > 0)
        std::printf("print / bare PDF: %.2f s / %.2f s = %.2f\n", printed, bare, printed / bare);
    benchmark::Shutdown();
    return 0;
}
