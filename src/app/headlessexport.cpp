// SPDX-License-Identifier: MIT
#include "app/headlessexport.h"

#include "app/headlessoutput.h"
#include "app/hexargument.h"
#include "app/pdfexportoptions.h"
#include "app/quietqt.h"
#include "app/sightoptions.h"
#include "app/tilesetlocation.h"
#include "model/answerparse.h"
#include "model/hexgeometry.h"
#include "model/mapfile.h"
#include "model/maplook.h"
#include "tileset/loadgraphics.h"
#include "tileset/quotedname.h"
#include "tileset/scaledtileset.h"
#include "view/exportformat.h"
#include "view/mapexport.h"
#include "view/mapscene.h"
#include "view/printpage.h"
#include "view/viewshedshading.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>

#include <cstdio>
#include <optional>

namespace qor {

namespace {

/// What the command line asks for.
struct ExportRequest {
    // An empty string means no --export was read, so parse refuses an empty value and checks the
    // field again at the end. The file name's ending also chooses the format: export_map prints
    // pages when is_pdf_file_name accepts it and draws a picture otherwise.
    QString output;
    QString tileset; ///< empty: the default tileset of an installed or built program
    QString map;
    int water_level = 0;
    bool underwater_roads = false;
    bool underwater_features = false;
    bool hex_numbers = false;
    // The hex size in here is not set while the options are read. parse copies it from `pdf` at
    // the end, and only if --hex-size was given.
    ExportOptions picture; ///< --scale, and --hex-size for a picture
    bool grid = false;
    PdfRequest pdf;   ///< the page options, for a .pdf; --hex-size for both
    // Kept as text because a hex can be checked only against the map's width and height, which
    // export_map knows after reading the map.
    QString viewshed; ///< --viewshed: the observer's hex as given; empty for none
    SightRequest sight;
    bool help = false;
    bool version = false;
};

// Keep this text plain ASCII: answer_usage writes its bytes straight to standard output, while
// headless_export_usage decodes them as Latin-1.
const char kUsage[] =
    "Usage: qor --export OUT.bmp [options] MAP.qor\n"
    "Writes the whole map as a picture, or as printable pages in a PDF, without opening a\n"
    "window.\n"
    "\n"
    "  --export FILE            the file: a 24-bit bitmap, PNG for .png, printed pages for .pdf\n"
    "  --tileset DIR            the tileset folder (default: the one shipped with qor)\n"
    "  --water-level N          the water level, -50 to 50 (default 0)\n"
    "  --underwater-roads       draw roads and rivers on hexes under water\n"
    "  --underwater-features    draw features on hexes under water\n"
    "  --hex-numbers            write the hex numbers on the map\n"
    "  --grid                   draw the outline of every hex over the map\n"
    "  --scale N                picture: N times the size, 1 to 4 (default 1)\n"
    "  --hex-size LENGTH        across the flats: 16mm, 1.6cm, 1.25in (PDF default 1.25in)\n"
    "  --paper NAME             PDF: A4, A3, Letter or Legal (default A4)\n"
    "  --portrait               PDF: the paper upright (default: the way with fewer pages)\n"
    "  --landscape              PDF: the paper sideways (--fit: default the way it is larger)\n"
    "  --margin LENGTH          PDF: the empty border of every page (default 12mm)\n"
    "  --fit                    PDF: the whole map scaled to one page\n"
    "  --marks                  PDF: overlapping pages, marks, labels and an assembly page\n"
    "  --overlap LENGTH         PDF with --marks: the strip neighbours share (default 6mm)\n"
    "  --key                    PDF: the terrain key (default with --marks, on its first page)\n"
    "  --no-key                 PDF: no terrain key\n"
    "  --viewshed HEX           picture: shade the hexes HEX (0304, or 3,4) cannot see\n"
    "  --cannot-see             with --viewshed: hatch the hexes that cannot see HEX\n"
    "  --eye-height H           with --viewshed: the eye above HEX, in levels (default 0.5)\n"
    "  --target-height H        with --viewshed: a target above its hex (default 0.5)\n"
    "  --strict                 with --viewshed: along a hexside, either side blocks\n"
    "  --help                   show this text\n"
    "  --version                show the version\n"
    "\n"
    "Exit status: 0 written, 1 the tileset, the map or the write failed, 2 usage error.\n";

/// The water level of "N": a whole number from -50 to 50, nothing else.
std::optional<int> parse_water_level(const QString& text) {
    // At most three digits, so toInt cannot overflow. "-7" and "+5" pass, "5.0" and "0050" do not,
    // and "60" passes here but is refused by the range check below.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]{1,3}$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    const int level = text.toInt();
    if (water_level_error(level))
        return std::nullopt;
    return level;
}

/// Parses the arguments; returns a usage error message when they are not understood.
std::optional<QString> parse(const QStringList& arguments, ExportRequest& request) {
    // Set by a bare "--". From then on each argument is a map name even if it starts with a dash,
    // so "-- -x.qor" reads the map "-x.qor".
    bool options_done = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // A lone "-" counts as a map name, not as an option. Only one name is accepted, and the
        // second one ends the parse with an error.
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
        OptionArgument option;
        // read_option moves `i` onto a value given as a separate argument, and the loop's own step
        // then passes it: "--scale 2 a.qor" goes from index 0 to 1, then on to 2. The value is
        // taken whatever it begins with, which is what lets "--water-level -3" work.
        if (const auto error = read_option(
                arguments, i,
                [](const QString& n) {
                    // An option that takes a value must be named here as well as in the chain
                    // below. Without it read_option refuses "--name=value" and leaves the value
                    // empty for "--name value".
                    return n == QStringLiteral("--export") || n == QStringLiteral("--tileset") ||
                           n == QStringLiteral("--water-level") || n == QStringLiteral("--scale") ||
                           n == QStringLiteral("--viewshed") || sight_option_takes_value(n) ||
                           pdf_option_takes_value(n);
                },
                option))
            return error;
        const QString& name = option.name;
        const QString& value = option.value;

        if (name == QStringLiteral("--export")) {
            // "--export=" gets through read_option with an empty value, so emptiness has to be
            // caught here.
            if (value.isEmpty())
                return QStringLiteral("--export needs a file name");
            request.output = value;
        } else if (name == QStringLiteral("--tileset")) {
            // An empty folder would otherwise be taken for the default tileset, since that is what
            // an empty `tileset` means later.
            if (value.isEmpty())
                return QStringLiteral("--tileset needs a folder");
            request.tileset = value;
        } else if (name == QStringLiteral("--water-level")) {
            const std::optional<int> level = parse_water_level(value);
            if (!level)
                return QStringLiteral(
                           "--water-level takes a whole number from %1 to %2, not \"%3\"")
                    .arg(kMinWaterLevel)
                    .arg(kMaxWaterLevel)
                    .arg(value);
            request.water_level = *level;
        } else if (name == QStringLiteral("--scale")) {
            // A single digit is allowed, so "05", "+2" and "2.5" are refused and toInt below
            // cannot fail.
            static const QRegularExpression digit(QStringLiteral("^[1-4]$"));
            if (!digit.match(value).hasMatch())
                return QStringLiteral("--scale takes a whole number from 1 to 4, not \"%1\"")
                    .arg(value);
            request.picture.scale = value.toInt();
        } else if (name == QStringLiteral("--underwater-roads")) {
            request.underwater_roads = true;
        } else if (name == QStringLiteral("--underwater-features")) {
            request.underwater_features = true;
        } else if (name == QStringLiteral("--hex-numbers")) {
            request.hex_numbers = true;
        } else if (name == QStringLiteral("--grid")) {
            request.grid = true;
        } else if (name == QStringLiteral("--viewshed")) {
            if (value.isEmpty())
                return QStringLiteral("--viewshed needs a hex");
            request.viewshed = value;
        } else if (is_sight_option(name)) {
            if (const auto error = parse_sight_option(name, value, request.sight))
                return error;
        } else if (is_pdf_option(name)) {
            if (const auto error = parse_pdf_option(name, value, request.pdf))
                return error;
        } else if (name == QStringLiteral("--help") || name == QStringLiteral("-h")) {
            // Help does not stop the loop: a later argument that is not understood still makes the
            // whole command line a usage error.
            request.help = true;
        } else if (name == QStringLiteral("--version")) {
            request.version = true;
        } else {
            return QStringLiteral("unknown option %1").arg(name);
        }
    }
    // Help and version need neither a map nor a writable file name, so they leave before the
    // checks that demand them.
    if (request.help || request.version)
        return std::nullopt;
    // Checks that involve several options wait until the loop is done, because options may come in
    // any order. The name can still be missing here although is_headless_export said yes: in
    // "--tileset --export a.qor" the word "--export" is taken as the folder.
    if (request.output.isEmpty())
        return QStringLiteral("--export needs a file name");
    if (!is_export_file_name(request.output))
        return QStringLiteral("cannot write \"%1\": the export writes %2 files")
            .arg(request.output, export_suffixes_text());
    if (request.map.isEmpty())
        return QStringLiteral("no map file given");
    // Only the value is compared, so "--scale 1" is accepted with a PDF.
    if (is_pdf_file_name(request.output) && request.picture.scale != 1)
        return QStringLiteral("--scale applies to a picture only; a PDF prints at its hex size");
    // `given` holds the names of the sight options that were used. The emptiness test must come
    // first, since front() needs an element.
    if (request.viewshed.isEmpty() && !request.sight.given.isEmpty())
        return QStringLiteral("%1 goes with --viewshed").arg(request.sight.given.front());
    if (!request.viewshed.isEmpty() && is_pdf_file_name(request.output))
        return QStringLiteral("--viewshed applies to a picture only, not a PDF");
    // --hex-size is read with the PDF options but serves pictures too. It is copied only when
    // given, so that the PDF default of 1.25in does not resize a picture nobody asked to resize.
    if (request.pdf.given.contains(QStringLiteral("--hex-size")))
        request.picture.hex_size_mm = request.pdf.print.hex_size_mm;
    // The last check decides the result of the whole parse: nothing means the request can be
    // carried out.
    return check_pdf_options(request.pdf, request.output);
}

/// One "warning:" line on standard error for each way the map read differs from its
/// file; the export goes on.
void print_warnings(const QString& map, const MapLoadWarnings& warnings) {
    for (const QString& line : warnings.lines())
        print_line(stderr, QStringLiteral("warning: %1: %2").arg(quoted_name(map), line));
}

/// Writes the pages of the print; a layout that cannot be made is a usage error, since
/// other options would make it.
int print_to_pdf(const MapScene& s, const PrintOptions& print, const QString& output) {
    // The layout is only a trial, because write_print_pdf is handed the options and not the
    // layout. Making it first is what tells the two failures apart: pages that cannot be laid out
    // give exit status 2, a failed write gives 1.
    PageLayout layout;
    if (const auto error =
            make_page_layout(export_size(s.map_width(), s.map_height()), print, layout)) {
        print_error(*error + QStringLiteral(" (see --help)"));
        return kExitUsage;
    }
    if (const auto error = write_print_pdf(s, print, output)) {
        print_error(*error);
        return kExitFailed;
    }
    return kExitOk;
}

/// Loads the tileset and the map, then writes the picture.
int export_map(const ExportRequest& request) {
    const QString folder = headless_tileset_folder(request.tileset);
    Tileset tiles;
    if (const auto error = Loadgraphics(folder, tiles)) {
        print_error(QStringLiteral("cannot load the tileset %1: %2").arg(folder, *error));
        return kExitFailed;
    }
    // The tileset has to be loaded before the map, because reading the map takes the set counts
    // from it.
    MapReadResult read = read_map_file(request.map, MapSetCounts::of(tiles));
    if (!read.ok()) {
        print_error(read.error);
        return kExitFailed;
    }
    print_warnings(request.map, read.warnings);
    // The scene starts from a default look, and the options then override single fields. `read`
    // and `tiles` are locals of this function, so they last as long as the scene that is built
    // from them.
    MapScene s{read.file.map, tiles, MapLook{}};
    s.look.water_level = request.water_level;
    s.look.underwater_roads = request.underwater_roads;
    s.look.underwater_features = request.underwater_features;
    s.look.hex_numbering = request.hex_numbers;
    if (is_pdf_file_name(request.output)) {
        // A copy, as the request is const. Numbers and grid reach the print through these options,
        // and completeBaseName drops only the last suffix: "maps/hill.v2.qor" is named "hill.v2".
        PrintOptions print = request.pdf.print;
        print.hex_numbers = request.hex_numbers;
        print.hex_grid = request.grid;
        print.map_name = QFileInfo(request.map).completeBaseName();
        return print_to_pdf(s, print, request.output);
    }
    // Set only after the PDF branch has returned, because a print gets its grid from
    // `print.hex_grid` instead.
    s.look.hex_grid = request.grid;
    ExportOptions picture = request.picture;
    // Declared outside the block below because the overlay holds a reference to it and is called
    // during export_map_with. Moving it inside would leave that reference dangling.
    Viewshed shed;
    if (!request.viewshed.isEmpty()) {
        HexCoord observer;
        if (const auto error = parse_hex_text(request.viewshed, s.map_width(), s.map_height(),
                                              QStringLiteral("--viewshed"), observer)) {
            // A hex that does not fit the map is a usage error, exit status 2, even though it
            // shows up only after the tileset and map were read.
            print_error(*error + QStringLiteral(" (see --help)"));
            return kExitUsage;
        }
        shed = compute_viewshed(SightTerrain(s.map, tiles), observer, request.sight.options,
                                request.sight.cannot_see);
        // Shades one band of the picture in map coordinates. QPainter applies the later translate
        // first, so with scale 2 and an area whose top left is (0, 100), the map point (10, 130)
        // moves to (10, 30) and lands on pixel (20, 60) of the band.
        picture.overlay = [&shed](QImage& band, const QRect& area, int scale) {
            QPainter painter(&band);
            painter.scale(scale, scale);
            painter.translate(-QPointF(area.topLeft()));
            paint_viewshed(painter, shed, QRectF(area));
        };
    }
    if (const auto error = export_map_with(s, request.output, picture)) {
        print_error(*error);
        return kExitFailed;
    }
    // Printed only once the picture is written, and it leaves the exit status at 0. The PDF branch
    // returned earlier and does not come by here.
    if (const QString warning = hires_warning(tiles); !warning.isEmpty())
        print_line(stderr, QStringLiteral("warning: ") + warning);
    return kExitOk;
}

} // namespace

QString headless_export_usage() {
    return QString::fromLatin1(kUsage);
}

bool is_headless_export(const QStringList& arguments) {
    return asks_for_mode(arguments, QStringLiteral("--export"));
}

int run_headless_export(const QStringList& arguments) {
    ExportRequest request;
    // Read first: what the arguments ask for is known only then.
    const std::optional<QString> error = parse(arguments, request);
    // A parse error wins over --help and --version. These answers are given before run_headless,
    // so they need no application object.
    if (const std::optional<int> done = answer_usage(error, request.help, request.version, kUsage))
        return *done;
    // Capturing `request` by reference is fine because run_headless calls the work before it
    // returns.
    return run_headless(QStringLiteral("the export"), [&] { return export_map(request); });
}

} // namespace qor
