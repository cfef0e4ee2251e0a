// SPDX-License-Identifier: MIT
#include "model/underlayfile.h"

#include "model/atomicfile.h"
#include "tileset/quotedname.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

// Keeps an underlay as a JSON file beside its map. Reading goes from read_underlay_file(), which
// limits the size and loads the bytes, through parse_underlay() to UnderlayParser, which checks
// the fields one by one and stops at the first fault; the fault travels back as a sentence in the
// result's error. Writing goes from write_underlay_file() through serialize_underlay(). Both take
// the folder of the underlay file as the base for the image's path, and both must agree on the
// field names and on the order of the six transform numbers.
const QString kFormat = QStringLiteral("qor-underlay");
constexpr int kVersion = 1;
/// No coordinate or coefficient of a sensible underlay comes near this.
constexpr double kMaxMagnitude = 1e7;
/// The largest column and row a hex can have.
constexpr int kMaxHexIndex = 255;

bool sensible(double v) {
    return std::isfinite(v) && std::abs(v) <= kMaxMagnitude;
}

/// Reads the fields of one file; the first fault found, as "what is wrong".
class UnderlayParser {
public:
    // The parser keeps a reference to the object, which must outlive it; parse_underlay() holds it
    // in a local variable for the whole call.
    explicit UnderlayParser(const QJsonObject& root) : root_(root) {}

    // Returns nothing on success. Fields go into `u` as they pass, so after a fault it is partly
    // filled and the caller must drop it.
    std::optional<QString> read(const QString& folder, Underlay& u) {
        if (root_.value(QStringLiteral("format")).toString() != kFormat)
            return QStringLiteral("it is not an underlay file (no \"format\": \"%1\")")
                .arg(kFormat);
        const QJsonValue version = root_.value(QStringLiteral("version"));
        // The type is tested as well, so the string "1" is refused, and comparing as a double
        // refuses 1.5 instead of cutting it to 1.
        if (!version.isDouble() || version.toDouble() != kVersion)
            return QStringLiteral("\"version\" must be %1; this file is of another version of "
                                  "the editor")
                .arg(kVersion);

        const QJsonValue image = root_.value(QStringLiteral("image"));
        if (!image.isString() || image.toString().isEmpty())
            return QStringLiteral("\"image\" must name the image file");
        // A name is a file's, relative to the folder unless it starts at the root: one
        // that starts with ":" names a file too, never one of the program's resources.
        const QString name = image.toString();
        // Qt counts a path starting with ":" as absolute because its resources live there, hence
        // the second test. With the folder "/maps", the name "../scans/board.png" becomes
        // "/scans/board.png".
        const bool absolute = QDir::isAbsolutePath(name) && !name.startsWith(u':');
        u.image_path = QDir::cleanPath(absolute ? name : folder + u'/' + name);

        const QJsonValue transform = root_.value(QStringLiteral("transform"));
        const QJsonArray t = transform.toArray();
        double v[6] = {};
        bool numbers = transform.isArray() && t.size() == 6;
        // The loop ends at the first entry that is no number or is out of range, and `numbers`
        // then stays false for the refusal below.
        for (int i = 0; numbers && i < 6; ++i) {
            numbers = t[i].isDouble() && sensible(t[i].toDouble());
            v[i] = t[i].toDouble();
        }
        if (!numbers)
            return QStringLiteral("\"transform\" must be a list of six numbers");
        // map x = a x + b y + c, map y = d x + e y + f.
        u.transform = QTransform(v[0], v[3], v[1], v[4], v[2], v[5]);
        // The determinant is the signed factor by which areas grow: 4 for an image doubled in
        // size, 0 for one pressed onto a line, negative for a mirrored one. A positive value also
        // means that the transform can be inverted.
        const double det = v[0] * v[4] - v[1] * v[3];
        if (!(det > 0))
            return QStringLiteral("\"transform\" mirrors or flattens the image");

        if (const QJsonValue opacity = root_.value(QStringLiteral("opacity"));
            !opacity.isUndefined()) {
            // Comparing as a double refuses 75.5, so the int() below loses nothing. A missing
            // opacity keeps the default in Underlay, but a JSON null is present and is refused.
            const double o = opacity.toDouble(-1);
            if (!opacity.isDouble() ||
                std::find(kUnderlayOpacities.begin(), kUnderlayOpacities.end(), o) ==
                    kUnderlayOpacities.end())
                return QStringLiteral("\"opacity\" must be 100, 75, 50 or 25");
            u.map_opacity = int(o);
        }
        if (const QJsonValue shown = root_.value(QStringLiteral("shown")); !shown.isUndefined()) {
            if (!shown.isBool())
                return QStringLiteral("\"shown\" must be true or false");
            u.shown = shown.toBool();
        }
        return readPoints(u);
    }

private:
    std::optional<QString> readPoints(Underlay& u) {
        const QJsonValue points = root_.value(QStringLiteral("points"));
        // The points are optional: the transform stands by itself and is not fitted again from
        // them here.
        if (points.isUndefined())
            return std::nullopt;
        if (!points.isArray())
            return QStringLiteral("\"points\" must be a list");
        const QJsonArray list = points.toArray();
        if (list.size() > kMaxUnderlayPoints)
            return QStringLiteral("\"points\" holds more than %1 points").arg(kMaxUnderlayPoints);
        for (qsizetype i = 0; i < list.size(); ++i) {
            // An entry that is no object gives an empty one here, whose values are all undefined;
            // the test below then refuses it.
            const QJsonObject p = list[i].toObject();
            const QJsonValue col = p.value(QStringLiteral("column"));
            const QJsonValue row = p.value(QStringLiteral("row"));
            const QJsonValue x = p.value(QStringLiteral("x"));
            const QJsonValue y = p.value(QStringLiteral("y"));
            const auto index = [](const QJsonValue& value) {
                // The range is tested before toInt() is used, and the comparison with floor()
                // refuses a fraction such as 3.5.
                const double d = value.toDouble(-1);
                return value.isDouble() && d >= 1 && d <= kMaxHexIndex && d == std::floor(d);
            };
            if (!list[i].isObject() || !index(col) || !index(row) || !x.isDouble() ||
                !y.isDouble() || !sensible(x.toDouble()) || !sensible(y.toDouble()))
                return QStringLiteral("point %1 of \"points\" needs a \"column\" and a \"row\" "
                                      "from 1 to %2 and numbers \"x\" and \"y\"")
                    .arg(i + 1)
                    .arg(kMaxHexIndex);
            u.points.push_back(
                {QPointF(x.toDouble(), y.toDouble()), HexCoord{col.toInt(), row.toInt()}});
        }
        return std::nullopt;
    }

