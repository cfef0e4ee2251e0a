// SPDX-License-Identifier: MIT
#pragma once

#include "edit/mapresize.h"
#include "edit/markcliffs.h"
#include "view/mapscene.h"
#include "view/pagelayout.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;

namespace qor {

/// The files the editor asks for.
enum class FileKind {
    Map,      ///< "QOR Map File (*.QOR)"
    Tileset,  ///< "QOR Tileset Information Files (*.INF)"
    Export,   ///< "Bitmap files (*.BMP)" and "PNG files (*.png)"
    Print,    ///< "PDF files (*.pdf)", a print written to a file
    Underlay, ///< the pictures Qt reads (PNG, JPEG, BMP, TIFF, ...), to show under the map
    Texts,    ///< "Text files (*.txt)", the list of a map's texts
};

/// What the print dialog was closed with: the print as set up, and where it goes.
struct PrintChoice {
    PrintOptions options;
    bool to_pdf = false; ///< true: a PDF file (asked for next); false: a printer
};

/// Answers of the save prompt (Save, Discard, Cancel) and of the recovery question
/// (Yes, No, Cancel).
enum class SaveAnswer { Yes, No, Cancel, Save = Yes, Discard = No };

/// Every message box, question, input box and file or font dialog of the main window.
/// The window asks through this interface only, so that tests answer it directly.
class DialogProvider {
public:
    virtual ~DialogProvider() = default;

    /// A plain message ("Width must be between 1 and 50").
    virtual void information(const QString& text) = 0;
    /// An error that ended an operation (a file that cannot be read or written).
    virtual void error(const QString& text) = 0;
    /// Something the user should know that did not stop the operation (a map read with
    /// changes). Shown as a plain message unless a provider has its own box for it.
    virtual void warning(const QString& text) { information(text); }
    /// A warning question with Yes and No; true for Yes.
    virtual bool question(const QString& text) = 0;
    /// The question before unsaved changes would be lost, naming the map ("Save changes
    /// to sample.qor before closing?"), with Save, Discard and Cancel.
    virtual SaveAnswer savePrompt(const QString& text) = 0;
    /// An input box; nothing when it was cancelled.
    virtual std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                             const QString& text) = 0;
    /// An open dialog; the chosen path, or nothing when cancelled.
    virtual std::optional<QString> openFile(FileKind kind) = 0;
    /// A save dialog that asks before replacing a file; the path, or nothing.
    virtual std::optional<QString> saveFile(FileKind kind) = 0;
    /// What the next export picture holds beyond the map ("with the hex grid"), for the
    /// export dialog to say; empty: nothing more.
    virtual void setExportNote(const QString& note) { Q_UNUSED(note); }
    /// The map font dialog, starting from `current`; nothing when cancelled.
    virtual std::optional<MapFont> chooseFont(const MapFont& current) = 0;
    /// A colour dialog titled `title`, starting from `current` (with its opacity); nothing
    /// when cancelled.
    virtual std::optional<QRgb> chooseColour(const QString& title, QRgb current) {
        Q_UNUSED(title);
        Q_UNUSED(current);
        return std::nullopt;
    }
    /// "Recover Map": a recovery copy was found (`text` names the map and the time of the
    /// copy); Yes opens it, No deletes it, Cancel leaves it for later.
    virtual SaveAnswer recoverPrompt(const QString& text) = 0;
    /// Map > Resize... for a map of width by height: the columns and rows to add or
    /// remove on each side (margins_error accepts them), or nothing when cancelled.
    virtual std::optional<MapMargins> resizeMap(int width, int height) = 0;
    /// Map > Mark Cliffs...: the level difference and the set (an index into `sets`, the
    /// names of the tileset's hexside sets), starting from `initial`; nothing when
    /// cancelled.
    virtual std::optional<CliffRequest> markCliffs(const QStringList& sets,
                                                   const CliffRequest& initial) {
        Q_UNUSED(sets);
        Q_UNUSED(initial);
        return std::nullopt;
    }
    /// The print dialog for the map in `s`, starting from `initial` (its mode is the menu
    /// item chosen) with a live preview; nothing when it was closed without printing.
    virtual std::optional<PrintChoice> printSetup(const MapScene& s, const PrintOptions& initial) {
        Q_UNUSED(s);
        Q_UNUSED(initial);
        return std::nullopt;
    }
    /// The system's print dialog for `printer` (its paper already set to the print's);
    /// false when cancelled.
    virtual bool choosePrinter(QPrinter& printer) {
        Q_UNUSED(printer);
        return false;
    }
    /// A file chosen in a dialog of `kind` was read or written: the next dialog of that
    /// kind starts in its folder and offers its name. An empty path says the window now
    /// holds a new map: map dialogs keep the folder but offer no earlier file's name. A
    /// chosen file whose operation failed is never reported, so a failed save into a
    /// place such as /proc does not bring the next dialog there.
    virtual void fileUsed(FileKind kind, const QString& path) {
        Q_UNUSED(kind);
        Q_UNUSED(path);
    }
};

} // namespace qor
