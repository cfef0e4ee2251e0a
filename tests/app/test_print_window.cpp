// SPDX-License-Identifier: MIT
// File > Print from the window, and the print dialog itself.
#include "app/printdialog.h"
#include "app/qtdialogprovider.h"
#include "model/hexgeometry.h"
#include "support/appfixture.h"
#include "support/renderfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace qor;
using namespace qor::test;

namespace {

/// Pages of a PDF by pdfinfo; -1 where it is not installed. Without it a test still
/// checks that a PDF was written.
int pdf_pages(const QString& path) {
    // The search goes through PATH; -1 is kept for a missing tool alone, so a caller can leave out
    // the page check in that case only.
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        return -1;
    QProcess process;
    process.start(pdfinfo, {path});
    // A timeout gives -2 and output without a page count gives -3. Neither can equal a real count,
    // so both make the caller's comparison fail, where -1 makes it skip.
    if (!process.waitForFinished(60000))
        return -2;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+([0-9]+)"))
            .match(QString::fromUtf8(process.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -3;
}

// Compares the first five bytes with the PDF signature. A file that is missing cannot be opened
// and a shorter one reads short, so both give false and the check also proves that something was
// written.
bool is_pdf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

// Lays the map out directly with the given options, so the tests compare a print or a dialog with
// make_page_layout rather than with fixed numbers. A refused layout counts as 0 pages.
int expected_pages(const MapScene& s, const PrintOptions& options) {
    PageLayout layout;
    // The result converts to true when the layout is refused; only a false result means that
    // `layout` can be used.
    if (make_page_layout(export_size(s.map_width(), s.map_height()), options, layout))
        return 0;
    return layout.page_count();
}

/// Closes every modal window that is left open, so that a failed check cannot hang.
void close_modal_windows() {
    // Asks again after each close, because closing the top modal window makes the one beneath it
    // the active one.
    while (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
}

} // namespace

// Each test builds its own AppFixture. Those that print through the window answer its dialogs from
// queues in app.dialogs: print_setups for the print dialog, save_files for the PDF's name,
// printers for the system's printer dialog. The answers have to be queued before the print starts,
// as the dialogs are answered while that call runs. Tests of PrintDialog itself build it on a
// scene and find its controls by object name.
class TestPrintWindow : public QObject {
    Q_OBJECT

private slots:
    // Checks the menu entry and the print call separately: the entry is disabled until there is a
    // map, and a direct call, which goes past the entry, must still show no dialog.
    void printMenuFollowsTheMap() {
        AppFixture app;
        MainWindow& form = app.start();
        QAction* print = form.findChild<QAction*>(u"Print1"_qs);
        QVERIFY(print);
        QVERIFY(!print->isEnabled());
        form.printing().print(PrintMode::Safe); // without a map: nothing
        QCOMPARE(app.dialogs.count(), 0);
        form.files().newA4Map();
        QVERIFY(print->isEnabled());
    }

    // Pairs the object name of each menu action with the mode name expected both in the dialog log
    // and from print_mode_name.
    void eachItemOpensItsDialog_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("mode");
        QTest::newRow("Quick") << u"Quick1"_qs << u"Quick"_qs;
        QTest::newRow("Semi-Quick") << u"SemiQuick1"_qs << u"Semi-Quick"_qs;
        QTest::newRow("Safe") << u"Safe1"_qs << u"Safe"_qs;
    }
    void eachItemOpensItsDialog() {
        QFETCH(QString, item);
        QFETCH(QString, mode);
        AppFixture app;
        MainWindow& form = app.start();
        form.files().newA4Map();
        // Empties the log so that the count below covers only what the menu item opens.
        app.dialogs.shown.clear();
        // Turned on before the first print, since the handler below has to find it in the options
        // that the dialog starts from.
        app.changeLook([](MapLook& look) { look.hex_numbering = true; });
        // Stays empty if the handler never runs, so QVERIFY(seen) must come before anything reads
        // it.
        std::optional<PrintOptions> seen;
        app.dialogs.print_setups.push_back([&](const PrintOptions& initial) {
            seen = initial;
            return std::nullopt; // cancelled: nothing else happens
        });
        form.findChild<QAction*>(item)->trigger();
        QCOMPARE(app.dialogs.texts(u"print"_qs), QStringList{mode});
        QCOMPARE(app.dialogs.count(), 1);
        QVERIFY(seen);
        QCOMPARE(print_mode_name(seen->mode), mode);
        QVERIFY(seen->hex_numbers); // the window's option is where a first print starts
        QCOMPARE(seen->map_name, u"Untitled"_qs);
    }

    // "Save as PDF" asks for a file through the provider and writes every sheet; the
    // next dialog starts from the settings just used.
    void printToPdf() {
        AppFixture app;
        MainWindow& form = app.start();
        form.files().newA4Map();
        const QString out = app.path(u"print.pdf"_qs);
        // The handler fills this by reference while print() runs, and the expected page count is
        // worked out from it afterwards.
        PrintOptions chosen;
        app.dialogs.print_setups.push_back([&](const PrintOptions& initial) {
            chosen = initial;
            // 19 mm and landscape both differ from what a new dialog starts with, 1.25 in (31.75
            // mm) and Automatic. If the settings were not carried over, the second dialog below
            // would show it.
            chosen.hex_size_mm = 19;
            chosen.orientation = PaperOrientation::Landscape;
            // The second value is to_pdf: true leads to the file dialog, false to the printer
            // dialog.
            return PrintChoice{chosen, true};
        });
        app.dialogs.save_files.push_back(out);
        form.printing().print(PrintMode::Safe);
        QCOMPARE(app.dialogs.unexpected, 0);
        QVERIFY2(app.dialogs.texts(u"error"_qs).isEmpty(), qPrintable(app.dialogs.log()));
        QCOMPARE(app.dialogs.file_kinds.back(), FileKind::Print);
        QVERIFY(is_pdf(out));
        const int pages = pdf_pages(out);
        // Only a missing pdfinfo skips the comparison; the codes -2 and -3 go on into it and fail.
        if (pages != -1)
            QCOMPARE(pages, expected_pages(form.mapView().scene(), chosen));

        // The next dialog starts where this one ended, in the mode of its own item.
        std::optional<PrintOptions> next;
        // This handler only records what it is offered and cancels, so the second print needs no
        // file name in the queue.
        app.dialogs.print_setups.push_back([&](const PrintOptions& initial) {
            next = initial;
            return std::nullopt;
        });
        form.printing().print(PrintMode::Quick);
        QVERIFY(next);
        QCOMPARE(next->hex_size_mm, 19.0);
        QCOMPARE(next->orientation, PaperOrientation::Landscape);
        // The size and the orientation are carried over from the Safe print, but the mode is not:
        // it comes from this call.
        QCOMPARE(next->mode, PrintMode::Quick);
    }

    // Cancel in the file dialog writes nothing and reports nothing.
    void pdfFileCancelled() {
        AppFixture app;
        MainWindow& form = app.start();
        form.files().newA4Map();
        app.dialogs.print_setups.push_back([](const PrintOptions& initial) {
            return PrintChoice{initial, true};
        });
        // An empty entry stands for Cancel in the file dialog, which is reached because the choice
        // above asks for a PDF.
        app.dialogs.save_files.push_back(std::nullopt);
        form.printing().print(PrintMode::SemiQuick);
        QCOMPARE(app.dialogs.unexpected, 0);
        QVERIFY(app.dialogs.texts(u"error"_qs).isEmpty());
        // filter() keeps the entries that contain the number of this file kind, so an empty result
        // means that the cancelled dialog left no entry for it.
        QVERIFY(app.dialogs.used_files.filter(QString::number(int(FileKind::Print))).isEmpty());
    }

    // "Print" hands the printer dialog a printer already on the print's paper; a printer
    // writing to a file gets every sheet.
    void printToPrinter() {
        AppFixture app;
        MainWindow& form = app.start();
        form.files().newA4Map();
        const QString out = app.path(u"printer.pdf"_qs);
        PrintOptions chosen;
        app.dialogs.print_setups.push_back([&](const PrintOptions& initial) {
            chosen = initial;
            // A3 differs from the A4 that a new dialog starts on, so the printer can only be on A3
            // if the chosen paper was passed to it.
            chosen.paper_mm = *paper_size_mm(u"A3"_qs);
            chosen.hex_size_mm = 25.4;
            return PrintChoice{chosen, false};
        });
        // Starts as a value that the check does not expect, so a printer dialog that is never
        // asked for fails the comparison with A3.
        QPageSize::PageSizeId offered = QPageSize::Custom;
        app.dialogs.printers.push_back([&](QPrinter& printer) {
            // Read before the handler changes the printer, so it shows the paper that the print
            // set beforehand.
            offered = printer.pageLayout().pageSize().id();
            // With PDF output QPrinter writes to the named file, so the test needs no printer on
            // the machine. Returning true accepts the dialog.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out);
            return true;
        });
        form.printing().print(PrintMode::Safe);
        QCOMPARE(app.dialogs.unexpected, 0);
        QVERIFY2(app.dialogs.texts(u"error"_qs).isEmpty(), qPrintable(app.dialogs.log()));
        QCOMPARE(offered, QPageSize::A3);
        QVERIFY(is_pdf(out));
        const int pages = pdf_pages(out);
        if (pages != -1)
            QCOMPARE(pages, expected_pages(form.mapView().scene(), chosen));
    }

    // The dialog: its count follows the controls, a bad size disables printing, and the
    // buttons close it with the choice.
    void dialogFollowsItsControls() {
        AppFixture app;
        MainWindow& form = app.start();
        form.files().newA4Map();
        const MapScene s = form.mapView().scene();
        PrintOptions initial;
        initial.mode = PrintMode::Safe;
        initial.map_name = u"Test"_qs;
        PrintDialog dialog(s, initial);
        // findChild gives null for a control with another name or type; the check after the
        // lookups stops the test before any of them is used.
        auto* size = dialog.findChild<QComboBox*>(u"HexSize"_qs);
        auto* paper = dialog.findChild<QComboBox*>(u"Paper"_qs);
        auto* orientation = dialog.findChild<QComboBox*>(u"Orientation"_qs);
        auto* margin = dialog.findChild<QDoubleSpinBox*>(u"Margin"_qs);
        auto* overlap = dialog.findChild<QDoubleSpinBox*>(u"Overlap"_qs);
        auto* grid = dialog.findChild<QCheckBox*>(u"HexGrid"_qs);
        auto* count = dialog.findChild<QLabel*>(u"PageCount"_qs);
        auto* preview = dialog.findChild<QPrintPreviewWidget*>(u"Preview"_qs);
        auto* pdf = dialog.findChild<QPushButton*>(u"PdfButton"_qs);
        auto* print = dialog.findChild<QPushButton*>(u"PrintButton"_qs);
        QVERIFY(size && paper && orientation && margin && overlap && grid && count && preview &&
                pdf && print);

        QCOMPARE(size->currentText(), u"1.25 in"_qs);
        const int at_start = expected_pages(s, dialog.options());
        // More than one page is needed here: the label is compared with the plural "pages", and
        // the later checks need a count that can change.
        QVERIFY(at_start > 1);
        QCOMPARE(dialog.pageCount(), at_start);
        QCOMPARE(count->text(), u"%1 pages"_qs.arg(at_start));
        QCOMPARE(preview->pageCount(), at_start);

        // Larger hexes need more sheets.
        size->setCurrentText(u"1.5 in"_qs);
        // Calls refresh() directly, so the checks below do not depend on when the dialog would
        // update by itself after a change.
        dialog.refresh();
        QCOMPARE(dialog.pageCount(), expected_pages(s, dialog.options()));
        QVERIFY(dialog.pageCount() > at_start);
        QCOMPARE(preview->pageCount(), dialog.pageCount());

        size->setCurrentText(u"16 mm"_qs);
        paper->setCurrentText(u"A3"_qs);
        // Looks the entry up by its stored enum value, so the order of the list does not matter.
        orientation->setCurrentIndex(orientation->findData(int(PaperOrientation::Landscape)));
        grid->setChecked(true);
        dialog.refresh();
        const PrintOptions now = dialog.options();
        QCOMPARE(now.hex_size_mm, 16.0);
        // The paper stays in its upright measure, 297 by 420 mm, although landscape is chosen; the
        // turn is carried by `orientation` alone.
        QCOMPARE(now.paper_mm, QSizeF(297, 420));
        QVERIFY(now.orientation == PaperOrientation::Landscape && now.hex_grid);
        QCOMPARE(dialog.pageCount(), expected_pages(s, now));
        QCOMPARE(preview->pageCount(), dialog.pageCount());

        // Three ways to be invalid: no number, a length of zero, and a number without a unit. Each
        // must give 0 pages, an error text and both buttons disabled.
        for (const QString& junk : {u"big"_qs, u"0 mm"_qs, u"16"_qs}) {
            size->setCurrentText(junk);
            dialog.refresh();
            QCOMPARE(dialog.pageCount(), 0);
            QVERIFY(!dialog.layoutError().isEmpty());
            QVERIFY(!pdf->isEnabled() && !print->isEnabled());
        }
        // 6 in hexes on A4 within 100 mm margins hold 3 by 32 map pixels a page: 6 mm of
        // overlap leaves nothing, and without it the map takes 1300 pages.
        size->setCurrentText(u"6 in"_qs);
        paper->setCurrentText(u"A4"_qs);
        orientation->setCurrentIndex(orientation->findData(int(PaperOrientation::Portrait)));
        margin->setValue(100);
        dialog.refresh();
        QVERIFY2(dialog.layoutError().contains(u"an overlap of 6 mm leaves no room"_qs),
                 qPrintable(dialog.layoutError()));
        // Without the overlap the layout gets past the first error and meets the page limit, so
        // this order reaches both messages.
        overlap->setValue(0);
        dialog.refresh();
        QVERIFY2(dialog.layoutError().contains(u"the most is 1000"_qs),
                 qPrintable(dialog.layoutError()));
        // The label still names the count that was refused, so the user can see how far over the
        // limit the settings are.
        QVERIFY(count->text().contains(u"1300 pages"_qs));
        QVERIFY(!pdf->isEnabled() && !print->isEnabled());
        // Going back to values that fit must enable the button again; an earlier error may not
        // stick. The overlap stays at 0, which the choice is checked for below.
        size->setCurrentText(u"1 in"_qs);
        margin->setValue(10);
        dialog.refresh();
        QVERIFY(pdf->isEnabled());

        // The click closes the dialog as accepted, though it was never shown, and choice() is read
        // after that. 1 in comes back as 25.4 mm.
        pdf->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const PrintChoice choice = dialog.choice();
        QVERIFY(choice.to_pdf);
        QCOMPARE(choice.options.hex_size_mm, 25.4);
        QCOMPARE(choice.options.margin_mm, 10.0);
        QCOMPARE(choice.options.overlap_mm, 0.0);
        QCOMPARE(choice.options.mode, PrintMode::Safe);
        QCOMPARE(choice.options.map_name, u"Test"_qs);
    }

    // The orientation starts Automatic, which takes the way with fewer sheets; the count
    // of each way is shown, and choosing one forces it. A4 at 16 mm: the 15 by 17 sample
    // size takes 4 sheets upright, 2 sideways.
    void dialogShowsBothOrientations() {
        AppFixture app;
        MainWindow& form = app.start();
        form.files().newA4Map();
        // Only the hexes are this test's own; the tiles are taken from the window's scene. The map
        // is 696 by 909 map pixels (44 a column plus 36, 51 a row plus 42). At 16 mm within 12 mm
        // margins an upright A4 sheet holds about 592 by 870, so 2 by 2 sheets; sideways it holds
        // 870 by 592, so 1 by 2.
        SceneFixture tall;
        tall.hexmap = plainMap(15, 17);
        tall.tiles = form.mapView().scene().tiles;
        PrintOptions initial;
        initial.mode = PrintMode::SemiQuick;
        initial.hex_size_mm = 16;
        PrintDialog dialog(tall.scene(), initial);
        auto* orientation = dialog.findChild<QComboBox*>(u"Orientation"_qs);
        auto* counts = dialog.findChild<QLabel*>(u"OrientationCounts"_qs);
        QVERIFY(orientation && counts);
        QCOMPARE(orientation->currentData().toInt(), int(PaperOrientation::Automatic));
        QCOMPARE(dialog.pageCount(), 2);
        QCOMPARE(counts->text(), u"Portrait: 4 pages; landscape: 2 pages"_qs);
        // The entries are checked by position: Automatic first, naming the way it took, then each
        // way with its own count.
        QCOMPARE(orientation->itemText(0), u"Automatic (landscape)"_qs);
        QCOMPARE(orientation->itemText(1), u"Portrait (4 pages)"_qs);
        QCOMPARE(orientation->itemText(2), u"Landscape (2 pages)"_qs);
        // Forces the way that takes more sheets, so the count of 4 shows that the choice overrides
        // Automatic.
        orientation->setCurrentIndex(orientation->findData(int(PaperOrientation::Portrait)));
        dialog.refresh();
        QCOMPARE(dialog.pageCount(), 4);
        QCOMPARE(dialog.options().orientation, PaperOrientation::Portrait);
        auto* preview = dialog.findChild<QPrintPreviewWidget*>(u"Preview"_qs);
        QCOMPARE(preview->pageCount(), 4);
    }

    // Quick has no hex size to set: the field is hidden and the size the page gives is
    // shown; Automatic takes the way the map prints larger (a tall map upright, a wide
    // one sideways).
    void quickShowsTheSizeItPrints_data() {
        // Both shapes are needed: with only one of them, a dialog that always took the same
        // orientation would pass.
        QTest::addColumn<QSize>("hexes");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("tall map") << QSize(15, 17) << false;
        QTest::newRow("wide map") << QSize(30, 5) << true;
    }
    void quickShowsTheSizeItPrints() {
        QFETCH(QSize, hexes);
        QFETCH(bool, landscape);
        AppFixture app;
        MainWindow& form = app.start();
        form.files().newA4Map();
        SceneFixture map;
        map.hexmap = plainMap(hexes.width(), hexes.height());
        map.tiles = form.mapView().scene().tiles;
        PrintOptions initial;
        initial.mode = PrintMode::Quick;
        initial.hex_size_mm = 16; // meaningless for Quick: never shown
        PrintDialog dialog(map.scene(), initial);
        // isVisible() is false for every child of a window that is not shown, so without this the
        // check on the hidden size field would prove nothing and the one on the label would fail.
        dialog.show();
        auto* size = dialog.findChild<QComboBox*>(u"HexSize"_qs);
        auto* quick = dialog.findChild<QLabel*>(u"QuickHexSize"_qs);
        QVERIFY(size && quick);
        QVERIFY(!size->isVisible());
        QVERIFY(quick->isVisible());
        PageLayout layout;
        // Repeats the layout from the dialog's own options to get the scale that the label has to
        // match.
        QVERIFY(!make_page_layout(export_size(hexes.width(), hexes.height()), dialog.options(),
                                  layout));
        QCOMPARE(layout.landscape, landscape);
        // The hex size is the row pitch in millimetres: map pixels from one row to the next times
        // the millimetres each takes. The label shows it with one decimal.
        const double mm = layout.mm_per_pixel * kRowPitch;
        QVERIFY2(quick->text().startsWith(u"%1 mm"_qs.arg(mm, 0, 'f', 1)),
                 qPrintable(quick->text()));
        // The 16 mm passed in may not turn up in the label unless the size worked out really is
        // about 16 mm.
        QVERIFY(!quick->text().contains(u"16"_qs) || qAbs(mm - 16) < 0.1);
        dialog.close();
    }

    // The preview zooms in and out, and fits every sheet again.
    void previewZooms() {
        AppFixture app;
        MainWindow& form = app.start();
        form.files().newA4Map();
        PrintOptions initial;
        initial.mode = PrintMode::Safe;
        PrintDialog dialog(form.mapView().scene(), initial);
        // The factor that fits a sheet depends on the size of the preview, so the dialog is shown
        // before it is read.
        dialog.show();
        auto* preview = dialog.findChild<QPrintPreviewWidget*>(u"Preview"_qs);
        auto* in = dialog.findChild<QToolButton*>(u"PreviewZoomIn"_qs);
        auto* out = dialog.findChild<QToolButton*>(u"PreviewZoomOut"_qs);
        auto* fit = dialog.findChild<QToolButton*>(u"PreviewFit"_qs);
        QVERIFY(preview && in && out && fit);
        QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::FitInView);
        const qreal fitted = preview->zoomFactor();
        // Two steps in and one step out; the single step out is only compared with the larger
        // factor, not with the fitted one.
        in->click();
        in->click();
        QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::CustomZoom);
        const qreal larger = preview->zoomFactor();
        QVERIFY(larger > fitted);
        out->click();
        QVERIFY(preview->zoomFactor() < larger);
        fit->click();
        QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::FitInView);
        // Compared with a tolerance, as the factor is a floating-point number worked out anew.
        QVERIFY(qAbs(preview->zoomFactor() - fitted) < 1e-6);
        dialog.close();
    }

    // Cancel in the system's print dialog comes back to the print dialog, which starts
    // from the settings it was left with; printing from there goes ahead.
    void printerCancelReturnsToTheSettings() {
        AppFixture app;
        MainWindow& form = app.start();
        form.files().newA4Map();
        PrintOptions chosen;
        // Two answers are queued for the print dialog: the first goes on to the printer dialog,
        // the second is used when that one is cancelled.
        app.dialogs.print_setups.push_back([&](const PrintOptions& initial) {
            chosen = initial;
            chosen.hex_size_mm = 19;
            chosen.orientation = PaperOrientation::Landscape;
            return PrintChoice{chosen, false};
        });
        app.dialogs.printers.push_back([](QPrinter&) { return false; }); // Cancel
        std::optional<PrintOptions> again;
        app.dialogs.print_setups.push_back([&](const PrintOptions& initial) {
            again = initial;
            return std::nullopt; // and now Cancel here: the end
        });
        form.printing().print(PrintMode::SemiQuick);
        QCOMPARE(app.dialogs.unexpected, 0);
        QStringList order;
        for (const ShownDialog& shown : app.dialogs.shown)
            order << shown.kind;
        // The order is the point of this test: the print dialog has to appear a second time, after
        // the printer dialog.
        QCOMPARE(order, (QStringList{u"print"_qs, u"printer"_qs, u"print"_qs}));
        QVERIFY(again);
        QCOMPARE(again->hex_size_mm, 19.0);
        QCOMPARE(again->orientation, PaperOrientation::Landscape);
        QCOMPARE(again->mode, PrintMode::SemiQuick);
    }

    // The provider shows the dialog modally and returns what it was closed with.
    void providerShowsTheDialog() {
        AppFixture app;
        MainWindow& form = app.start();
        form.files().newA4Map();
        // The real provider, not the scripted one in app.dialogs, so a real modal window opens and
        // something has to close it.
        QtDialogProvider provider;
        bool clicked = false;
        // Has to be set up before printSetup(), which blocks until the dialog closes; the click
        // runs from the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            // The cast gives null when there is no modal window or it is of another type; then
            // `clicked` stays false and the test fails below.
            auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
            if (dialog) {
                dialog->findChild<QPushButton*>(u"PrintButton"_qs)->click();
                clicked = true;
            }
            close_modal_windows();
        });
        // A second way out, if the dialog opens only after the first timer has run: after 20
        // seconds it closes whatever is modal, and the test fails instead of hanging. The timer is
        // local, so it stops when the test ends.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, &close_modal_windows);
        guard.start(20000);
        PrintOptions initial;
        initial.mode = PrintMode::Quick;
        const std::optional<PrintChoice> choice =
            provider.printSetup(form.mapView().scene(), initial);
        // Checked first, so that a dialog closed by the guard is reported as never clicked rather
        // than as a missing choice.
        QVERIFY(clicked);
        QVERIFY(choice);
        QVERIFY(!choice->to_pdf);
        QCOMPARE(choice->options.mode, PrintMode::Quick);
    }
};

// QTEST_MAIN sets up the QApplication that these widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPrintWindow)
#include "test_print_window.moc"
