// SPDX-License-Identifier: MIT
#pragma once

#include "model/checkcatalogue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace qor {

/// Side files larger than this are refused unread.
inline constexpr qint64 kMaxChecksFileBytes = 64 * 1024;

/// The checks file of the map at `map_path`: the same name with ".checks" added
/// ("board.qor.checks").
QString checks_file_for(const QString& map_path);

/// The outcome of reading a checks file: the switches, or why there are none.
struct ChecksReadResult {
    std::optional<CheckSwitches> switches;
    QString error; ///< names the file and what is wrong in it
};

/// Parses the JSON text of a checks file (see serialize_checks()). An identifier it does
/// not know is an error, so that a check named wrongly never runs unnoticed; other keys
/// are ignored. `file_name` is used in messages only.
ChecksReadResult parse_checks(QByteArrayView data, const QString& file_name);

/// The text of a checks file: one JSON object, the checks switched off for the map by
/// their identifiers in the order of the list of checks,
///
///     {
///         "format": "qor-checks",
///         "version": 1,
///         "off": ["zone-parts", "link-dead-end"]
///     }
QByteArray serialize_checks(const CheckSwitches& switches);

/// Reads the checks file at `path`, refusing folders and files over kMaxChecksFileBytes.
ChecksReadResult read_checks_file(const QString& path);

/// Writes the checks file at `path` atomically, or removes it when every check is on;
/// an error message naming the path, or nothing.
std::optional<QString> write_checks_file(const QString& path, const CheckSwitches& switches);

} // namespace qor
