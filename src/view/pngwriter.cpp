// SPDX-License-Identifier: MIT
#include "view/pngwriter.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace qor {

namespace {

/// zlib's output is gathered into blocks of this size before it goes to the file.
constexpr std::size_t kCompressionBuffer = 1 << 20;
} // namespace

struct PngWriter::State {
    AtomicFile& file;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int width = 0;
    int height = 0;
    int rows_written = 0;
    png_uint_32 pixels_per_metre = 3780;
    bool started = false;
    bool failed = false;
    QString error; ///< the first failure

    explicit State(AtomicFile& f) : file(f) {}

    void fail(const QString& why) {
        if (!failed)
            error = why;
        failed = true;
    }
};

namespace {

using State = PngWriter::State;

State& state_of(png_structp png) {
    return *static_cast<State*>(png_get_io_ptr(png));
}

/// libpng's output: into the file. A failure is noted; the rest of the bytes are dropped
/// and the writer reports it once libpng returns.
void write_data(png_structp png, png_bytep data, png_size_t length) {
    State& st = state_of(png);
    if (st.failed)
        return;
    if (!st.file.write(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(length))))
        st.fail(st.file.errorString());
}

void flush_data(png_structp) {}

/// libpng's errors end the picture: the message is kept and control goes back to the
/// setjmp of the call that failed.
[[noreturn]] void on_error(png_structp png, png_const_charp message) {
    auto* st = static_cast<State*>(png_get_error_ptr(png));
    st->fail(QStringLiteral("PNG encoder: %1").arg(QString::fromUtf8(message)));
    png_longjmp(png, 1);
}

/// Warnings are not ours to print.
void on_warning(png_structp, png_const_charp) {}

/// The signature and header chunks; false on failure. No C++ object lives across the
/// setjmp.
bool start(State& st) {
    if (setjmp(png_jmpbuf(st.png)))
        return false;
    png_set_write_fn(st.png, &st, write_data, flush_data);
    png_set_IHDR(st.png, st.info, png_uint_32(st.width), png_uint_32(st.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(st.png, st.info, st.pixels_per_metre, st.pixels_per_metre, PNG_RESOLUTION_METER);
    png_set_filter(st.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(st.png, 1);
    png_set_compression_buffer_size(st.png, kCompressionBuffer);
    png_write_info(st.png, st.info);
    return true;
}

bool put_rows(State& st, const uchar* rows, int count, qsizetype stride) {
    if (setjmp(png_jmpbuf(st.png)))
        return false;
    for (int i = 0; i < count; ++i)
        png_write_row(st.png, const_cast<png_bytep>(rows + i * stride));
    return true;
}

bool end(State& st) {
    if (setjmp(png_jmpbuf(st.png)))
        return false;
    png_write_end(st.png, nullptr);
    return true;
}

} // namespace

PngWriter::PngWriter(AtomicFile& file, QSize size, quint32 pixels_per_metre)
    : state_(std::make_unique<State>(file)) {
    State& st = *state_;
    st.pixels_per_metre = pixels_per_metre;
    st.width = size.width();
    st.height = size.height();
    st.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &st, on_error, on_warning);
    if (st.png)
        st.info = png_create_info_struct(st.png);
    if (!st.png || !st.info) {
        st.fail(QStringLiteral("PNG encoder: out of memory"));
        return;
    }
    if (st.width <= 0 || st.height <= 0) {
        st.fail(QStringLiteral("PNG encoder: a picture of %1 by %2 pixels has no rows")
                    .arg(st.width)
                    .arg(st.height));
        return;
    }
    st.started = start(st) && !st.failed;
}

PngWriter::~PngWriter() {
    png_destroy_write_struct(&state_->png, &state_->info);
}

bool PngWriter::write_rows(const uchar* rows, int count, qsizetype stride) {
    State& st = *state_;
    if (!st.started || st.failed)
        return false;
    if (count > st.height - st.rows_written) {
        st.fail(QStringLiteral("PNG encoder: more rows than the picture has"));
        return false;
    }
    const bool ok = put_rows(st, rows, count, stride);
    st.rows_written += count;
    return ok && !st.failed;
}

bool PngWriter::finish() {
    State& st = *state_;
    if (!st.started || st.failed)
        return false;
    if (st.rows_written != st.height) {
        st.fail(QStringLiteral("PNG encoder: %1 of %2 rows written")
                    .arg(st.rows_written)
                    .arg(st.height));
        return false;
    }
    return end(st) && !st.failed;
}

QString PngWriter::errorString() const {
    return state_->error;
}

} // namespace qor
