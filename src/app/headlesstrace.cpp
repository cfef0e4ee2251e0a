// SPDX-License-Identifier: MIT
#include "app/headlesstrace.h"

#include "app/headlessoutput.h"
#include "app/hexargument.h"
#include "app/quietqt.h"
#include "app/tilesetlocation.h"
#include "model/hexcell.h"
#include "model/hexmap.h"
#include "model/mapfile.h"
#include "model/newmap.h"
#include "model/underlayfile.h"
#include "model/underlayimage.h"
#include "tileset/loadgraphics.h"
#include "view/groundtrace.h"
#include "view/underlayalign.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace qor {

namespace {

// Turns a command line into a new map whose grounds are read from an image, in stages that each
// end the run when they fail. The arguments are first gathered into a TraceRequest; the hex
// numbers of its align points are resolved afterwards, because they need the map's size, which may
// stand later on the line. The trace then loads the tileset, reads the image, fits it to the map
// and picks a ground for each hex, all before anything is written. The map goes to disk first, its
// underlay file second and the report last, so a printed report means that both writes succeeded.
constexpr int kMaxTraceSize = 255;

const char kTraceUsage[] =
    "Usage: qor --trace IMAGE --align CCRR=X,Y --align CCRR=X,Y ... --size WxH OUT.qor\n"
    "Makes a new map with its grounds read from a scanned board, without opening a window.\n"
    "\n"
    "  --trace IMAGE            the scan: PNG, JPEG, BMP, TIFF or another picture Qt reads\n"
    "  --align CCRR=X,Y         hex CCRR has its centre at image pixel X,Y; two or more\n"
    "  --size WxH               the new map: W columns by H rows, 1 to 255 each\n"
    "  --tileset DIR            the tileset folder (default: the one shipped with qor)\n"
    "  --tolerance N            leave hexes alone further than N from any ground (25)\n"
    "  --features               place the woods, buildings and rubble seen on hexes\n"
    "  --no-refine              fit the points only, not the hex edges seen on the image\n"
    "  --help                   show this text\n"
    "\n"
    "Writes OUT.qor and, beside it, OUT.qor.underlay: the editor shows the scan under the\n"
    "map. Prints the fit's error and how many hexes were left alone.\n"
    "Exit status: 0 written, 1 the image, the fit, the tileset or the write failed, 2 usage\n"
    "error.\n";

/// What the command line asks for.
struct TraceRequest {
    QString image;
    std::vector<std::pair<QString, QPointF>> align; ///< "CCRR" and the image pixel
    // Zero means that no --size was read: parse() accepts only 1 to 255 for either side.
    int width = 0;
    int height = 0;
    QString tileset;
    double tolerance = kDefaultTraceTolerance;
    bool features = false;
    bool refine = true;
    QString output;
    bool help = false;
};

// Fills r and returns an error message, or nothing when the request is complete or help was asked
// for, so the caller must look at r.help before using the rest. Options may come in any order. A
// repeated option replaces the earlier value, except --align, which adds a point each time. After
// an error r is only partly filled.
std::optional<QString> parse(const QStringList& arguments, TraceRequest& r) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (!arg.startsWith(QStringLiteral("--"))) {
            if (!r.output.isEmpty())
                return QStringLiteral("more than one map file: %1 and %2").arg(r.output, arg);
            r.output = arg;
            continue;
        }
        OptionArgument option;
        // The predicate names the options that take a value. A new option with a value has to be
        // listed here as well as in the chain below.
        if (const auto error = read_option(
                arguments, i,
                [](const QString& n) {
                    return n == QStringLiteral("--trace") || n == QStringLiteral("--align") ||
                           n == QStringLiteral("--size") || n == QStringLiteral("--tileset") ||
                           n == QStringLiteral("--tolerance");
                },
                option))
            return error;
        const QString& name = option.name;
        const QString& value = option.value;

