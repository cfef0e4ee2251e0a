// SPDX-License-Identifier: MIT
#include "app/listtexts.h"

#include "model/mapfile.h"
#include "model/textlist.h"
#include "tileset/quotedname.h"

#include <cstdio>

namespace qor {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

/// Every set a hex can name counts as loaded: the list needs no tileset, and leaves the
/// hexes as the file has them.
constexpr MapSetCounts kEverySet{256, 255, 11, 10, 255};

void print_line(std::FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
}

} // namespace

bool is_list_texts(const QStringList& arguments) {
    for (const QString& arg : arguments) {
        if (arg == QStringLiteral("--"))
            return false;
        if (arg == QStringLiteral("--list-texts"))
            return true;
    }
    return false;
}

int run_list_texts(const QStringList& arguments) {
    QString map;
    bool options_done = false;
    for (const QString& arg : arguments) {
        if (!options_done && arg == QStringLiteral("--list-texts"))
            continue;
        if (!options_done && arg == QStringLiteral("--")) {
            options_done = true;
            continue;
        }
        if (!options_done && arg.startsWith(u'-') && arg != QStringLiteral("-")) {
            print_line(stderr, QStringLiteral("qor: --list-texts takes a map file and no "
                                              "option, not %1 (see --help)")
                                   .arg(arg));
            return kExitUsage;
        }
        if (!map.isEmpty()) {
            print_line(stderr, QStringLiteral("qor: more than one map file: %1 and %2 (see --help)")
                                   .arg(map, arg));
            return kExitUsage;
        }
        map = arg;
    }
    if (map.isEmpty()) {
        print_line(stderr, QStringLiteral("qor: --list-texts needs a map file (see --help)"));
        return kExitUsage;
    }
    const MapReadResult read = read_map_file(map, kEverySet);
    if (!read.ok()) {
        print_line(stderr, QStringLiteral("qor: ") + read.error.simplified());
        return kExitFailed;
    }
    for (const QString& line : read.warnings.lines())
        print_line(stderr, QStringLiteral("warning: %1: %2").arg(quoted_name(map), line));
    const QByteArray list = text_list(read.file.map).toUtf8();
    std::fwrite(list.constData(), 1, std::size_t(list.size()), stdout);
    std::fflush(stdout);
    return kExitOk;
}

} // namespace qor
