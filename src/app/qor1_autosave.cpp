// SPDX-License-Identifier: MIT
// The autosave of unsaved maps and, at start-up, the offer to recover a copy left by an
// editor that ended without saving.
#include "app/qor1.h"

#include "app/autosave.h"
#include "model/mapfile.h"

#include <QFileInfo>
#include <QLocale>
#include <QUndoStack>

namespace qor {

namespace {

/// "A recovery copy of castle.qor from <time> was found. ..." for the question box.
QString recovery_question(const RecoveryCopy& copy) {
    const QString map = copy.original.isEmpty()
                            ? QStringLiteral("a new map that was never saved")
                            : QStringLiteral("the map \"%1\"").arg(copy.original);
    const QString time = QLocale().toString(copy.time, QLocale::LongFormat);
    return QStringLiteral("The editor ended without saving %1.\n\n"
                          "A recovery copy from %2 was found. Open it?\n\n"
                          "Yes opens the copy, No deletes it, Cancel keeps it for later.")
        .arg(map, time);
}

} // namespace

void TForm1::startAutosave() {
    if (hooks_.recovery_folder.isEmpty())
        return;
    autosave_ = std::make_unique<Autosave>(hooks_.recovery_folder, [this] {
        return AutosaveSnapshot{s_.hexmap, s_.tileset_folder, map_path_};
    });
    offerRecovery();
}

void TForm1::offerRecovery() {
    // The newest copy first; after a No the next one is offered.
    for (const RecoveryCopy& copy : autosave_->orphans()) {
        switch (dialogs_.recoverPrompt(recovery_question(copy))) {
        case SaveAnswer::Yes:
            openRecoveredMap(copy);
            return;
        case SaveAnswer::No:
            autosave_->remove(copy);
            break;
        case SaveAnswer::Cancel:
            return;
        }
    }
}

bool TForm1::openRecoveredMap(const RecoveryCopy& copy) {
    MapReadResult result = read_map_file(copy.map_path, MapSetCounts::of(s_.tiles));
    if (!result.ok()) {
        dialogs_.error(result.error);
        return false;
    }
    // This editor's autosave keeps the copy from now on, until the map is saved.
    if (!autosave_->adopt(copy))
        return false;
    s_.hexmap = std::move(result.file.map);
    s_.tileset_folder = result.file.tileset_folder;
    map_path_ = copy.original;
    s_.map_file_name = copy.original;
    setCaption(copy.original.isEmpty() ? QString() : QFileInfo(copy.original).fileName());
    // A fresh history in which no state is saved: the recovered map differs from its
    // file until it is saved, whatever is undone.
    startHistory();
    undo_stack_->resetClean();
    savedStateChanged();
    s_.h_position = 0;
    s_.v_position = 0;
    syncScrollBars();
    Refresh_map();
    return true;
}

void TForm1::mapChanged() {
    if (!autosave_)
        return;
    // An edit that brings the map back to its saved state needs no copy.
    if (s_.map_saved)
        autosave_->discard();
    else
        autosave_->changed();
}

void TForm1::mapSettled() {
    if (autosave_)
        autosave_->discard();
}

} // namespace qor
