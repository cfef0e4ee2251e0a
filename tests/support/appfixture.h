// SPDX-License-Identifier: MIT
#pragma once

#include "app/applicationhooks.h"
#include "app/dialogprovider.h"
#include "app/editcontroller.h"
#include "app/filecontroller.h"
#include "app/mainwindow.h"
#include "app/mapview.h"
#include "app/printcommands.h"
#include "app/toolpanels.h"
#include "edit/mapdocument.h"
#include "edit/toolmanager.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Test doubles for the main window: a DialogProvider answered from queues, and hooks
// that record a restart instead of starting anything.
namespace qor::test {

/// One dialog the window showed, as the test sees it.
struct ShownDialog {
    QString kind; ///< "information", "error", "warning", "question", "save", "input", "open",
                  ///< "saveFile", "font", "colour" (text: the title), "recover", "resize",
                  ///< "print" (text: the mode's name), "printer", "cliffs" (text:
                  ///< "sets|difference|set")
    QString text; ///< the message, the question, or "caption|prompt|text" of an input box
};

/// Answers every dialog from the queues below, in order. A dialog with no queued answer
/// is recorded as unexpected and answered as cancelled (No for a question).
class FakeDialogs final : public DialogProvider {
public:
    std::deque<bool> questions;
    std::deque<SaveAnswer> save_answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<std::optional<QString>> open_files;
    std::deque<std::optional<QString>> save_files;
    std::deque<std::optional<MapFont>> fonts;
    std::deque<std::optional<QRgb>> colours;
    std::deque<SaveAnswer> recover_answers;
    std::deque<std::optional<MapMargins>> resize_answers;
    std::deque<std::optional<CliffRequest>> cliff_answers;
    /// Every note for an export dialog, in order.
    QStringList export_notes;
    /// Answers of the print dialog; each is asked with the options it started from.
    std::deque<std::function<std::optional<PrintChoice>(const PrintOptions&)>> print_setups;
    /// Answers of the printer dialog: each may set the printer up and says OK or Cancel.
    std::deque<std::function<bool(QPrinter&)>> printers;
    /// Every fileUsed() report, "kind|path" with the kind as a number.
    QStringList used_files;

    std::vector<ShownDialog> shown;
    std::vector<FileKind> file_kinds;
    int unexpected = 0;

    /// The dialogs of one kind, in order.
    QStringList texts(const QString& kind) const;
    /// Every dialog shown, one "kind: text" line each (empty when none was shown).
    QString log() const;
    /// How many dialogs were shown in all.
    int count() const { return int(shown.size()); }

    void information(const QString& text) override;
    void error(const QString& text) override;
    void warning(const QString& text) override;
    bool question(const QString& text) override;
    SaveAnswer savePrompt(const QString& text) override;
    std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                     const QString& text) override;
    std::optional<QString> openFile(FileKind kind) override;
    std::optional<QString> saveFile(FileKind kind) override;
    void setExportNote(const QString& note) override { export_notes.append(note); }
    std::optional<MapFont> chooseFont(const MapFont& current) override;
    std::optional<QRgb> chooseColour(const QString& title, QRgb current) override;
    SaveAnswer recoverPrompt(const QString& text) override;
    std::optional<MapMargins> resizeMap(int width, int height) override;
    std::optional<CliffRequest> markCliffs(const QStringList& sets,
                                           const CliffRequest& initial) override;
    std::optional<PrintChoice> printSetup(const MapScene& s, const PrintOptions& initial) override;
    bool choosePrinter(QPrinter& printer) override;
    void fileUsed(FileKind kind, const QString& path) override;
};

/// What the window asked the hooks to do.
struct LaunchLog {
    int launches = 0;
    QString program;
    QStringList arguments;
    QString working_folder;
    int quits = 0;
    bool launch_result = true;
};

/// Hooks that write into `log` (which must outlive the window).
ApplicationHooks recordingHooks(LaunchLog& log);

/// A window with fake dialogs and hooks, started on a tiny tileset made in a temporary
/// folder (or on `tileset_folder` when given). The user settings (recent files) live in
/// the temporary folder too, from the fixture's construction on.
struct AppFixture {
    QTemporaryDir dir;
    FakeDialogs dialogs;
    LaunchLog log;
    QString tileset; ///< the tiny tileset's folder, ending in "/"
    /// When set, the window remembers its settings there (see ApplicationHooks).
    std::function<std::unique_ptr<QSettings>()> settings;
    /// Whether start() adds the tiny tileset when the arguments name none.
    bool add_tileset = true;
    std::unique_ptr<MainWindow> form;
    /// Where the window keeps recovery copies; empty (the default): no autosave.
    QString recovery_folder;

    AppFixture();
    ~AppFixture();
    /// Makes the window and runs its start-up with `args`; without an argument that
    /// names or asks for a tileset the tiny tileset is used.
    MainWindow& start(QStringList args = {});
    /// The window's document, map view and tools.
    MapDocument& doc() { return form->document(); }
    MapView& view() { return form->mapView(); }
    ToolManager& tools() { return form->tools(); }
    /// The current tool, as `tool_mode` and `tool_index`.
    ToolChoice tool() { return tools().choice(); }
    /// Sets the road line as a road click would leave it.
    void setRoadLine(int step, int column, int row);
    /// Changes the document's look (and so redraws the map).
    void changeLook(const std::function<void(MapLook&)>& change);
    /// A path inside the temporary folder.
    QString path(const QString& name) const { return dir.filePath(name); }
};

/// Chooses the menu item named `item` of `form`, as a click on it does.
void trigger(MainWindow& form, const char* item);

} // namespace qor::test
