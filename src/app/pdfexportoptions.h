// SPDX-License-Identifier: MIT
#pragma once

#include "view/pagelayout.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qor {

/// The page options of a headless export to PDF, as the command line gives them.
struct PdfRequest {
    /// Semi-Quick at 1.25 in on A4, turned the way that takes fewer sheets, unless the
    /// options say otherwise
    PrintOptions print;
    QStringList given; ///< the options given, for the checks of check_pdf_options()
};

/// True for the options only a PDF export takes: "--hex-size", "--paper", "--portrait",
/// "--landscape", "--margin", "--fit", "--marks", "--overlap", "--key" and "--no-key".
bool is_pdf_option(const QString& name);

/// True for the PDF options that take a value.
bool pdf_option_takes_value(const QString& name);

/// Applies one PDF option with its value (empty for a flag) to `request`; a usage error
/// message when the value is wrong ("--paper takes A4, A3, Letter, Legal, not "B9"").
std::optional<QString> parse_pdf_option(const QString& name, const QString& value,
                                        PdfRequest& request);

/// The options given go together and with `output`: only --hex-size goes with a
/// picture, --fit and --marks exclude each other, so do --portrait and --landscape,
/// --overlap needs --marks, --key and --no-key exclude each other.
std::optional<QString> check_pdf_options(const PdfRequest& request, const QString& output);

/// True when `path` names a PDF (".pdf" in any letter case).
bool is_pdf_file_name(const QString& path);

} // namespace qor
