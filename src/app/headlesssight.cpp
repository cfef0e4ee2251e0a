// SPDX-License-Identifier: MIT
#include "app/headlesssight.h"

#include "app/headlessoutput.h"
#include "app/hexargument.h"
#include "app/quietqt.h"
#include "app/sightoptions.h"
#include "app/tilesetlocation.h"
#include "model/mapfile.h"
#include "model/sighttext.h"
#include "tileset/loadgraphics.h"
#include "tileset/quotedname.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

namespace qor {

namespace {

// Answers on standard output whether one hex of a map can be seen from another. parse fills a
// Request, answer_usage deals with errors and help, and answer then runs inside run_headless. It
// loads the tileset, reads the map, checks both hexes against the map's size and prints the result
// of line_of_sight as text. "clear" and "blocked" both end with exit status 0, so a caller has to
// read the line to tell them apart.
const char kSightUsage[] =
    "Usage: qor --los FROM TO [options] MAP.qor\n"
    "Says whether the hex TO can be seen from the hex FROM, without opening a window:\n"
    "\"clear\", or \"blocked at CCRR (what blocks it)\".\n"
    "\n"
    "  --los FROM TO            the observer's hex and the target's: 0304, or 3,4\n"
    "  --eye-height H           the observer's eye above its hex, 0 to 100 levels (default 0.5)\n"
    "  --target-height H        the target above its hex, 0 to 100 levels (default 0.5)\n"
    "  --strict                 along a hexside or through a corner, either side blocks\n"
    "  --tileset DIR            the tileset folder (default: the one shipped with qor)\n"
    "  --help                   show this text\n"
    "\n"
    "Exit status: 0 answered, 1 the tileset or the map could not be read, 2 usage error.\n";

struct Request {
    // Both hexes stay as typed until the map has been read, since its size is needed to check
    // them.
    QString from;
    QString to;
    QString map;
    QString tileset;
    SightRequest sight;
    bool help = false;
};

std::optional<QString> parse(const QStringList& arguments, Request& request) {
    bool options_done = false;
    bool los_seen = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (options_done || !arg.startsWith(u'-') || arg == QStringLiteral("-")) {
            if (!request.map.isEmpty())
                return QStringLiteral("more than one map file: %1 and %2").arg(request.map, arg);
            request.map = arg;
            continue;
        }
        if (arg == QStringLiteral("--")) {
            options_done = true;
            continue;
        }
        // Handled ahead of read_option, which can take only one value. The whole argument must
        // match, so "--los=0304" goes on to read_option and is refused there as taking no value.
        if (arg == QStringLiteral("--los")) {
            if (los_seen)
                return QStringLiteral("--los is given twice");
            // The size test comes first and guards the two lookups after it: at index 0, three
            // arguments are just enough. Only a double dash is refused here, so text such as
            // "-1,2" is left to parse_hex_text.
            if (i + 2 >= arguments.size() || arguments[i + 1].startsWith(QStringLiteral("--")) ||
                arguments[i + 2].startsWith(QStringLiteral("--")))
                return QStringLiteral("--los needs two hexes, the observer's and the target's");
            los_seen = true;
            // The two steps leave `i` on the target's hex, and the loop then moves past it.
            request.from = arguments[++i];
            request.to = arguments[++i];
            continue;
        }
        OptionArgument option;
        if (const auto error = read_option(
                arguments, i,
                [](const QString& n) {
                    return n == QStringLiteral("--tileset") || sight_option_takes_value(n);
                },
                option))
            return error;
        const QString& name = option.name;
        const QString& value = option.value;
        if (name == QStringLiteral("--tileset")) {
            if (value.isEmpty())
                return QStringLiteral("--tileset needs a folder");
            request.tileset = value;
        } else if (is_sight_option(name) && name != QStringLiteral("--cannot-see")) {
            if (const auto error = parse_sight_option(name, value, request.sight))
                return error;
        } else if (name == QStringLiteral("--help") || name == QStringLiteral("-h")) {
            request.help = true;
        } else {
            // --cannot-see ends up here too, being excluded from the branch for sight options, and
            // so does --version, which this mode does not offer.
            return QStringLiteral("unknown option %1").arg(name);
        }
    }
    if (request.help)
        return std::nullopt;
    if (request.map.isEmpty())
        return QStringLiteral("no map file given");
    return std::nullopt;
}

int answer(const Request& request) {
    const QString folder = headless_tileset_folder(request.tileset);
    Tileset tiles;
    if (const auto error = Loadgraphics(folder, tiles)) {
        print_error(QStringLiteral("cannot load the tileset %1: %2").arg(folder, *error));
        return kExitFailed;
    }
    // Warnings go to standard error, so standard output carries nothing but the answer.
    for (const QString& warning : tiles.terrain.warnings)
        print_line(stderr, QStringLiteral("warning: %1: %2").arg(quoted_name(folder), warning));
    const MapReadResult read = read_map_file(request.map, MapSetCounts::of(tiles));
    if (!read.ok()) {
        print_error(read.error);
        return kExitFailed;
    }
    for (const QString& line : read.warnings.lines())
        print_line(stderr, QStringLiteral("warning: %1: %2").arg(quoted_name(request.map), line));
    const HexMap& map = read.file.map;
    HexCoord from;
    HexCoord to;
    // The observer's hex is checked before the target's and the first error returns, so with two
    // bad hexes only the observer's is reported. Each pair holds a pointer so that the parsed hex
    // lands in `from` or `to`.
    for (const auto& [text, hex] : {std::pair{request.from, &from}, std::pair{request.to, &to}})
        if (const auto error = parse_hex_text(text, map.map_width(), map.map_height(),
                                              QStringLiteral("--los"), *hex)) {
            print_error(*error + QStringLiteral(" (see --help)"));
            return kExitUsage;
        }
    const SightTerrain terrain(map, tiles);
    const SightResult result = line_of_sight(terrain, from, to, request.sight.options);
    print_line(stdout, sight_text(result, map, tiles));
    return kExitOk;
}

} // namespace

bool is_headless_sight(const QStringList& arguments) {
    // Only a bare "--los" selects this mode, because its two hexes follow as separate arguments.
    return asks_for_mode(arguments, QStringLiteral("--los"), /*with_value=*/false);
}

QString headless_sight_usage() {
    return QString::fromLatin1(kSightUsage);
}

int run_headless_sight(const QStringList& arguments) {
    Request request;
    // Read first: what the arguments ask for is known only then.
    const std::optional<QString> error = parse(arguments, request);
    // The fixed false stands for the version flag, which Request does not have.
    if (const std::optional<int> done = answer_usage(error, request.help, false, kSightUsage))
        return *done;
    return run_headless(QStringLiteral("the line of sight"), [&] { return answer(request); });
}

} // namespace qor
