// SPDX-License-Identifier: MIT
// File > Print: the print dialog, then the pages to a printer or a PDF file.
#include "app/qor1.h"

#include "model/hexgeometry.h"
#include "view/printpage.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>

namespace qor {

namespace {

/// A progress box for a print that takes a while, with Cancel.
class PrintProgressBox {
public:
    explicit PrintProgressBox(QWidget* parent)
        : box_(QStringLiteral("Printing the map..."), QStringLiteral("Cancel"), 0, 1, parent) {
        box_.setObjectName(QStringLiteral("PrintProgress"));
        box_.setWindowTitle(QStringLiteral("Print"));
        box_.setWindowModality(Qt::WindowModal);
        // Prints done within half a second never show the box.
        box_.setMinimumDuration(500);
        // At its maximum the box would otherwise hide and reset itself, and a reset also clears
        // the cancelled flag that cancelled() reads afterwards. It stays up until the destructor
        // closes it.
        box_.setAutoClose(false);
        box_.setAutoReset(false);
    }
    ~PrintProgressBox() { box_.close(); }
    PrintProgressBox(const PrintProgressBox&) = delete;
    PrintProgressBox& operator=(const PrintProgressBox&) = delete;

    // The callback holds a pointer to this box, so it must not be called once the box is gone. It
    // returns false from the moment Cancel is pressed.
    PrintProgress report() {
        return [this](int done, int total) {
            // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is at
            // least 1. A report of 5 out of 3 shows as 3 of 3. Because the box is modal,
            // setValue() also handles pending events, which is how a click on Cancel gets noticed.
            box_.setMaximum(std::max(1, total));
            box_.setValue(std::min(done, std::max(1, total)));
            return !box_.wasCanceled();
        };
    }
    bool cancelled() const { return box_.wasCanceled(); }

private:
    QProgressDialog box_;
};

} // namespace

void TForm1::connectPrintMenu() {
    const std::pair<const char*, PrintMode> items[] = {{"Quick1", PrintMode::Quick},
                                                       {"SemiQuick1", PrintMode::SemiQuick},
                                                       {"Safe1", PrintMode::Safe}};
    // The items are looked up by name, so the menu must exist before this runs. Each handler
    // copies its mode, as the loop variable is gone by the time an item is clicked.
    for (const auto& [name, mode] : items)
        connect(action(name), &QAction::triggered, this,
                [this, mode = mode] { Print1Click(mode); });
}

void TForm1::updatePrintMenu() {
    if (QAction* print = action("Print1"))
        print->setEnabled(s_.map_width() > 0 && s_.map_height() > 0);
}

void TForm1::Print1Click(PrintMode mode) {
    if (s_.map_width() == 0 || s_.map_height() == 0)
        return;
    PrintOptions initial;
    // The options last accepted come back in the dialog; the first print follows the view's
    // numbering and grid instead. Mode and map name are set afresh below in both cases.
    if (last_print_) {
        initial = *last_print_;
    } else {
        initial.hex_numbers = s_.hex_numbering;
        initial.hex_grid = s_.hex_grid;
    }
    initial.mode = mode;
    // Only the last suffix is dropped: "north.v2.map" gives "north.v2".
    initial.map_name =
        map_path_.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(map_path_).completeBaseName();
    const std::optional<PrintChoice> choice = dialogs_.printSetup(s_, initial);
    if (!choice)
        return;
    // Kept as soon as the dialog is accepted, even if the print is then cancelled or fails.
    last_print_ = choice->options;
    if (choice->to_pdf)
        printToPdf(choice->options);
    else
        printToPrinter(choice->options);
}

void TForm1::printToPdf(const PrintOptions& options) {
    const std::optional<QString> path = dialogs_.saveFile(FileKind::Print);
    if (!path)
        return;
    PrintProgressBox progress(this);
    const std::optional<QString> error = write_print_pdf(s_, options, *path, progress.report());
    // A cancelled print ends without a message, and only a finished file is reported as used. The
    // box must still be alive here to be asked.
    if (error && !progress.cancelled())
        dialogs_.error(*error);
    else if (!error)
        dialogs_.fileUsed(FileKind::Print, *path);
}

// The options are taken by value because the paper and orientation are overwritten with the
// printer's own below.
void TForm1::printToPrinter(PrintOptions options) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(options.map_name);
    printer.setPageLayout(sheet_page_layout(options));
    if (!dialogs_.choosePrinter(printer))
        return;
    // The printer's dialog may have changed the paper: lay the sheets out on what it took.
    const QPageLayout taken = printer.pageLayout();
    options.paper_mm = taken.pageSize().size(QPageSize::Millimeter);
    options.landscape = taken.orientation() == QPageLayout::Landscape;
    PageLayout layout;
    if (const auto error =
            make_page_layout(export_size(s_.map_width(), s_.map_height()), options, layout)) {
        dialogs_.error(QStringLiteral("Cannot print on this paper: %1.").arg(*error));
        return;
    }
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        dialogs_.error(
            QStringLiteral("The printer \"%1\" could not be started.").arg(printer.printerName()));
        return;
    }
    PrintProgressBox progress(this);
    // The abort has to come before end(), which would finish the job and hand it over.
    if (!paint_print_pages(painter, printer, s_, layout, options, progress.report()))
        printer.abort();
    painter.end();
}

} // namespace qor
