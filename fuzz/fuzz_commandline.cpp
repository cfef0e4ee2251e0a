// SPDX-License-Identifier: MIT
// The editor's command line: the fuzzer's bytes are split into arguments at NUL bytes;
// the first byte says which arguments name existing files and what the tileset dialog
// answers. Whatever the arguments, a map to open is one of them and names a ".qor"
// file, and a chosen tileset folder ends in a separator.
#include "fuzzsupport.h"

#include "app/commandline.h"

#include <QSet>

using namespace qor;
using namespace qor::fuzz;

namespace {

/// Command lines are short; a few hundred arguments reach every rule.
constexpr std::size_t kMaxInput = 4096;

/// Arguments as UTF-8 (invalid sequences read as replacement characters) or, with the
/// flag, as raw UTF-16 code units, lone surrogates included.
QStringList split_arguments(const QByteArray& bytes, bool utf16) {
    QStringList args;
    for (const QByteArray& part : bytes.split('\0')) {
        if (utf16)
            args << QString::fromUtf16(reinterpret_cast<const char16_t*>(part.constData()),
                                       part.size() / 2);
        else
            args << QString::fromUtf8(part);
    }
    return args;
}

bool ends_with_separator(const QString& s) {
    return s.endsWith(QLatin1Char('/')) || s.endsWith(QLatin1Char('\\'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return -1;
    FuzzInput in(data, size);
    const std::uint8_t existing = in.byte(); // bit i: arguments i, i + 8, ... exist
    const std::uint8_t options = in.byte();
    const QStringList args = split_arguments(in.rest(), options & 1);

    QSet<QString> exists;
    for (qsizetype i = 0; i < args.size(); ++i)
        if (existing & (1u << (i % 8)))
            exists.insert(args[i]);
    const bool dialog_answers = options & 2;
    const QString picked = args.isEmpty() ? QStringLiteral("QORtiles.inf") : args.last();

    CommandLineContext context;
    context.default_folder = QStringLiteral("/opt/qor/graphics/");
    context.exists = [&](const QString& arg) { return exists.contains(arg); };
    context.choose_tileset_file = [&]() -> std::optional<QString> {
        if (dialog_answers)
            return picked;
        return std::nullopt;
    };

    const StartupArguments result = parse_command_line(args, context);
    if (!result.map_file.isEmpty()) {
        QOR_FUZZ_CHECK(args.contains(result.map_file), result.map_file);
        QOR_FUZZ_CHECK(result.map_file.endsWith(QStringLiteral(".qor"), Qt::CaseInsensitive),
                       result.map_file);
    }
    for (const QString& arg : args)
        QOR_FUZZ_CHECK(ends_with_separator(folder_of_file(arg)), arg);
    command_line_info(args);
    return 0;
}
