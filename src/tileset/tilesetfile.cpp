// SPDX-License-Identifier: MIT
#include "tileset/tilesetfile.h"

#include <QStringDecoder>

#include <string_view>

namespace qor {

namespace {

constexpr char kEndOfFile = 26;

/// The text of `content` that counts: everything before the first Ctrl-Z.
QByteArrayView text_of(const QByteArray& content) {
    const qsizetype stop = content.indexOf(kEndOfFile);
    return QByteArrayView(content).first(stop < 0 ? content.size() : stop);
}

/// The line of `text` that starts at `pos`, moving `pos` past its line end. A line
/// ends at a carriage return; a line feed right after it belongs to the line end.
QByteArrayView take_line(QByteArrayView text, qsizetype& pos) {
    qsizetype end = text.indexOf('\r', pos);
    if (end < 0)
        end = text.size(); // the last line has no line end
    const QByteArrayView line = text.sliced(pos, end - pos);
    pos = end + 1;
    if (pos < text.size() && text[pos] == '\n')
        ++pos; // CR LF is one line end
    return line;
}

/// Empty lines and comments: decoded, they are empty or begin with "#" exactly when
/// their bytes do, in UTF-8 and in Latin-1 alike.
bool skipped(QByteArrayView line) {
    return line.isEmpty() || line.front() == '#';
}

} // namespace

QString decode_tileset_line(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes.data(), bytes.size());
}

TilesetFile::TilesetFile(const QByteArray& content)
    : content_(content), size_(text_of(content).size()) {}

QByteArrayView TilesetFile::next_bytes() {
    return take_line(QByteArrayView(content_).first(size_), next_);
}

QString TilesetFile::read_line() {
    return at_end() ? QString() : decode_tileset_line(next_bytes());
}

QString TilesetFile::GetNextLine() {
    while (!at_end()) {
        const QByteArrayView line = next_bytes();
        if (!skipped(line))
            return decode_tileset_line(line);
    }
    return {};
}

bool TilesetFile::find_header(QByteArrayView header) {
    // Searched as bytes, which a decoded line equals exactly when its bytes do. A hit
    // counts when it is a whole line: it starts where a line starts (here, or after a
    // CR or a CR LF) and ends at a CR or at the end. Such a line is neither empty nor
    // a comment, so this finds what fetching line by line would.
    const QByteArrayView text = QByteArrayView(content_).first(size_);
    // A plain search without set-up, since it is repeated for every record of a pass.
    const std::string_view haystack(text.data(), std::size_t(text.size()));
    const std::string_view needle(header.data(), std::size_t(header.size()));
    for (qsizetype from = next_; from < size_;) {
        const std::size_t found = haystack.find(needle, std::size_t(from));
        if (found == std::string_view::npos)
            break;
        const auto at = qsizetype(found);
        const qsizetype end = at + header.size();
        const bool starts_line = at == next_ || text[at - 1] == '\r' ||
                                 (text[at - 1] == '\n' && at >= 2 && text[at - 2] == '\r');
        if (starts_line && (end == size_ || text[end] == '\r')) {
            next_ = at;
            next_bytes(); // past the header and its line end
            return true;
        }
        from = at + 1;
    }
    next_ = size_;
    return false;
}

} // namespace qor
