// SPDX-License-Identifier: MIT
#include "tileset/tilesetfile.h"

#include <QStringDecoder>

namespace qor {

namespace {

constexpr char kEndOfFile = 26;

QString decode_line(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes.data(), bytes.size());
}

} // namespace

QStringList split_tileset_lines(const QByteArray& content) {
    const qsizetype stop = content.indexOf(kEndOfFile);
    const QByteArrayView text = QByteArrayView(content).first(stop < 0 ? content.size() : stop);
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\r', start);
        if (end < 0)
            end = text.size(); // the last line has no line end
        lines.append(decode_line(text.sliced(start, end - start)));
        start = end + 1;
        if (start < text.size() && text[start] == '\n')
            ++start; // CR LF is one line end
    }
    return lines;
}

TilesetFile::TilesetFile(const QByteArray& content) : lines_(split_tileset_lines(content)) {}

QString TilesetFile::read_line() {
    return at_end() ? QString() : lines_[next_++];
}

QString TilesetFile::GetNextLine() {
    QString line;
    while (line.isEmpty() && !at_end()) {
        line = read_line();
        if (line.startsWith(u'#'))
            line.clear();
    }
    return line;
}

} // namespace qor
