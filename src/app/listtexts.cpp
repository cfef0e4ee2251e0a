// SPDX-License-Identifier: MIT
#include "app/listtexts.h"

#include "app/headlessoutput.h"
#include "model/mapfile.h"
#include "model/textlist.h"
#include "tileset/quotedname.h"

#include <cstdio>

namespace qor {

namespace {

/// Every set a hex can name counts as loaded: the list needs no tileset, and leaves the
/// hexes as the file has them.
constexpr MapSetCounts kEverySet{256, 255, 11, 10, 255};

/// Writes `text` and a line end to `stream` in UTF-8, whatever the locale.
void print_utf8_line(std::FILE* stream, const QString& text) {
    // The bytes are UTF-8 already and fputs() passes them on without converting them.
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
}

} // namespace

bool is_list_texts(const QStringList& arguments) {
    return asks_for_mode(arguments, QStringLiteral("--list-texts"), /*with_value=*/false);
}

// Checks the whole command line before it touches the map file, so a usage error leaves standard
// output empty.
int run_list_texts(const QStringList& arguments) {
    QString map;
    bool options_done = false;
    for (const QString& arg : arguments) {
        if (!options_done && arg == QStringLiteral("--list-texts"))
            continue;
        // Only the first "--" ends the options. After it, "-old.qor" or even "--list-texts" is
        // taken as the map's name.
        if (!options_done && arg == QStringLiteral("--")) {
            options_done = true;
            continue;
        }
        // A lone "-" passes as a file name; anything longer that starts with a dash is refused
        // here.
        if (!options_done && arg.startsWith(u'-') && arg != QStringLiteral("-")) {
            print_utf8_line(stderr, QStringLiteral("qor: --list-texts takes a map file and no "
                                                   "option, not %1 (see --help)")
                                        .arg(arg));
            return kExitUsage;
        }
        if (!map.isEmpty()) {
            print_utf8_line(stderr,
                            QStringLiteral("qor: more than one map file: %1 and %2 (see --help)")
                                .arg(map, arg));
            return kExitUsage;
        }
        map = arg;
    }
    if (map.isEmpty()) {
        print_utf8_line(stderr, QStringLiteral("qor: --list-texts needs a map file (see --help)"));
        return kExitUsage;
    }
    const MapReadResult read = read_map_file(map, kEverySet);
    if (!read.ok()) {
        // simplified() turns line breaks and runs of spaces into single spaces, which keeps the
        // message on one line.
        print_utf8_line(stderr, QStringLiteral("qor: ") + read.error.simplified());
        return kExitFailed;
    }
    // Warnings go to standard error before the list is written, so the list can be piped on
    // unmixed.
    for (const QString& line : read.warnings.lines())
        print_utf8_line(stderr, QStringLiteral("warning: %1: %2").arg(quoted_name(map), line));
    // Written by length, as fputs() would stop at a zero byte inside a text. Nothing is added at
    // the end.
    const QByteArray list = text_list(read.file.map).toUtf8();
    std::fwrite(list.constData(), 1, std::size_t(list.size()), stdout);
    std::fflush(stdout);
    return kExitOk;
}

} // namespace qor
