// SPDX-License-Identifier: MIT
#include "app/headlesscheck.h"

#include "app/headlessoutput.h"
#include "app/quietqt.h"
#include "app/tilesetlocation.h"
#include "model/answerparse.h"
#include "model/checkcatalogue.h"
#include "model/checksfile.h"
#include "model/checkterrain.h"
#include "model/mapchecker.h"
#include "model/mapfile.h"
#include "model/problemtext.h"
#include "tileset/loadgraphics.h"
#include "tileset/quotedname.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cstdio>
#include <optional>

namespace qor {

namespace {

/// A map has an error or cannot be read.
constexpr int kExitErrors = kExitFailed;

/// What the command line asks for.
struct CheckRequest {
    // Kept in command-line order, which is also the order of the output; a map named twice is
    // checked and reported twice.
    QStringList maps;
    QString tileset; ///< empty: the default tileset of an installed or built program
    bool json = false;
    // One setting for the whole run: each map is checked with the same water.
    CheckWater water;
    bool all_checks = false;
    bool help = false;
    bool version = false;
};

// The water limits and defaults are written out by hand here, while parse() takes its limits from
// kMinWaterLevel and kMaxWaterLevel, so a change there needs one here too. Keep the text within
// Latin-1, as headless_check_usage() decodes it that way.
const char kCheckUsage[] =
    "Usage: qor --check [options] MAP.qor...\n"
    "Checks maps for what is wrong with them and prints one line per problem:\n"
    "  FILE:CCRR: severity: message [check-id]\n"
    "\n"
    "  --check                  check the maps named (every argument that is no option)\n"
    "  --tileset DIR            the tileset folder (default: the one shipped with qor)\n"
    "  --format text|json       one line per problem (default), or one JSON array\n"
    "  --water-level N          the water level, -50 to 50 (default 0)\n"
    "  --underwater-roads       roads, rivers and hexsides show on hexes under water\n"
    "  --underwater-features    features show on hexes under water\n"
    "  --all-checks             run every check, also those a map's .checks file switches off\n"
    "  --help                   show this text\n"
    "  --version                show the version\n"
    "\n"
    "Exit status: 0 no map has an error, 1 a map has an error or cannot be read, 2 usage\n"
    "error.\n";

// Returns the message for the first bad argument, or nothing when all were taken. Arguments are
// handled from left to right and a repeated option overwrites its earlier value. After an error
// the request is only partly filled.
std::optional<QString> parse(const QStringList& arguments, CheckRequest& request) {
    bool options_done = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // A lone "-" counts as a map name. After "--" everything does, so "-- -a.qor" checks a
        // file named "-a.qor".
        if (options_done || !arg.startsWith(u'-') || arg == QStringLiteral("-")) {
            request.maps << arg;
            continue;
        }
        if (arg == QStringLiteral("--")) {
            options_done = true;
            continue;
        }
        OptionArgument option;
        // The function names the options that take a value. A new option with a value has to be
        // listed here as well as in the chain below.
        if (const auto error = read_option(
                arguments, i,
                [](const QString& n) {
                    return n == QStringLiteral("--tileset") || n == QStringLiteral("--format") ||
                           n == QStringLiteral("--water-level");
                },
                option))
            return error;
        const QString& name = option.name;
        const QString& value = option.value;

        if (name == QStringLiteral("--check")) {
            // The mode itself; the maps are the other arguments.
        } else if (name == QStringLiteral("--tileset")) {
            // An empty folder in the request stands for the default tileset, so letting it through
            // would quietly check the maps against another tileset than the one asked for.
            if (value.isEmpty())
                return QStringLiteral("--tileset needs a folder");
            request.tileset = value;
        } else if (name == QStringLiteral("--format")) {
            if (value != QStringLiteral("text") && value != QStringLiteral("json"))
                return QStringLiteral("--format takes text or json, not \"%1\"").arg(value);
            request.json = value == QStringLiteral("json");
        } else if (name == QStringLiteral("--water-level")) {
            // toInt() gives 0 for text that is no number, and 0 is a valid level, so the pattern
            // has to refuse such text: "abc" fails here, while "75" passes the pattern and is
            // refused by water_level_error().
            static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]{1,3}$"));
            const int level = value.toInt();
            if (!number.match(value).hasMatch() || water_level_error(level))
                return QStringLiteral(
                           "--water-level takes a whole number from %1 to %2, not \"%3\"")
                    .arg(kMinWaterLevel)
                    .arg(kMaxWaterLevel)
                    .arg(value);
            request.water.water_level = level;
        } else if (name == QStringLiteral("--underwater-roads")) {
            request.water.underwater_roads = true;
        } else if (name == QStringLiteral("--underwater-features")) {
            request.water.underwater_features = true;
        } else if (name == QStringLiteral("--all-checks")) {
            request.all_checks = true;
        } else if (name == QStringLiteral("--help") || name == QStringLiteral("-h")) {
            request.help = true;
        } else if (name == QStringLiteral("--version")) {
            request.version = true;
        } else {
            return QStringLiteral("unknown option %1").arg(name);
        }
    }
    // Tested before the map list, since asking for help or the version needs no map.
    if (request.help || request.version)
        return std::nullopt;
    if (request.maps.isEmpty())
        return QStringLiteral("no map file given");
    return std::nullopt;
}

/// What the check prints of one problem.
struct Printed {
    // The file and the problem are references, so a Printed must not outlive the loop step in
    // check_maps() that makes it; only the message is its own.
    const QString& file;
    const MapProblem& problem;
    QString message;
};