    const QJsonObject& root_;
};

} // namespace

// The ending is added, not exchanged, so two maps that differ only in their own ending get
// separate underlay files.
QString underlay_file_for(const QString& map_path) {
    return map_path + QStringLiteral(".underlay");
}

UnderlayReadResult parse_underlay(QByteArrayView data, const QString& folder,
                                  const QString& file_name) {
    UnderlayReadResult result;
    const auto refuse = [&](const QString& why) {
        // The name and the reason go in with one arg() call, so a "%2" in a file name is not taken
        // for the place of the reason.
        result.error = QStringLiteral("The underlay file %1 cannot be used: %2.")
                           .arg(quoted_name(file_name), why);
        return result;
    };
    QJsonParseError parse_error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(data.data(), data.size()), &parse_error);
    if (parse_error.error != QJsonParseError::NoError)
        return refuse(QStringLiteral("it is not JSON (%1 at character %2)")
                          .arg(parse_error.errorString())
                          .arg(parse_error.offset));
    // A JSON array is a valid document too, so parsing without an error does not yet promise an
    // object.
    if (!document.isObject())
        return refuse(QStringLiteral("it holds no JSON object"));
    const QJsonObject root = document.object();
    // The fields are read into a separate underlay that reaches the result only when all have
    // passed; a refusal carries the error alone.
    Underlay u;
    if (const auto why = UnderlayParser(root).read(folder, u))
        return refuse(*why);
    result.underlay = std::move(u);
    return result;
}

QByteArray serialize_underlay(const Underlay& u, const QString& folder) {
    // The image moves with the map: its path is kept relative to the map's folder.
    const QString image =
        folder.isEmpty() ? u.image_path : QDir(folder).relativeFilePath(u.image_path);
    const QTransform& t = u.transform;
    QJsonArray points;
    for (const UnderlayPoint& p : u.points)
        points.append(QJsonObject{{QStringLiteral("column"), p.hex.col},
                                  {QStringLiteral("row"), p.hex.row},
                                  {QStringLiteral("x"), p.image.x()},
                                  {QStringLiteral("y"), p.image.y()}});
    // The transform is written in the order UnderlayParser reads it: the three numbers for map x,
    // then the three for map y. A change to a field here needs the same change there, and a new
    // kVersion makes the parser refuse older files.
    const QJsonObject root{
        {QStringLiteral("format"), kFormat},
        {QStringLiteral("version"), kVersion},
        {QStringLiteral("image"), image},
        {QStringLiteral("transform"),
         QJsonArray{t.m11(), t.m21(), t.dx(), t.m12(), t.m22(), t.dy()}},
        {QStringLiteral("opacity"), u.map_opacity},
        {QStringLiteral("shown"), u.shown},
        {QStringLiteral("points"), points},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

UnderlayReadResult read_underlay_file(const QString& path) {
    UnderlayReadResult result;
    const QFileInfo info(path);
    const QString name = quoted_name(path);
    if (info.isDir()) {
        result.error =
            QStringLiteral("Cannot open the underlay file %1: it is a folder.").arg(name);
        return result;
    }
    // This refuses a large file before it is opened. A missing file has size 0, passes, and is
    // reported by open() with the system's reason.
    if (info.size() > kMaxUnderlayFileBytes) {
        result.error =
            QStringLiteral("Cannot open the underlay file %1: it is too large.").arg(name);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error =
            QStringLiteral("Cannot open the underlay file %1: %2").arg(name, file.errorString());
        return result;
    }
    // Asking for one byte over the limit shows whether the file is longer than its reported size,
    // for instance because it grew since the test above, without loading all of it.
    const QByteArray bytes = file.read(kMaxUnderlayFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxUnderlayFileBytes) {
        result.error =
            QStringLiteral("Cannot read the underlay file %1: %2").arg(name, file.errorString());
        return result;
    }
    // The folder comes from the underlay file's own path, so a map and its image can be moved
    // together.
    return parse_underlay(bytes, info.absolutePath(), path);
}

std::optional<QString> write_underlay_file(const QString& path, const Underlay& underlay) {
    AtomicFile file(path);
    const QByteArray text = serialize_underlay(underlay, QFileInfo(path).absolutePath());
    // The steps run in order and stop at the first failure, so commit() is reached only after
    // open() and write() have succeeded.
    if (!file.open() || !file.write(text) || !file.commit())
        return QStringLiteral("Cannot save %1: %2").arg(quoted_name(path), file.errorString());
    return std::nullopt;
}

} // namespace qor