        if (name == QStringLiteral("--trace")) {
            if (value.isEmpty())
                return QStringLiteral("--trace needs an image file");
            r.image = value;
        } else if (name == QStringLiteral("--align")) {
            // The hex is digits only and the pixels carry no sign: "0304=120.5,85" gives "0304"
            // and (120.5, 85), while "3,4=120,85" and negative pixels are refused. The hex is kept
            // as text, since the map's size may not be known yet.
            static const QRegularExpression point(
                QStringLiteral("^([0-9]+)=([0-9]+(?:\\.[0-9]+)?),([0-9]+(?:\\.[0-9]+)?)$"));
            const QRegularExpressionMatch m = point.match(value);
            if (!m.hasMatch())
                return QStringLiteral("--align takes CCRR=X,Y (hex 0304 at image pixel 120,85), "
                                      "not \"%1\"")
                    .arg(value);
            r.align.push_back(
                {m.captured(1), QPointF(m.captured(2).toDouble(), m.captured(3).toDouble())});
        } else if (name == QStringLiteral("--size")) {
            // Three digits at most, so toInt() cannot overflow. "0x20" and "256x10" match but fail
            // the range test below; "1000x10" does not match, leaves both sides at 0 and ends in
            // the same message.
            static const QRegularExpression size(QStringLiteral("^([0-9]{1,3})[xX]([0-9]{1,3})$"));
            const QRegularExpressionMatch m = size.match(value);
            const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
            const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
            if (w < 1 || h < 1 || w > kMaxTraceSize || h > kMaxTraceSize)
                return QStringLiteral("--size takes WxH, each from 1 to %1, not \"%2\"")
                    .arg(kMaxTraceSize)
                    .arg(value);
            r.width = w;
            r.height = h;
        } else if (name == QStringLiteral("--tileset")) {
            if (value.isEmpty())
                return QStringLiteral("--tileset needs a folder");
            r.tileset = value;
        } else if (name == QStringLiteral("--tolerance")) {
            bool ok = false;
            const double t = value.toDouble(&ok);
            if (!ok || !(t >= 1 && t <= 100))
                return QStringLiteral("--tolerance takes a number from 1 to 100, not \"%1\"")
                    .arg(value);
            r.tolerance = t;
        } else if (name == QStringLiteral("--features")) {
            r.features = true;
        } else if (name == QStringLiteral("--no-refine")) {
            r.refine = false;
        } else if (name == QStringLiteral("--help")) {
            r.help = true;
        } else {
            return QStringLiteral("unknown option %1").arg(name);
        }
    }
    // Help skips the checks for missing arguments, so it can be asked for without a size, points
    // or an output file.
    if (r.help)
        return std::nullopt;
    if (r.image.isEmpty())
        return QStringLiteral("--trace needs an image file");
    // Testing the width is enough: both sides are set together, and neither can be set to zero.
    if (r.width == 0)
        return QStringLiteral("--size WxH is needed");
    // Two pairs give four numbers, just enough for a shift, a turn and one scale; a single pair
    // would leave the turn and the scale open.
    if (r.align.size() < 2)
        return QStringLiteral("at least two --align points are needed");
    if (r.output.isEmpty())
        return QStringLiteral("no map file to write given");
    // The suffix test also stops a picture named in the wrong place: "board.png" as the output is
    // refused before anything could be written over it.
    if (!r.output.endsWith(QStringLiteral(".qor"), Qt::CaseInsensitive))
        return QStringLiteral("cannot write \"%1\": the trace writes a map, a .qor file")
            .arg(r.output);
    return std::nullopt;
}