QString text_line(const Printed& p) {
    const QString place = place_text(p.problem.place);
    // All the values go in through one arg() call, which replaces them in a single pass: a "%1"
    // inside a file name or message stays as it is. A problem without a place also loses the colon
    // before it, giving "a.qor: error: ...".
    return QStringLiteral("%1%2: %3: %4 [%5]")
        .arg(p.file, place.isEmpty() ? QString() : u':' + place, severity_text(p.problem.severity),
             p.message, check_key(p.problem.check));
}

// Each key is present in every object, with null where it does not apply, so readers can rely on
// the same shape for all problems.
QJsonObject json_object(const Printed& p) {
    QJsonObject o;
    const ProblemPlace& at = p.problem.place;
    o.insert(QLatin1StringView("file"), p.file);
    // A problem of the map as a whole has no hex, so its hex, column and row are null; the side is
    // null for everything but an edge.
    const bool on_map = at.kind != ProblemPlace::Kind::Map;
    o.insert(QLatin1StringView("hex"), on_map ? QJsonValue(place_text(at)) : QJsonValue());
    o.insert(QLatin1StringView("column"), on_map ? QJsonValue(at.hex.col) : QJsonValue());
    o.insert(QLatin1StringView("row"), on_map ? QJsonValue(at.hex.row) : QJsonValue());
    o.insert(QLatin1StringView("side"),
             at.kind == ProblemPlace::Kind::Edge ? QJsonValue(at.side) : QJsonValue());
    o.insert(QLatin1StringView("severity"), severity_text(p.problem.severity));
    o.insert(QLatin1StringView("check"), check_key(p.problem.check));
    o.insert(QLatin1StringView("message"), p.message);
    return o;
}

/// The checks switched on for the map at `path`: all, or as its checks file says.
CheckSwitches switches_for(const QString& path, bool all_checks) {
    const QString side = checks_file_for(path);
    // Empty switches leave every check on. With --all-checks the checks file is not even read, so
    // a broken one gives no warning.
    if (all_checks || !QFileInfo::exists(side))
        return {};
    const ChecksReadResult read = read_checks_file(side);
    if (!read.switches) {
        // Goes to stderr, as do the other warnings, so that stdout holds nothing but the problems
        // and stays parseable as JSON.
        print_line(stderr, QStringLiteral("warning: %1 Every check runs.").arg(read.error));
        return {};
    }
    return *read.switches;
}

// The tileset is loaded once for all maps, and a failure there ends the run before any map is
// read, with nothing on stdout even for JSON. A map that cannot be read only marks the run as
// failed, and the remaining maps are still checked.
int check_maps(const CheckRequest& request) {
    const QString folder = headless_tileset_folder(request.tileset);
    Tileset tiles;
    if (const auto error = Loadgraphics(folder, tiles)) {
        print_error(QStringLiteral("cannot load the tileset %1: %2").arg(folder, *error));
        return kExitErrors;
    }
    // A terrain file's lines that were not taken change what the checks know of the sets.
    for (const QString& warning : tiles.terrain.warnings)
        print_line(stderr, QStringLiteral("warning: %1: %2").arg(quoted_name(folder), warning));
    const CheckTerrain terrain = CheckTerrain::of(tiles);
    bool errors = false;
    QJsonArray all;
    for (const QString& path : request.maps) {
        const MapReadResult read = read_map_file(path, MapSetCounts::of(tiles));
        if (!read.ok()) {
            print_error(read.error);
            // Such a map has no entry in the JSON array; only stderr and the exit status tell of
            // it.
            errors = true;
            continue;
        }
        // How the map read differs from its file, apart from the sets left out, which
        // are problems of their own.
        MapLoadWarnings other = read.warnings;
        // Cleared in the copy only: read.warnings keeps its counts for setReadProblems() below.
        // Left in, each set that was dropped would be reported twice, as a warning and as a
        // problem.
        other.dropped_grounds = other.dropped_features = other.dropped_zones = other.dropped_roads =
            0;
        other.unknown_hexside_sets = 0;
        for (const QString& line : other.lines())
            print_line(stderr, QStringLiteral("warning: %1: %2").arg(quoted_name(path), line));

        // A fresh checker for each map, so no problem carries over to the next. Both sources of
        // problems, the checks and the reading, are handed over before the list is asked for.
        MapChecker checker;
        checker.checkAll(CheckContext(read.file.map, tiles, terrain, request.water));
        checker.setReadProblems(read.warnings);
        // The range is evaluated once per map, so a warning about its checks file appears once,
        // not per problem.
        for (const MapProblem& p : checker.problems(switches_for(path, request.all_checks))) {
            // Lesser severities are printed but leave the exit status at 0.
            errors = errors || p.severity == Severity::Error;
            const Printed printed{path, p, problem_text(p, tiles, terrain)};
            if (request.json)
                all.append(json_object(printed));
            else
                print_line(stdout, text_line(printed));
        }
    }
    // JSON output waits until here because one array holds the problems of all maps; text lines
    // are printed as they are found. Without problems an empty array is still printed.
    if (request.json) {
        std::fputs(QJsonDocument(all).toJson(QJsonDocument::Indented).constData(), stdout);
        std::fflush(stdout);
    }
    return errors ? kExitErrors : kExitOk;
}

} // namespace

QString headless_check_usage() {
    return QString::fromLatin1(kCheckUsage);
}

bool is_headless_check(const QStringList& arguments) {
    return asks_for_mode(arguments, QStringLiteral("--check"));
}

int run_headless_check(const QStringList& arguments) {
    CheckRequest request;
    // Read first: what the arguments ask for is known only then.
    const std::optional<QString> error = parse(arguments, request);
    // A usage error, --help or --version ends the run here, before a tileset is loaded.
    if (const std::optional<int> done =
            answer_usage(error, request.help, request.version, kCheckUsage))
        return *done;
    return run_headless(QStringLiteral("the check"), [&] { return check_maps(request); });
}

} // namespace qor
