// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace qor {

/// The picture formats the export writes, as file name extensions in lower case without
/// the dot ("bmp", "png"). Every check of an export file name reads this one list.
QStringList export_suffixes();

/// True when `path` ends in one of export_suffixes(), in any letter case.
bool is_export_file_name(const QString& path);

/// The extensions for a message: ".bmp and .png".
QString export_suffixes_text();

} // namespace qor
