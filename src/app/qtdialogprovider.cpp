// SPDX-License-Identifier: MIT
#include "app/qtdialogprovider.h"

#include "app/markcliffsdialog.h"
#include "app/printdialog.h"
#include "app/resizedialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QImageReader>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include <cmath>

namespace qor {

namespace {

// Runs the editor's dialogs modally and turns each outcome into a plain value: a bool, a
// SaveAnswer, or an optional that is empty when the user backs out. Opening and saving share
// runFileDialog(), which combines the fixed texts from setup_for() with the folder and name
// remembered for that FileKind. Showing a file dialog does not update that memory; only fileUsed()
// does, so a caller reports a path once it has been used. Font sizes pass through
// pixels_per_point() in both directions, since the map font counts pixels and Qt's font dialog
// points.
QString title() {
    return QApplication::applicationName();
}

// What one kind of file dialog starts from. `suffix` has no dot and is appended to names typed
// without an extension; `initial` fills the name box while no name is remembered.
struct FileDialogSetup {
    QString title;
    QStringList filters;
    QString suffix;
    QString initial;
};

/// The scanned pictures this Qt reads, by extension in both letter cases.
QString underlay_filter() {
    QStringList patterns;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const char* suffix : {"png", "jpg", "jpeg", "bmp", "tif", "tiff", "gif", "webp"}) {
        // "jpg" is looked up as "jpeg", so both spellings are offered or left out together. The
        // QByteArrayView makes this a comparison of characters, not of pointers.
        const QByteArray format = suffix == QByteArrayView("jpg") ? "jpeg" : suffix;
        if (!formats.contains(format))
            continue;
        patterns << QStringLiteral("*.") + QString::fromLatin1(suffix)
                 << QStringLiteral("*.") + QString::fromLatin1(suffix).toUpper();
    }
    // With only PNG and BMP readable this gives "Images (*.png *.PNG *.bmp *.BMP)".
    return QStringLiteral("Images (%1)").arg(patterns.join(u' '));
}

// `save` matters only for the title of a map dialog; the other kinds have one fixed title.
FileDialogSetup setup_for(FileKind kind, bool save) {
    switch (kind) {
    case FileKind::Map:
        return {save ? QStringLiteral("Save Map") : QStringLiteral("Open Map"),
                {QStringLiteral("QOR Map File (*.QOR *.qor)")},
                QStringLiteral("qor"),
                QStringLiteral("*.qor")};
    case FileKind::Tileset:
        return {QStringLiteral("Open Tileset"),
                {QStringLiteral("QOR Tileset Information Files (*.INF *.inf)")},
                QStringLiteral("inf"),
                QStringLiteral("*.inf")};
    case FileKind::Print:
        return {QStringLiteral("Print to PDF"),
                {QStringLiteral("PDF files (*.pdf *.PDF)")},
                QStringLiteral("pdf"),
                QStringLiteral("*.pdf")};
    // The second filter lets the user reach pictures whose extension is not in the list.
    case FileKind::Underlay:
        return {QStringLiteral("Open Underlay Image"),
                {underlay_filter(), QStringLiteral("All files (*)")},
                QStringLiteral("png"),
                QString()};
    case FileKind::Texts:
        return {QStringLiteral("Export Texts"),
                {QStringLiteral("Text files (*.txt *.TXT)")},
                QStringLiteral("txt"),
                QStringLiteral("*.txt")};
    // Leaves the switch for the return below, so every path returns a value. Without a default
    // label the compiler can still warn when a new FileKind is not handled.
    case FileKind::Export:
        break;
    }
    return {
        QStringLiteral("Export Map..."),
        {QStringLiteral("Bitmap files (*.BMP *.bmp)"), QStringLiteral("PNG files (*.png *.PNG)")},
        QStringLiteral("bmp"),
        QStringLiteral("*.bmp")};
}

/// Screen pixels per point, for the map font that is measured in pixels.
double pixels_per_point() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen 96 dpi is assumed: 96 / 72 is 1.333 pixels per point, so 12 points are 16
    // pixels.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi / 72.0;
}

} // namespace

void QtDialogProvider::information(const QString& text) {
    QMessageBox::information(parent_, title(), text);
}

void QtDialogProvider::error(const QString& text) {
    QMessageBox::critical(parent_, title(), text);
}

void QtDialogProvider::warning(const QString& text) {
    QMessageBox::warning(parent_, title(), text);
}

