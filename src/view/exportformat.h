// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace qor {

/// The formats the export writes, as file name extensions in lower case without the dot:
/// the pictures "bmp" and "png", and "pdf", the map printed on pages. Every check of an
/// export file name reads this one list.
QStringList export_suffixes();

/// True when `path` ends in one of export_suffixes(), in any letter case.
bool is_export_file_name(const QString& path);

/// The extensions for a message: ".bmp, .png and .pdf".
QString export_suffixes_text();

} // namespace qor
