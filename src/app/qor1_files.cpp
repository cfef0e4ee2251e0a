// SPDX-License-Identifier: MIT
// Map files, new maps, the save prompt, closing and the restart with another tileset.
#include "app/qor1.h"

#include "app/commandline.h"
#include "model/answerparse.h"
#include "model/mapfile.h"
#include "model/newmap.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qor {

bool TForm1::Load_Map(const QString& path) {
    MapReadResult result = read_map_file(path, MapSetCounts::of(s_.tiles));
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
    s_.map_saved = true;
    s_.h_position = 0;
    s_.v_position = 0;
    syncScrollBars();
    Refresh_map();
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
    if (const auto error = write_map_file(s_.map_file_name, s_.hexmap, s_.tileset_folder)) {
        dialogs_.error(*error);
        return false;
    }
    s_.map_saved = true;
    rememberFile(s_.map_file_name);
    return true;
}

bool TForm1::SaveAs1Click() {
    const std::optional<QString> path = dialogs_.saveFile(FileKind::Map);
    if (!path)
        return false;
    if (const auto error = write_map_file(*path, s_.hexmap, s_.tileset_folder)) {
        dialogs_.error(*error);
        return false;
    }
    s_.map_file_name = *path;
    setCaption(QFileInfo(*path).fileName());
    s_.map_saved = true;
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
    setCaption({});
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
    const QStringList arguments{QStringLiteral("/t") + folder_of_file(*file)};
    if (!hooks_.launch ||
        !hooks_.launch(program, arguments, QCoreApplication::applicationDirPath())) {
        dialogs_.error(QStringLiteral("Cannot start %1").arg(program));
        return;
    }
    // The map was offered for saving above; this copy ends without asking again.
    closing_without_prompt_ = true;
    if (hooks_.quit)
        hooks_.quit();
}

void TForm1::Exit1Click() {
    close();
}

} // namespace qor
