// SPDX-License-Identifier: MIT
#include "app/commandline.h"

#include "app/headlesscheck.h"
#include "app/headlessexport.h"
#include "app/headlesssight.h"
#include "app/headlesstrace.h"

#include <QFileInfo>

namespace qor {

namespace {

bool has_separator(const QString& s) {
    return s.contains(QLatin1Char('/')) || s.contains(QLatin1Char('\\'));
}

bool ends_with_separator(const QString& s) {
    return s.endsWith(QLatin1Char('/')) || s.endsWith(QLatin1Char('\\'));
}

/// "/t" + rest: a bare name is a folder in the current folder.
QString slash_t_folder(const QString& rest) {
    if (!has_separator(rest))
        return QStringLiteral("./") + rest + QStringLiteral("/");
    return rest;
}

/// "--tileset DIR" takes a folder with or without its trailing separator.
QString long_option_folder(const QString& dir) {
    return ends_with_separator(dir) ? dir : dir + QStringLiteral("/");
}

/// A map name ends in ".qor" in any letter case; such an argument is never an option,
/// so "/tmp/new.qor" is a map even before the file exists.
bool is_map_name(const QString& arg) {
    return arg.endsWith(QStringLiteral(".qor"), Qt::CaseInsensitive);
}

QString chosen_folder(const CommandLineContext& context) {
    const std::optional<QString> file =
        context.choose_tileset_file ? context.choose_tileset_file() : std::nullopt;
    return file ? folder_of_file(*file) : context.default_folder;
}

} // namespace

QString folder_of_file(const QString& file_path) {
    const QString folder = QFileInfo(file_path).absolutePath();
    return ends_with_separator(folder) ? folder : folder + QStringLiteral("/");
}

StartupArguments parse_command_line(const QStringList& args, const CommandLineContext& context) {
    StartupArguments result;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (is_map_name(arg)) {
            result.map_file = arg;
        } else if (context.exists && context.exists(arg)) {
            // Another existing file or folder is a path, never an option.
        } else if (arg.startsWith(QStringLiteral("/t"))) {
            result.tileset_folder = slash_t_folder(arg.mid(2));
        } else if (arg == QStringLiteral("--tileset") && i + 1 < args.size()) {
            result.tileset_folder = long_option_folder(args[++i]);
        } else if (arg.startsWith(QStringLiteral("--tileset="))) {
            result.tileset_folder = long_option_folder(arg.mid(10));
        } else if (arg.startsWith(QStringLiteral("/c")) ||
                   arg == QStringLiteral("--choose-tileset")) {
            result.tileset_folder = chosen_folder(context);
        }
    }
    return result;
}

namespace {

/// The option lines of `usage` but --help and --version.
QString option_lines(const QString& usage) {
    QString lines;
    for (const QString& line : usage.split(u'\n')) {
        if (!line.startsWith(QStringLiteral("  -")) ||
            line.startsWith(QStringLiteral("  --help")) ||
            line.startsWith(QStringLiteral("  --version")))
            continue;
        lines += line + u'\n';
    }
    return lines;
}

/// The editor's help: its own options, then every option of the export, the trace and
/// the line of sight, one line each.
QString editor_help() {
    QString help = QStringLiteral(
        "Usage: qor [options] [MAP.qor]\n"
        "       qor --export OUT.bmp [export options] MAP.qor\n"
        "       qor --list-texts MAP.qor\n"
        "       qor --trace IMAGE --align CCRR=X,Y ... --size WxH [trace options] OUT.qor\n"
        "       qor --los FROM TO [line of sight options] MAP.qor\n"
        "       qor --check [check options] MAP.qor...\n"
        "Skarnhold Map Editor: an editor for hexagonal terrain maps.\n\n"
        "Editor options:\n"
        "  MAP.qor                  open this map at start\n"
        "  --tileset DIR, /tDIR     use the tileset in DIR (default: the one shipped with qor)\n"
        "  --choose-tileset, /c     pick the tileset information file in a dialog\n"
        "  --list-texts MAP.qor     print the map's texts, one a line: hex, x, y, words\n"
        "  --help, -h               show this text\n"
        "  --version                show the version\n\n"
        "Export options (qor --export --help shows them alone):\n");
    // The export's, the trace's and the line of sight's own option lines, so that the
    // texts cannot drift apart; an option the export has named already is not repeated.
    help += option_lines(headless_export_usage());
    help += QStringLiteral("\nTrace options (qor --trace --help shows them alone):\n");
    help += option_lines(headless_trace_usage());
    help += QStringLiteral("\nLine of sight options (qor --los --help shows them alone):\n");
    for (const QString& line : option_lines(headless_sight_usage()).split(u'\n')) {
        const QString option = QStringLiteral("\n  ") + line.section(u' ', 2, 2) + u' ';
        if (!line.isEmpty() && !help.contains(option))
            help += line + u'\n';
    }
    help += QStringLiteral("\nCheck options (qor --check --help shows them alone):\n");
    for (const QString& line : option_lines(headless_check_usage()).split(u'\n')) {
        const QString option = QStringLiteral("\n  ") + line.section(u' ', 2, 2) + u' ';
        if (!line.isEmpty() && !help.contains(option))
            help += line + u'\n';
    }
    return help;
}

} // namespace

std::optional<QString> command_line_info(const QStringList& args) {
    bool exporting = false;
    bool tracing = false;
    bool sighting = false;
    const bool checking = is_headless_check(args);
    for (const QString& arg : args) {
        if (arg == QStringLiteral("--"))
            break;
        if (arg == QStringLiteral("--export") || arg.startsWith(QStringLiteral("--export=")))
            exporting = true;
        if (arg == QStringLiteral("--trace") || arg.startsWith(QStringLiteral("--trace=")))
            tracing = true;
        if (arg == QStringLiteral("--los"))
            sighting = true;
    }
    for (const QString& arg : args) {
        if (arg == QStringLiteral("--"))
            break;
        if (arg == QStringLiteral("--version"))
            return QStringLiteral("qor " QOR_VERSION " (built " QOR_BUILD_DATE ")\n");
        // "qor --export --help" asks for the export's own text, "qor --trace --help" for
        // the trace's, "qor --check --help" for the check's.
        if (arg == QStringLiteral("--help") || arg == QStringLiteral("-h"))
            return checking    ? headless_check_usage()
                   : tracing   ? headless_trace_usage()
                   : exporting ? headless_export_usage()
                   : sighting  ? headless_sight_usage()
                               : editor_help();
    }
    return std::nullopt;
}

} // namespace qor
