// SPDX-License-Identifier: MIT
#pragma once

#include "model/atomicfile.h"

#include <QSize>
#include <QString>

#include <memory>

namespace qor {

/// Streams an 8-bit RGB PNG into a file, row by row, as the rows are ready: nothing but
/// zlib's window and one row is held. Rows are not filtered and are compressed at zlib
/// level 1, the fastest: map pictures repeat the same tile pictures, which the
/// compressor finds best in the unfiltered bytes, so the file comes out smaller than
/// with libpng's default filters at zlib's default level, in a fifth of the time.
/// libpng's messages are kept for errorString(), never printed.
class PngWriter {
public:
    /// Starts the picture: signature and header go to `file` with the first rows. The
    /// picture says it has `pixels_per_metre` across and down (3780 is 96 dots per inch).
    PngWriter(AtomicFile& file, QSize size, quint32 pixels_per_metre = 3780);
    ~PngWriter();

    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    /// Adds `count` rows of width * 3 bytes (red, green, blue), `stride` bytes apart.
    /// False when the file or the encoder failed; see errorString().
    bool write_rows(const uchar* rows, int count, qsizetype stride);
    /// Ends the picture once every row is written. False on failure.
    bool finish();

    /// Why the picture could not be written.
    QString errorString() const;

    /// The encoder and the file, known only to the implementation.
    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace qor
