// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <optional>

namespace qor {

// What the modes that run without a window (--export, --los, --trace, --list-texts, and
// the map checks) share: their exit statuses and how they write.

/// Done (also with warnings).
inline constexpr int kExitOk = 0;
/// The tileset, the map, an image or a write failed.
inline constexpr int kExitFailed = 1;
/// The command line was not understood.
inline constexpr int kExitUsage = 2;

/// Writes `text` and a line end to `stream` in the local encoding, at once.
void print_line(std::FILE* stream, const QString& text);

/// One line "qor: MESSAGE" on standard error, whatever line breaks the message holds.
void print_error(const QString& message);

/// One option of a command line: its name and, for an option that takes one, its value.
struct OptionArgument {
    QString name;
    QString value;
};

/// Reads the option `arguments[i]`: "--name", "--name=value", or "--name value" for a name
/// that `takes_value` says takes one (then `i` moves past the value). Returns "--name
/// needs a value" or "--name takes no value" when the arguments do not fit, else nothing.
std::optional<QString> read_option(const QStringList& arguments, qsizetype& i,
                                   const std::function<bool(const QString&)>& takes_value,
                                   OptionArgument& option);

/// How every mode starts once its arguments are read: a `parse_error` is a usage error
/// (exit 2) with a hint at --help; --help prints `usage` and --version the version (exit
/// 0). Nothing when the mode has its work to do.
std::optional<int> answer_usage(const std::optional<QString>& parse_error, bool help, bool version,
                                const char* usage);

/// Whether the arguments before a "--" hold `flag` itself, or `flag=...` where
/// `with_value` is set: the mode the command line asks for.
bool asks_for_mode(const QStringList& arguments, const QString& flag, bool with_value = true);

/// Runs `work` in a graphical application (reading a tileset reads pictures) with Qt's
/// own notes kept off standard error: in the running one, or in one made for it, off
/// screen unless a platform was chosen. Another kind of application already running is
/// an error naming `mode` ("the export"). Returns what `work` returns.
int run_headless(const QString& mode, const std::function<int()>& work);

/// The tileset folder `dir` as a path prefix ending in a separator; for an empty one the
/// default tileset of the installed or built program.
QString headless_tileset_folder(const QString& dir);

} // namespace qor
