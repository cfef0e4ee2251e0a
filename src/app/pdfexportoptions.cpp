// SPDX-License-Identifier: MIT
#include "app/pdfexportoptions.h"

#include "view/printlength.h"

#include <QFileInfo>

namespace qor {

namespace {

// Reads the page options of a PDF export in two stages. parse_pdf_option() applies one option at a
// time to the request and notes its name in `given`; check_pdf_options() then judges the
// combination, which cannot be known until the last option is read. Both return a message for the
// user on an error and nothing on success.
bool is_length_option(const QString& name) {
    return name == QStringLiteral("--hex-size") || name == QStringLiteral("--overlap") ||
           name == QStringLiteral("--margin");
}

} // namespace

// Covers the options with a value through pdf_option_takes_value() and lists only the flags here,
// so a new flag has to be added both here and in parse_pdf_option().
bool is_pdf_option(const QString& name) {
    return pdf_option_takes_value(name) || name == QStringLiteral("--landscape") ||
           name == QStringLiteral("--portrait") || name == QStringLiteral("--fit") ||
           name == QStringLiteral("--marks") || name == QStringLiteral("--key") ||
           name == QStringLiteral("--no-key");
}

bool pdf_option_takes_value(const QString& name) {
    return is_length_option(name) || name == QStringLiteral("--paper");
}

// Expects a name that is_pdf_option() accepts: another one would be noted in `given` and otherwise
// ignored, without an error. When an option is repeated, the later value replaces the earlier one.
std::optional<QString> parse_pdf_option(const QString& name, const QString& value,
                                        PdfRequest& request) {
    PrintOptions& print = request.print;
    request.given << name;
    if (name == QStringLiteral("--paper")) {
        const std::optional<QSizeF> paper = paper_size_mm(value);
        if (!paper)
            return QStringLiteral("--paper takes %1, not \"%2\"")
                .arg(paper_names().join(QStringLiteral(", ")), value);
        print.paper_mm = *paper;
    } else if (is_length_option(name)) {
        const std::optional<double> length = parse_length_mm(value);
        if (!length)
            return QStringLiteral(
                       "%1 takes a length above 0 such as 6mm or 1.25in (mm, cm or in), not \"%2\"")
                .arg(name, value);
        // The last branch stands for --margin, so a name added to is_length_option() needs its own
        // case here or it would set the margin.
        double& target = name == QStringLiteral("--hex-size")  ? print.hex_size_mm
                         : name == QStringLiteral("--overlap") ? print.overlap_mm
                                                               : print.margin_mm;
        target = *length;
    } else if (name == QStringLiteral("--landscape")) {
        print.orientation = PaperOrientation::Landscape;
    } else if (name == QStringLiteral("--portrait")) {
        print.orientation = PaperOrientation::Portrait;
    } else if (name == QStringLiteral("--fit")) {
        // --fit and --marks write the same field, so the later one wins here; check_pdf_options()
        // turns the pair down from the names in `given`.
        print.mode = PrintMode::Quick;
    } else if (name == QStringLiteral("--marks")) {
        print.mode = PrintMode::Safe;
    } else if (name == QStringLiteral("--key")) {
        print.terrain_key = true;
    } else if (name == QStringLiteral("--no-key")) {
        print.terrain_key = false;
    }
    return std::nullopt;
}

// Returns the first problem found, and the file type is tested before the pairs: --fit with
// --marks for a .png output is reported as --fit not applying, if --fit was given first.
std::optional<QString> check_pdf_options(const PdfRequest& request, const QString& output) {
    const QStringList& given = request.given;
    // --hex-size also gives a picture its printing resolution.
    for (const QString& name : given)
        if (!is_pdf_file_name(output) && name != QStringLiteral("--hex-size"))
            return QStringLiteral("%1 applies to a .pdf export only").arg(name);
    if (given.contains(QStringLiteral("--fit")) && given.contains(QStringLiteral("--marks")))
        return QStringLiteral("--fit and --marks do not go together");
    if (given.contains(QStringLiteral("--portrait")) &&
        given.contains(QStringLiteral("--landscape")))
        return QStringLiteral("--portrait and --landscape do not go together");
    // Looks at the names given, not at print.mode, so the order of the two options does not
    // matter.
    if (given.contains(QStringLiteral("--overlap")) && !given.contains(QStringLiteral("--marks")))
        return QStringLiteral("--overlap needs --marks");
    if (given.contains(QStringLiteral("--key")) && given.contains(QStringLiteral("--no-key")))
        return QStringLiteral("--key and --no-key do not go together");
    return std::nullopt;
}

bool is_pdf_file_name(const QString& path) {
    // suffix() is what follows the last dot: "map.v2.PDF" counts as a PDF, while a file called
    // just "pdf" has no suffix and does not.
    return QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0;
}

} // namespace qor
