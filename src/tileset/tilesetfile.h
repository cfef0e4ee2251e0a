// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qor {

/// The lines of a tileset information file ("QORtiles.inf") and a read position.
///
/// A line ends at a carriage return; a line feed right after it belongs to that line
/// end, while a line feed on its own is an ordinary character of the line. A character
/// 26 (Ctrl-Z) ends the file. Nothing is trimmed. Each line is read as UTF-8 when it is
/// valid UTF-8 and as Latin-1 otherwise (information files written on Windows use the
/// ANSI code page).
///
/// The file is kept as bytes and the read position is a byte offset: a line is found
/// and decoded only when it is read, so a file of millions of lines costs no more than
/// its own size, and a search for a header decodes nothing.
class TilesetFile {
public:
    explicit TilesetFile(const QByteArray& content);

    /// Goes back to the first line, as opening the file again would.
    void rewind() { next_ = 0; }
    bool at_end() const { return next_ >= size_; }
    /// The next line as it stands, or an empty string at the end of the file.
    QString read_line();
    /// The next line that is neither empty nor a comment (first character "#"), or an
    /// empty string when the end of the file comes first.
    QString GetNextLine();
    /// Fetches lines as GetNextLine does until one equals `header` (ASCII), and stops
    /// after it: true when one was found, false at the end of the file.
    bool find_header(QByteArrayView header);

private:
    /// The next line's bytes, moving past it and its line end.
    QByteArrayView next_bytes();

    QByteArray content_;
    qsizetype size_ = 0; ///< the bytes that count: those before a Ctrl-Z
    qsizetype next_ = 0; ///< the start of the next line
};

/// The text of one line of a tileset file: its bytes as UTF-8 when they are valid UTF-8,
/// else as Latin-1 (files written on Windows use the ANSI code page).
QString decode_tileset_line(QByteArrayView bytes);

} // namespace qor
