// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qor {

/// What the editor's command line asks for.
struct StartupArguments {
    QString tileset_folder; ///< empty: the default folder beside the executable
    QString map_file;       ///< empty: start without a map
};

/// What the command line needs from the outside world, so that the rules can be tested
/// without files or dialogs.
struct CommandLineContext {
    /// The folder used when none is named, and when the tileset dialog is cancelled.
    QString default_folder;
    /// True when the argument names an existing file or folder.
    std::function<bool(const QString&)> exists;
    /// Lets the user pick a tileset information file; the picked file's path, or nothing.
    std::function<std::optional<QString>()> choose_tileset_file;
};

/// Reads the editor's arguments (without the program name), first to last, each by the
/// first rule that fits:
///  - an argument ending in ".qor" in any letter case is the map to load, never an
///    option, whether or not the file exists ("/tmp/new.qor" is a map);
///  - another existing file or folder is a path, never an option, and is ignored;
///  - "/t" + folder, "--tileset DIR", "--tileset=DIR": the tileset folder; a "/t" name
///    without any separator is relative to the current folder ("./name/");
///  - "/c", "--choose-tileset": the folder of a file picked in the tileset dialog, or
///    the default folder when the dialog is cancelled;
///  - anything else is ignored.
/// Later folders and maps replace earlier ones.
StartupArguments parse_command_line(const QStringList& args, const CommandLineContext& context);

/// The folder of a tileset information file, ending in a separator.
QString folder_of_file(const QString& file_path);

/// Text for "--help" or "--version" when the arguments ask for it; nothing otherwise.
/// With "--export" among the arguments, "--help" gives the export's own text.
std::optional<QString> command_line_info(const QStringList& args);

} // namespace qor
