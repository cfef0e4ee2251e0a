// SPDX-License-Identifier: MIT
#pragma once

#include "app/dialogprovider.h"
#include "app/fileiconprovider.h"

#include <QHash>

class QWidget;

namespace qor {

/// The dialogs as the user sees them: Qt's standard message boxes, input boxes and file
/// and font dialogs with the editor's titles and filters. Each kind of file dialog
/// starts at the last file reported through fileUsed(). The file dialogs show types and
/// icons from names only (FileIconProvider), so no folder can freeze them.
class QtDialogProvider final : public DialogProvider {
public:
    explicit QtDialogProvider(QWidget* parent = nullptr) : parent_(parent) {}

    /// The window the dialogs belong to.
    void setParent(QWidget* parent) { parent_ = parent; }

    void information(const QString& text) override;
    void error(const QString& text) override;
    void warning(const QString& text) override;
    bool question(const QString& text) override;
    SaveAnswer savePrompt(const QString& text) override;
    std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                     const QString& text) override;
    std::optional<QString> openFile(FileKind kind) override;
    std::optional<QString> saveFile(FileKind kind) override;
    void setExportNote(const QString& note) override { export_note_ = note; }
    std::optional<MapFont> chooseFont(const MapFont& current) override;
    std::optional<QRgb> chooseColour(const QString& title, QRgb current) override;
    SaveAnswer recoverPrompt(const QString& text) override;
    std::optional<MapMargins> resizeMap(int width, int height) override;
    std::optional<CliffRequest> markCliffs(const QStringList& sets,
                                           const CliffRequest& initial) override;
    std::optional<PrintChoice> printSetup(const MapScene& s, const PrintOptions& initial) override;
    bool choosePrinter(QPrinter& printer) override;
    void fileUsed(FileKind kind, const QString& path) override;

private:
    std::optional<QString> runFileDialog(FileKind kind, bool save);

    QWidget* parent_ = nullptr;
    QHash<int, QString> last_folder_; ///< by FileKind
    QHash<int, QString> last_name_;   ///< by FileKind; empty: offer the filter's pattern
    FileIconProvider icons_;
    QString export_note_; ///< added to the export dialog's title
};

} // namespace qor
