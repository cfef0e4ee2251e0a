// SPDX-License-Identifier: MIT
#include "app/printcommands.h"

#include "app/dialogprovider.h"
#include "app/progressbox.h"
#include "edit/mapdocument.h"
#include "model/hexgeometry.h"
#include "view/printpage.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPrinter>

namespace qor {

namespace {

// Takes a print from the menu item to paper or to a PDF file. print() asks for the settings, then
// hands them to printToPdf() or printToPrinter(), and only a cancelled printer choice leads back
// to the settings. The settings last accepted stay in last_print_ and start the next print. Each
// step draws from a scene made afresh from the document, which must have a map.
MapScene scene_of(const MapDocument& document) {
    return {document.map(), document.tiles(), document.look()};
}

} // namespace

PrintCommands::PrintCommands(MapDocument& document, DialogProvider& dialogs, QWidget* window)
    : QObject(window), document_(document), dialogs_(dialogs), window_(window) {}

void PrintCommands::connectMenu(QMenu* print) {
    const std::pair<const char*, PrintMode> items[] = {{"Quick1", PrintMode::Quick},
                                                       {"SemiQuick1", PrintMode::SemiQuick},
                                                       {"Safe1", PrintMode::Safe}};
    // The items are found by object name, so they must be in the menu before this call. `mode =
    // mode` copies the value into the lambda, as a structured binding cannot be captured by its
    // plain name before C++20.
    for (const auto& [name, mode] : items)
        connect(print->findChild<QAction*>(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, mode = mode] { this->print(mode); });
    // Printing needs a map.
    QAction* item = print->menuAction();
    const auto follow = [this, item] { item->setEnabled(document_.hasMap()); };
    connect(&document_, &MapDocument::mapReplaced, this, follow);
    // The signal reports only later changes, so the state at the start is set by hand.
    follow();
}

void PrintCommands::print(PrintMode mode) {
    if (!document_.hasMap())
        return;
    PrintOptions initial;
    // The document's look supplies the numbering and the grid only until settings have been
    // accepted once; after that the remembered choice wins.
    if (last_print_) {
        initial = *last_print_;
    } else {
        initial.hex_numbers = document_.look().hex_numbering;
        initial.hex_grid = document_.look().hex_grid;
    }
    // The mode comes from the menu item and the name from the current file, so both replace what
    // was remembered. completeBaseName() cuts only the last suffix: "hills.v2.map" prints as
    // "hills.v2".
    initial.mode = mode;
    const QString& path = document_.filePath();
    initial.map_name =
        path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path).completeBaseName();
    // Cancel in the system's print dialog goes back to the print settings as they were.
    for (;;) {
        const std::optional<PrintChoice> choice = dialogs_.printSetup(scene_of(document_), initial);
        if (!choice)
            return;
        // Kept before anything is printed, so a cancelled or failed print does not lose the
        // settings.
        last_print_ = choice->options;
        if (choice->to_pdf) {
            printToPdf(choice->options);
            return;
        }
        if (printToPrinter(choice->options))
            return;
        initial = choice->options;
    }
}

void PrintCommands::printToPdf(const PrintOptions& options) {
    const std::optional<QString> path = dialogs_.saveFile(FileKind::Print);
    if (!path)
        return;
    ProgressBox progress(window_, "PrintProgress", QStringLiteral("Print"),
                         QStringLiteral("Printing the map..."));
    const std::optional<QString> error =
        write_print_pdf(scene_of(document_), options, *path, progress.report());
    // A cancelled export may come back as an error too, and is passed over in silence. The file is
    // reported as used only after a complete write.
    if (error && !progress.cancelled())
        dialogs_.error(*error);
    else if (!error)
        dialogs_.fileUsed(FileKind::Print, *path);
}

// Returns false only when the printer choice is cancelled; errors shown to the user return true,
// which ends the command. The options are a copy, so the paper taken from the printer does not
// reach last_print_.
bool PrintCommands::printToPrinter(PrintOptions options) {
    const HexMap& map = document_.map();
    const QSize map_pixels = export_size(map.map_width(), map.map_height());
    PageLayout layout;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(options.map_name);
    // The print dialog offered only layouts that can be made; the printer starts on its paper.
    if (!make_page_layout(map_pixels, options, layout))
        printer.setPageLayout(sheet_page_layout(layout));
    if (!dialogs_.choosePrinter(printer))
        return false;
    // The printer's dialog may have changed the paper: lay the sheets out on what it took.
    const QPageLayout taken = printer.pageLayout();
    // The page size is given without its turn: A4 set to landscape is still 210 x 297 here, and
    // orientation() tells the rest.
    options.paper_mm = taken.pageSize().size(QPageSize::Millimeter);
    options.orientation = taken.orientation() == QPageLayout::Landscape
                              ? PaperOrientation::Landscape
                              : PaperOrientation::Portrait;
    if (const auto error = make_page_layout(map_pixels, options, layout)) {
        dialogs_.error(QStringLiteral("Cannot print on this paper: %1.").arg(*error));
        return true;
    }
    // Set again because choosePrinter() may have changed the printer, and the sheets are laid out
    // on the whole paper, not on its printable part.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        dialogs_.error(
            QStringLiteral("The printer \"%1\" could not be started.").arg(printer.printerName()));
        return true;
    }
    ProgressBox progress(window_, "PrintProgress", QStringLiteral("Print"),
                         QStringLiteral("Printing the map..."));
    // A false result drops the job. abort() has to come before painter.end(), which would
    // otherwise finish the job and let the pages so far be printed.
    if (!paint_print_pages(painter, printer, scene_of(document_), layout, options,
                           progress.report()))
        printer.abort();
    painter.end();
    return true;
}

} // namespace qor
