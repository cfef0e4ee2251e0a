// SPDX-License-Identifier: MIT
#include "app/headlesstrace.h"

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

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kMaxTraceSize = 255;

const char kUsage[] =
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
    int width = 0;
    int height = 0;
    QString tileset;
    double tolerance = kDefaultTraceTolerance;
    bool features = false;
    bool refine = true;
    QString output;
    bool help = false;
};

void print_line(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

void print_error(const QString& message) {
    print_line(stderr, QStringLiteral("qor: ") + message.simplified());
}

QtMessageHandler g_previous_handler = nullptr;

/// Qt's own notes are not errors of the trace; critical and fatal messages still show.
void quiet_message_handler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if ((type == QtCriticalMsg || type == QtFatalMsg) && g_previous_handler)
        g_previous_handler(type, context, message);
}

/// The hex of "CCRR" (four digits) or "CCCRRR" (six); five digits are read the one way
/// that names a hex of a width by height map.
std::optional<HexCoord> parse_hex(const QString& text, int width, int height) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{4,6}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    std::vector<HexCoord> readings;
    if (text.size() == 5) {
        readings = {{text.left(3).toInt(), text.mid(3).toInt()},
                    {text.left(2).toInt(), text.mid(2).toInt()}};
    } else {
        const qsizetype half = text.size() / 2;
        readings = {{text.left(half).toInt(), text.mid(half).toInt()}};
    }
    std::vector<HexCoord> valid;
    for (const HexCoord& h : readings)
        if (h.col >= 1 && h.col <= width && h.row >= 1 && h.row <= height)
            valid.push_back(h);
    if (valid.size() != 1)
        return std::nullopt;
    return valid.front();
}

std::optional<QString> parse(const QStringList& arguments, TraceRequest& r) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (!arg.startsWith(QStringLiteral("--"))) {
            if (!r.output.isEmpty())
                return QStringLiteral("more than one map file: %1 and %2").arg(r.output, arg);
            r.output = arg;
            continue;
        }
        const qsizetype equals = arg.indexOf(u'=');
        const QString name = equals < 0 ? arg : arg.left(equals);
        const bool takes_value =
            name == QStringLiteral("--trace") || name == QStringLiteral("--align") ||
            name == QStringLiteral("--size") || name == QStringLiteral("--tileset") ||
            name == QStringLiteral("--tolerance");
        QString value;
        if (takes_value) {
            if (equals >= 0)
                value = arg.mid(equals + 1);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            else
                return QStringLiteral("%1 needs a value").arg(name);
        } else if (equals >= 0) {
            return QStringLiteral("%1 takes no value").arg(name);
        }

        if (name == QStringLiteral("--trace")) {
            if (value.isEmpty())
                return QStringLiteral("--trace needs an image file");
            r.image = value;
        } else if (name == QStringLiteral("--align")) {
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
    if (r.help)
        return std::nullopt;
    if (r.image.isEmpty())
        return QStringLiteral("--trace needs an image file");
    if (r.width == 0)
        return QStringLiteral("--size WxH is needed");
    if (r.align.size() < 2)
        return QStringLiteral("at least two --align points are needed");
    if (r.output.isEmpty())
        return QStringLiteral("no map file to write given");
    if (!r.output.endsWith(QStringLiteral(".qor"), Qt::CaseInsensitive))
        return QStringLiteral("cannot write \"%1\": the trace writes a map, a .qor file")
            .arg(r.output);
    return std::nullopt;
}

QString tileset_folder(const QString& dir) {
    if (dir.isEmpty())
        return default_tileset_folder();
    return dir.endsWith(u'/') || dir.endsWith(u'\\') ? dir : dir + u'/';
}

int trace(const TraceRequest& r, const std::vector<UnderlayPoint>& points) {
    const QString folder = tileset_folder(r.tileset);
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
    const UnderlayAlignment a =
        align_underlay(image.image, points, QTransform(), r.width, r.height, r.refine);
    if (!a.ok()) {
        print_error(QStringLiteral("the points give no fit: %1").arg(a.error));
        return kExitFailed;
    }
    const GroundTrace traced = trace_grounds(image.image, a.image_to_map, r.width, r.height,
                                             trace_palette(tiles), r.tolerance);

    HexMap map(std::uint8_t(r.width), std::uint8_t(r.height), blank_hex(tiles));
    int features = 0;
    for (const TracedHex& t : traced.hexes) {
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
    return QString::fromLatin1(kUsage);
}

bool is_headless_trace(const QStringList& arguments) {
    for (const QString& arg : arguments)
        if (arg == QStringLiteral("--trace") || arg.startsWith(QStringLiteral("--trace=")))
            return true;
    return false;
}

int run_headless_trace(const QStringList& arguments) {
    TraceRequest request;
    if (const auto error = parse(arguments, request)) {
        print_error(*error + QStringLiteral(" (see --help)"));
        return kExitUsage;
    }
    if (request.help) {
        std::fputs(kUsage, stdout);
        std::fflush(stdout);
        return kExitOk;
    }
    // The points name hexes of the map; given as the pixel's column and row on the image,
    // they are read at the pixel's middle.
    std::vector<UnderlayPoint> points;
    for (const auto& [hex_text, pixel] : request.align) {
        const std::optional<HexCoord> hex = parse_hex(hex_text, request.width, request.height);
        if (!hex) {
            print_error(QStringLiteral("--align %1: no hex %1 on a map of %2 by %3 (see --help)")
                            .arg(hex_text)
                            .arg(request.width)
                            .arg(request.height));
            return kExitUsage;
        }
        points.push_back({pixel + QPointF(0.5, 0.5), *hex});
    }

    g_previous_handler = qInstallMessageHandler(quiet_message_handler);
    int result = kExitFailed;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        result = trace(request, points);
    } else if (QCoreApplication::instance()) {
        print_error(QStringLiteral("the trace needs a graphical application object"));
    } else {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static char program[] = "qor";
        static char* argv[] = {program, nullptr};
        int argc = 1;
        QGuiApplication app(argc, argv);
        result = trace(request, points);
    }
    qInstallMessageHandler(g_previous_handler);
    return result;
}

} // namespace qor