// Expects a request that passed parse() and points already resolved to hexes of the map. The first
// step that fails decides the exit status.
int trace(const TraceRequest& r, const std::vector<UnderlayPoint>& points) {
    const QString folder = headless_tileset_folder(r.tileset);
    Tileset tiles;
    if (const auto error = Loadgraphics(folder, tiles)) {
        print_error(QStringLiteral("cannot load the tileset %1: %2").arg(folder, *error));
        return kExitFailed;
    }
    const UnderlayImage image = read_underlay_image(r.image);
    if (!image.ok()) {
        print_error(image.error);
        return kExitFailed;
    }
    // The resulting image_to_map serves both the sampling below and the saved underlay, so the
    // image is stored in the same place from which its grounds were read.
    const UnderlayAlignment a =
        align_underlay(image.image, points, QTransform(), r.width, r.height, r.refine);
    if (!a.ok()) {
        print_error(QStringLiteral("the points give no fit: %1").arg(a.error));
        return kExitFailed;
    }
    const GroundTrace traced = trace_grounds(image.image, a.image_to_map, r.width, r.height,
                                             trace_palette(tiles), r.tolerance);

    // The casts lose nothing, as parse() holds both sides to 1 to 255. Every hex starts as the
    // tileset's blank hex, which is what the hexes passed over below keep.
    HexMap map(std::uint8_t(r.width), std::uint8_t(r.height), blank_hex(tiles));
    int features = 0;
    for (const TracedHex& t : traced.hexes) {
        // A negative ground marks a hex that is left alone. It stays blank, and a feature seen on
        // it is dropped as well.
        if (t.ground < 0)
            continue;
        map.at(t.hex).ground = std::uint8_t(t.ground);
        if (r.features && t.feature >= 0) {
            map.at(t.hex).feature = std::uint8_t(t.feature);
            ++features;
        }
    }
    if (const auto error = write_map_file(r.output, map, folder)) {
        print_error(*error);
        return kExitFailed;
    }
    Underlay underlay;
    // Made absolute so that the stored path does not depend on the folder the command was run in.
    underlay.image_path = QFileInfo(r.image).absoluteFilePath();
    underlay.transform = a.image_to_map;
    underlay.points = points;
    const QString side = underlay_file_for(r.output);
    if (const auto error = write_underlay_file(side, underlay)) {
        print_error(*error);
        return kExitFailed;
    }

    QString fit = QStringLiteral("fit: %1 from %2 points, off by %3 map pixels (RMS) at the points")
                      .arg(a.kind == AffineFit::Kind::Affine ? QStringLiteral("affine")
                                                             : QStringLiteral("similarity"))
                      .arg(points.size())
                      .arg(a.rms, 0, 'f', 2);
    if (a.refined)
        fit += QStringLiteral("; refined by the hex edges, hexes moved up to %1 map pixels")
                   .arg(a.moved, 0, 'f', 2);
    print_line(stdout, fit);
    const int hexes = int(traced.hexes.size());
    // The filled count is the total less the hexes left alone: 255 hexes with 12 left alone read
    // as "243 of 255 hexes filled, 12 left alone".
    QString grounds =
        QStringLiteral("grounds: %1 of %2 hexes filled, %3 left alone (%4 off the image, %5 "
                       "with no ground near enough)")
            .arg(hexes - traced.left_alone())
            .arg(hexes)
            .arg(traced.left_alone())
            .arg(traced.off_image)
            .arg(traced.too_far);
    print_line(stdout, grounds);
    if (r.features)
        print_line(stdout, QStringLiteral("features: %1 placed").arg(features));
    return kExitOk;
}

} // namespace

QString headless_trace_usage() {
    return QString::fromLatin1(kTraceUsage);
}

bool is_headless_trace(const QStringList& arguments) {
    return asks_for_mode(arguments, QStringLiteral("--trace"));
}

int run_headless_trace(const QStringList& arguments) {
    TraceRequest request;
    // Read first: what the arguments ask for is known only then.
    const std::optional<QString> error = parse(arguments, request);
    // A value here is the exit code of a help text or usage error already answered. Only without
    // one is the request complete enough to use.
    if (const std::optional<int> done = answer_usage(error, request.help, false, kTraceUsage))
        return *done;
    // The points name hexes of the map; given as the pixel's column and row on the image,
    // they are read at the pixel's middle.
    std::vector<UnderlayPoint> points;
    for (const auto& [hex_text, pixel] : request.align) {
        HexCoord hex;
        if (const auto error = parse_hex_text(hex_text, request.width, request.height,
                                              QStringLiteral("--align"), hex)) {
            print_error(*error + QStringLiteral(" (see --help)"));
            return kExitUsage;
        }
        // Pixel 120,85 becomes 120.5,85.5. The half is added to fractional input too, so 120.5
        // becomes 121.
        points.push_back({pixel + QPointF(0.5, 0.5), hex});
    }

    return run_headless(QStringLiteral("the trace"), [&] { return trace(request, points); });
}

} // namespace qor
