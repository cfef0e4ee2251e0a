// SPDX-License-Identifier: MIT
// Map files, new maps, the save prompt, closing and the restart with another tileset.
#include "app/qor1.h"

#include "app/commandline.h"
#include "app/mapreadguard.h"
#include "app/mapsave.h"
#include "model/answerparse.h"
#include "model/mapfile.h"
#include "model/newmap.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUndoStack>

namespace qor {

bool TForm1::Load_Map(const QString& path) {
    MapReadResult result = read_map_without_blocking(path, MapSetCounts::of(s_.tiles));
    if (!result.ok()) {
        // A rejected or broken file changes nothing: map, file name, caption, saved flag.
        if (result.status == MapReadResult::Status::NotAMap)
            dialogs_.information(result.error);
        else
            dialogs_.error(result.error);
        return false;
    }
    s_.hexmap = std::move(result.file.map);
    s_.tileset_folder = result.file.tileset_folder;
    setCaption(QFileInfo(path).fileName());
    // The next Save asks for a file name.
    s_.map_file_name.clear();
    startHistory();
    map_path_ = QFileInfo(path).absoluteFilePath();
    dialogs_.fileUsed(FileKind::Map, map_path_);
    mapSettled();
    s_.h_position = 0;
    s_.v_position = 0;
    syncScrollBars();
    Refresh_map();
    // A map read with changes is shown first, then the warning says what changed. It
    // differs from its file, so no undo or redo brings it to a saved state.
    note_map_load(s_, dialogs_, path, result.warnings);
    if (!s_.map_saved) {
        undo_stack_->resetClean();
        savedStateChanged();
    }
    rememberFile(path);
    return true;
}

bool TForm1::last_chance_save() {
    switch (dialogs_.savePrompt()) {
    case SaveAnswer::Yes:
        return Save1Click();
    case SaveAnswer::No:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

bool TForm1::Save1Click() {
    if (s_.map_file_name.isEmpty())
        return SaveAs1Click();
    if (!save_map_to(s_, dialogs_, s_.map_file_name, ReplaceConfirmed::No))
        return false;
    markSaved();
    map_path_ = QFileInfo(s_.map_file_name).absoluteFilePath();
    mapSettled();
    rememberFile(s_.map_file_name);
    return true;
}

bool TForm1::SaveAs1Click() {
    const std::optional<QString> path = dialogs_.saveFile(FileKind::Map);
    if (!path)
        return false;
    if (!save_map_to(s_, dialogs_, *path, ReplaceConfirmed::Yes))
        return false;
    s_.map_file_name = *path;
    setCaption(QFileInfo(*path).fileName());
    markSaved();
    map_path_ = QFileInfo(*path).absoluteFilePath();
    dialogs_.fileUsed(FileKind::Map, map_path_);
    mapSettled();
    rememberFile(*path);
    return true;
}

void TForm1::Open1Click() {
    if (!s_.map_saved && !last_chance_save())
        return;
    if (const std::optional<QString> path = dialogs_.openFile(FileKind::Map))
        Load_Map(*path);
}

bool TForm1::makeNewMap(int columns, int rows) {
    if (!s_.map_saved && !last_chance_save())
        return false;
    New_Map(s_, std::uint8_t(columns), std::uint8_t(rows));
    startHistory();
    setCaption({});
    // A new map has no file: Save proposes no earlier map's name.
    map_path_.clear();
    dialogs_.fileUsed(FileKind::Map, {});
    mapSettled();
    syncScrollBars();
    Refresh_map();
    return true;
}

void TForm1::A4SizedMap1Click() {
    makeNewMap(kA4MapWidth, kA4MapHeight);
}

void TForm1::VeskStandardMap1Click() {
    makeNewMap(kStandardMapWidth, kStandardMapHeight);
}

void TForm1::CustomSize1Click() {
    // Ask until the width is valid; Cancel abandons the command.
    int width = 0;
    QString width_text;
    for (;;) {
        const auto answer =
            dialogs_.inputText(QStringLiteral("Width of Map"),
                               QStringLiteral("Enter Desired Width"), QStringLiteral("10"));
        if (!answer)
            return;
        width = parse_leading_int(*answer);
        const auto message = custom_width_error(width);
        if (!message) {
            width_text = *answer;
            break;
        }
        dialogs_.information(*message);
    }
    // The height box starts with the width answer, and after a refusal with the
    // refused answer.
    int height = 0;
    QString start_text = width_text;
    for (;;) {
        const auto answer = dialogs_.inputText(QStringLiteral("Height of Map"),
                                               QStringLiteral("Enter Desired Height"), start_text);
        if (!answer)
            return;
        height = parse_leading_int(*answer);
        const auto message = custom_height_error(height);
        if (!message)
            break;
        dialogs_.information(*message);
        start_text = *answer;
    }
    makeNewMap(width, height);
}

void TForm1::Tileset1Click() {
    if (!dialogs_.question(QStringLiteral(
            "Loading a tileset will cause QOR to restart. Do you want to continue?")))
        return;
    if (!s_.map_saved && !last_chance_save())
        return;
    const std::optional<QString> file = dialogs_.openFile(FileKind::Tileset);
    if (!file)
        return;
    const QString program = QCoreApplication::applicationFilePath();
    QStringList arguments{QStringLiteral("/t") + folder_of_file(*file)};
    // The new copy opens the map again when it is on disk as shown.
    if (s_.map_saved && !map_path_.isEmpty())
        arguments << map_path_;
    if (!hooks_.launch ||
        !hooks_.launch(program, arguments, QCoreApplication::applicationDirPath())) {
        dialogs_.error(QStringLiteral("Cannot start %1").arg(program));
        return;
    }
    // The map was offered for saving above; this copy ends without asking again, and
    // its recovery copy goes with it (saved, or discarded at the prompt).
    closing_without_prompt_ = true;
    mapSettled();
    if (hooks_.quit)
        hooks_.quit();
}

void TForm1::Exit1Click() {
    close();
}

} // namespace qor
