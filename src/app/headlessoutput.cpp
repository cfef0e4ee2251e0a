// SPDX-License-Identifier: MIT
#include "app/headlessoutput.h"

#include "app/tilesetlocation.h"

namespace qor {

void print_line(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

void print_error(const QString& message) {
    print_line(stderr, QStringLiteral("qor: ") + message.simplified());
}

QString headless_tileset_folder(const QString& dir) {
    if (dir.isEmpty())
        return default_tileset_folder();
    if (dir.endsWith(u'/') || dir.endsWith(u'\\'))
        return dir;
    return dir + u'/';
}

} // namespace qor
