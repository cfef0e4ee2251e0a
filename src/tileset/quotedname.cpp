// SPDX-License-Identifier: MIT
#include "tileset/quotedname.h"

namespace qor {

namespace {

constexpr QStringView kCut = u"...";
/// The end kept after the cut: room for a file name and its extension.
constexpr qsizetype kKeptEnd = 60;

} // namespace

QString quoted_name(QStringView name) {
    if (name.size() <= kMaxQuotedName)
        return name.toString();
    // Never split a character that takes two UTF-16 units.
    qsizetype head = kMaxQuotedName - kKeptEnd - kCut.size();
    if (name[head - 1].isHighSurrogate())
        --head;
    qsizetype tail = kKeptEnd;
    if (name[name.size() - tail].isLowSurrogate())
        --tail;
    QString out = name.first(head).toString();
    out += kCut;
    out += name.last(tail);
    return out;
}

} // namespace qor
