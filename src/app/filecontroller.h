// SPDX-License-Identifier: MIT
#pragma once

#include "app/applicationhooks.h"
#include "app/dialogprovider.h"
#include "model/maploadwarnings.h"

#include <QObject>
#include <QString>

#include <memory>

class QMenu;

namespace qor {

class Autosave;
class MapDocument;
struct RecoveryCopy;

/// What is about to replace or close the map, for the save prompt.
enum class SaveBefore {
    Closing,       ///< the window closes (File > Exit too)
    NewMap,        ///< File > New
    Opening,       ///< File > Open, a recent file
    TilesetChange, ///< Map > Tileset...: the editor restarts
};

/// The save prompt's question for a map with the file `path` (empty: a new map):
/// "Save changes to sample.qor before closing?".
QString save_prompt_text(const QString& path, SaveBefore before);

/// The file commands of the window: new maps, open, save and save as with the save
/// prompt, the recent files, the autosave with the recovery at start-up, and the
/// restart with another tileset. They change the document and ask the user through the
/// DialogProvider only. A command that asks to save changes first is abandoned by
/// Cancel, and by a save that did not complete.
///
/// Save writes to the map's own file: the file it was opened from or last saved as
/// (atomically, as every save); a new map asks for its name at its first save, and Save
/// As always asks.
class FileController final : public QObject {
    Q_OBJECT
public:
    FileController(MapDocument& document, DialogProvider& dialogs, const ApplicationHooks& hooks,
                   QObject* parent = nullptr);
    ~FileController() override;

    // New maps. Each asks to save unsaved changes first; false when abandoned.
    bool newMap(int columns, int rows);
    void newA4Map();
    void newStandardMap();
    /// Asks for the width and height until both are valid; Cancel abandons.
    void newCustomMap();

    /// Opens the map at `path` without asking to save; false (nothing changed) when it is
    /// refused or cannot be read. A map read with changes opens unsaved, with a warning.
    /// Save writes to `path` from now on.
    bool open(const QString& path);
    /// File > Open...: the save prompt, then the open dialog.
    void openDialog();
    /// Opens a listed map after the save prompt; a file that is gone is taken off the
    /// list with a message.
    void openRecent(const QString& path);

    /// File > Save: to the map's file, or as Save As when it has none. True when written.
    bool save();
    /// File > Save As...: asks for a file, then writes it. True when written.
    bool saveAs();
    /// While the map has unsaved changes, asks whether to save them before what
    /// `before` names: true to go on (saved or discarded), false when cancelled or the
    /// save did not complete.
    bool offerSave(SaveBefore before);

    /// Map > Tileset...: after asking, and after the save prompt, starts a copy of the
    /// editor on the chosen tileset (with this map, when it is on disk as shown) and ends
    /// this one.
    void changeTileset();
    /// The editor is ending because of a tileset change: the window closes unasked.
    bool closingWithoutPrompt() const { return closing_without_prompt_; }

    /// Starts the autosave of unsaved maps and offers the recovery copies of editors that
    /// ended without saving.
    void startAutosave();
    /// The map needs no recovery copy any more: saved, replaced or closed.
    void settle();

    /// Adds File > Recent Files to `file`.
    void createRecentFilesMenu(QMenu* file);
    void clearRecentFiles();

signals:
    /// A map was read from its file; `warnings` say how it differs from the file.
    void mapRead(const MapLoadWarnings& warnings);

private:
    void offerRecovery();
    bool openRecovered(const RecoveryCopy& copy);
    /// Writes the map to `path`; `asked` says whether the user has agreed to replace a
    /// file there already (a save dialog asks).
    bool writeTo(const QString& path, bool asked);
    /// After a map was read from `path` with `warnings`: shows them, and leaves the map
    /// unsaved with its file remembered, so that a save over it asks first.
    void noteLoad(const QString& path, const MapLoadWarnings& warnings);
    /// Every edit: while the map has unsaved changes a recovery copy follows shortly.
    void edited();
    void rememberFile(const QString& path);
    void updateRecentFilesMenu();

    MapDocument& document_;
    DialogProvider& dialogs_;
    const ApplicationHooks& hooks_;
    std::unique_ptr<Autosave> autosave_;
    QMenu* recent_menu_ = nullptr;
    bool closing_without_prompt_ = false;
};

} // namespace qor
