// SPDX-License-Identifier: MIT
#include "model/checksfile.h"

#include "model/atomicfile.h"
#include "tileset/quotedname.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace qor {

namespace {

// Reads and writes the small JSON file beside a map that lists its switched-off checks. Reading
// goes from read_checks_file(), which limits what is loaded, to parse_checks(), which accepts the
// text whole or rejects it with a message. Writing turns the switches into text with
// serialize_checks() and saves it through AtomicFile. Checks that the file doesn't list are on, so
// a file with an empty list means the same as no switches set.
constexpr char kFormat[] = "qor-checks";
constexpr int kVersion = 1;

// Leaves `switches` empty, which is how callers tell a failure from a file that switches nothing
// off. Quotes the name itself, so it must be given the plain one.
ChecksReadResult failed(const QString& file_name, const QString& what) {
    ChecksReadResult r;
    r.error = QStringLiteral("The checks file %1 %2.").arg(quoted_name(file_name), what);
    return r;
}

} // namespace

QString checks_file_for(const QString& map_path) {
    return map_path + QStringLiteral(".checks");
}

ChecksReadResult parse_checks(QByteArrayView data, const QString& file_name) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        return failed(file_name, QStringLiteral("is not JSON (%1 at byte %2)")
                                     .arg(error.errorString())
                                     .arg(error.offset));
    // A top-level array is valid JSON too and passes the parse above.
    if (!doc.isObject())
        return failed(file_name, QStringLiteral("holds no JSON object"));
    const QJsonObject o = doc.object();
    // toString() gives an empty string for a missing or non-text value, so those fail here as
    // well.
    if (o.value(QLatin1StringView("format")).toString() != QLatin1StringView(kFormat))
        return failed(
            file_name,
            QStringLiteral("is not of the format \"%1\"").arg(QLatin1StringView(kFormat)));
    const QJsonValue version = o.value(QLatin1StringView("version"));
    // Compared as a double, so 1.5 is refused rather than cut down to 1; the text "1" is refused
    // by its type.
    if (!version.isDouble() || version.toDouble() != kVersion)
        return failed(file_name, QStringLiteral("is of a version this program does not read"));
    const QJsonValue off = o.value(QLatin1StringView("off"));
    CheckSwitches switches;
    // Without "off" every check stays on; an "off" of null is present and fails the list test
    // below.
    if (off.isUndefined())
        return {switches, {}};
    if (!off.isArray())
        return failed(file_name, QStringLiteral("has an \"off\" that is not a list"));
    for (const QJsonValue& item : off.toArray()) {
        if (!item.isString())
            return failed(file_name, QStringLiteral("names a check by something other than text"));
        const std::optional<CheckId> id = check_by_key(item.toString());
        if (!id)
            return failed(file_name,
                          QStringLiteral("names no check \"%1\"").arg(item.toString().left(60)));
        // Naming a check twice is harmless, as the second time sets the same bit.
        switches.set(*id, false);
    }
    return {switches, {}};
}

QByteArray serialize_checks(const CheckSwitches& switches) {
    QJsonArray off;
    // Walks the ids upwards, so equal switches give equal text whatever order they were set in.
    for (int i = 0; i < kCheckCount; ++i)
        if (!switches.isOn(CheckId(i)))
            off.append(check_key(CheckId(i)));
    // QJsonObject keeps its keys sorted, so the order of these inserts does not show in the text.
    QJsonObject o;
    o.insert(QLatin1StringView("format"), QLatin1StringView(kFormat));
    o.insert(QLatin1StringView("version"), kVersion);
    o.insert(QLatin1StringView("off"), off);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

ChecksReadResult read_checks_file(const QString& path) {
    const QFileInfo info(path);
    const QString name = quoted_name(path);
    ChecksReadResult result;
    if (info.isDir()) {
        result.error = QStringLiteral("Cannot open the checks file %1: it is a folder.").arg(name);
        return result;
    }
    // A missing file has size 0 and passes, so that open() below can give the system's reason.
    if (info.size() > kMaxChecksFileBytes) {
        result.error = QStringLiteral("Cannot open the checks file %1: it is too large.").arg(name);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error =
            QStringLiteral("Cannot open the checks file %1: %2").arg(name, file.errorString());
        return result;
    }
    // Asks for one byte beyond the limit: a file that grew since the size test, or whose size was
    // reported too small, shows up as 65537 bytes instead of being cut off silently.
    const QByteArray bytes = file.read(kMaxChecksFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxChecksFileBytes) {
        result.error =
            QStringLiteral("Cannot read the checks file %1: %2").arg(name, file.errorString());
        return result;
    }
    return parse_checks(bytes, path);
}

std::optional<QString> write_checks_file(const QString& path, const CheckSwitches& switches) {
    // With nothing switched off there is nothing to store: an existing file is removed, and a
    // missing one is already the wanted state.
    if (switches.allOn()) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return QStringLiteral("Cannot remove %1").arg(quoted_name(path));
        return std::nullopt;
    }
    AtomicFile file(path);
    // The steps run in this order and stop at the first failure, whose reason errorString() then
    // gives; the target is replaced only by commit().
    if (!file.open() || !file.write(serialize_checks(switches)) || !file.commit())
        return QStringLiteral("Cannot save %1: %2").arg(quoted_name(path), file.errorString());
    return std::nullopt;
}

} // namespace qor
