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

/// Calls `line(start, size)` for every line of `content` by the rules of TilesetFile.
template <typename Line> void for_each_line(const QByteArray& content, Line line) {
    const qsizetype stop = content.indexOf(kEndOfFile);
    const QByteArrayView text = QByteArrayView(content).first(stop < 0 ? content.size() : stop);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\r', start);
        if (end < 0)
            end = text.size(); // the last line has no line end
        line(start, end - start);
        start = end + 1;
        if (start < text.size() && text[start] == '\n')
            ++start; // CR LF is one line end
    }
}

/// Empty lines and comments: decoded, they are empty or begin with "#" exactly when
/// their bytes do, in UTF-8 and in Latin-1 alike.
bool skipped(QByteArrayView line) {
    return line.isEmpty() || line.front() == '#';
}

} // namespace

QStringList split_tileset_lines(const QByteArray& content) {
    QStringList lines;
    for_each_line(content, [&](qsizetype start, qsizetype size) {
        lines.append(decode_line(QByteArrayView(content).sliced(start, size)));
    });
    return lines;
}

TilesetFile::TilesetFile(const QByteArray& content) : content_(content) {
    for_each_line(content_, [&](qsizetype start, qsizetype size) {
        lines_.push_back({start, size});
    });
}

QString TilesetFile::read_line() {
    return at_end() ? QString() : decode_line(bytes(lines_[next_++]));
}

QString TilesetFile::GetNextLine() {
    while (!at_end()) {
        const QByteArrayView line = bytes(lines_[next_++]);
        if (!skipped(line))
            return decode_line(line);
    }
    return {};
}

bool TilesetFile::find_header(QByteArrayView header) {
    // A decoded line equals an ASCII header exactly when its bytes do.
    while (!at_end()) {
        const QByteArrayView line = bytes(lines_[next_++]);
        if (!skipped(line) && line == header)
            return true;
    }
    return false;
}

} // namespace qor