bool QtDialogProvider::question(const QString& text) {
    // No is the default button, so a hasty Enter does not confirm; any outcome but Yes counts as a
    // refusal.
    return QMessageBox::warning(parent_, title(), text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

SaveAnswer QtDialogProvider::savePrompt(const QString& text) {
    const auto answer = QMessageBox::question(
        parent_, title(), text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
        QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return SaveAnswer::Save;
    // Escape or closing the box arrives as Cancel, so it is never mistaken for a wish to discard.
    return answer == QMessageBox::Discard ? SaveAnswer::Discard : SaveAnswer::Cancel;
}

std::optional<QString> QtDialogProvider::inputText(const QString& caption, const QString& prompt,
                                                   const QString& text) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(parent_, caption, prompt, QLineEdit::Normal, text, &ok);
    // `ok` tells cancelling from accepting an empty line: the latter returns an empty string, not
    // nullopt.
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<QString> QtDialogProvider::runFileDialog(FileKind kind, bool save) {
    const FileDialogSetup setup = setup_for(kind, save);
    QString title = setup.title;
    if (kind == FileKind::Export && !export_note_.isEmpty())
        title = QStringLiteral("Export Map (%1)...").arg(export_note_);
    QFileDialog dialog(parent_, title);
    dialog.setNameFilters(setup.filters);
    dialog.setDefaultSuffix(setup.suffix);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet, opening only a file that does.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Types and icons from names only: no file is read to show a folder.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog does not take ownership; the provider is a member and outlives this local dialog.
    dialog.setIconProvider(&icons_);
    const QString folder = last_folder_.value(int(kind));
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    // Folder and name are looked up separately: the folder can still be known after the name was
    // forgotten.
    const QString name = last_name_.value(int(kind));
    dialog.selectFile(name.isEmpty() ? setup.initial : name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The default suffix is already on the path here: "map" comes back as "map.bmp". Under the PNG
    // filter its last four characters are swapped, giving "map.png", unless "map.bmp" exists and
    // may have been picked on purpose.
    QString path = dialog.selectedFiles().constFirst();
    // A name typed without an extension under the PNG filter becomes a PNG file.
    if (kind == FileKind::Export && dialog.selectedNameFilter().startsWith(QStringLiteral("PNG")) &&
        path.endsWith(QStringLiteral(".bmp")) && !QFileInfo::exists(path))
        path = path.left(path.size() - 4) + QStringLiteral(".png");
    return path;
}

void QtDialogProvider::fileUsed(FileKind kind, const QString& path) {
    // An empty path forgets the name but keeps the folder, so the next dialog opens in the same
    // place with the pattern in its name box.
    if (path.isEmpty()) {
        last_name_.remove(int(kind));
        return;
    }
    const QFileInfo info(path);
    last_folder_.insert(int(kind), info.absolutePath());
    last_name_.insert(int(kind), info.fileName());
}

SaveAnswer QtDialogProvider::recoverPrompt(const QString& text) {
    const auto answer = QMessageBox::question(
        parent_, QStringLiteral("Recover Map"), text,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return SaveAnswer::Yes;
    return answer == QMessageBox::No ? SaveAnswer::No : SaveAnswer::Cancel;
}

std::optional<QString> QtDialogProvider::openFile(FileKind kind) {
    return runFileDialog(kind, false);
}

std::optional<QString> QtDialogProvider::saveFile(FileKind kind) {
    return runFileDialog(kind, true);
}

std::optional<MapFont> QtDialogProvider::chooseFont(const MapFont& current) {
    // The dialog works in points with the real family and style names; the map font is
    // in pixels under a family name that fontconfig may resolve to another face.
    const QFontInfo real(current.font);
    QFont seed = current.font;
    seed.setFamily(real.family());
    seed.setStyleName(real.styleName());
    // At 96 dpi a 16 pixel font is shown as 12 points.
    seed.setPointSizeF(real.pixelSize() / pixels_per_point());
    QFontDialog dialog(seed, parent_);
    dialog.setWindowTitle(QStringLiteral("Map Font"));
    // The dialog rounds what it shows (sizes to its list, styles to the face's names):
    // OK on the font as it opened keeps the map font exactly as it was.
    const QFont opened = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    MapFont result = current;
    if (QFont chosen = dialog.selectedFont(); chosen != opened) {
        // pointSizeF() is -1 for a font sized in pixels; 6 points then stand in.
        const double points = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : 6.0;
        // Back to pixels, 12 points giving 16 at 96 dpi. The lower bound of 1 matters because Qt
        // refuses a pixel size of zero or less.
        chosen.setPixelSize(std::max(1, int(std::lround(points * pixels_per_point()))));
        result.font = chosen;
    }
    const QColor colour =
        QColorDialog::getColor(current.color, parent_, QStringLiteral("Map Font Colour"));
    // Cancelling the colour dialog yields an invalid colour: the old colour stays and the font
    // chosen before is still returned.
    if (colour.isValid())
        result.color = colour;
    return result;
}

std::optional<QRgb> QtDialogProvider::chooseColour(const QString& title, QRgb current) {
    // fromRgba() keeps the alpha channel, which QColor's plain QRgb constructor would drop; rgba()
    // below hands it back.
    const QColor colour =
        QColorDialog::getColor(QColor::fromRgba(current), parent_, title,
                               QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    if (!colour.isValid())
        return std::nullopt;
    return colour.rgba();
}

std::optional<MapMargins> QtDialogProvider::resizeMap(int width, int height) {
    ResizeMapDialog dialog(width, height, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.margins();
}

std::optional<CliffRequest> QtDialogProvider::markCliffs(const QStringList& sets,
                                                         const CliffRequest& initial) {
    MarkCliffsDialog dialog(sets, initial, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.request();
}

std::optional<PrintChoice> QtDialogProvider::printSetup(const MapScene& s,
                                                        const PrintOptions& initial) {
    PrintDialog dialog(s, initial, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

bool QtDialogProvider::choosePrinter(QPrinter& printer) {
    // The dialog writes the accepted settings straight into the caller's `printer`, so the result
    // need only say whether to go on.
    QPrintDialog dialog(&printer, parent_);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace qor
