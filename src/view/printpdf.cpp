// SPDX-License-Identifier: MIT
// A print written as a PDF file, sheet by sheet.
#include "model/atomicfile.h"
#include "model/hexgeometry.h"
#include "view/printpage.h"

#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>

namespace qor {

namespace {

/// Dots per inch of the PDF's drawing coordinates: fine enough that no mark or letter
/// moves visibly when positions are rounded to them.
constexpr int kPdfResolution = 1200;

/// The PDF writer's output: every byte goes to an AtomicFile, whose commit alone makes
/// the file. Closing the device (the writer may) commits nothing.
class AtomicFileDevice final : public QIODevice {
public:
    explicit AtomicFileDevice(AtomicFile& file) : file_(file) {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        return file_.write(QByteArrayView(data, size)) ? size : -1;
    }

private:
    AtomicFile& file_;
};

} // namespace

std::optional<QString> write_print_pdf(const MapScene& s, const PrintOptions& options,
                                       const QString& path, const PrintProgress& progress) {
    PageLayout layout;
    if (const auto error =
            make_page_layout(export_size(s.map_width(), s.map_height()), options, layout))
        return *error;
    AtomicFile file(path);
    if (!file.open())
        return QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString());
    AtomicFileDevice device(file);
    device.open(QIODevice::WriteOnly);
    bool completed = false;
    {
        QPdfWriter writer(&device);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(sheet_page_layout(layout));
        writer.setTitle(options.map_name);
        writer.setCreator(QStringLiteral("Skarnhold Map Editor"));
        QPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("Cannot write \"%1\": the PDF could not be started").arg(path);
        completed = paint_print_pages(painter, writer, s, layout, options, progress);
        painter.end();
    }
    if (!completed) {
        file.discard();
        return QStringLiteral("The print to \"%1\" was cancelled").arg(path);
    }
    if (!file.commit())
        return QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString());
    return std::nullopt;
}

} // namespace qor
