// SPDX-License-Identifier: MIT
#include "view/mapexport.h"

#include "model/atomicfile.h"

#include "view/hexgeometry.h"
#include "view/hexrenderer.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace qor {

namespace {

/// Bands are sized to about this many bytes of 32-bit pixels: a hex cut by the edge of a
/// band is composed once for each band it meets, so taller bands waste less work.
constexpr qsizetype kBandBytes = 32 * 1024 * 1024;
constexpr int kBmpHeaderBytes = 54;

QString write_error(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot write %1: %2").arg(path, reason);
}

/// Bytes of one bitmap row: 3 per pixel, padded to a multiple of 4.
qsizetype bmp_row_bytes(int width) {
    return (qsizetype(width) * 3 + 3) / 4 * 4;
}

/// The 54-byte header of a bottom-up 24-bit Windows bitmap.
QByteArray bmp_header(QSize size) {
    QByteArray header(kBmpHeaderBytes, '\0');
    auto* p = reinterpret_cast<uchar*>(header.data());
    const auto image_bytes = quint32(bmp_row_bytes(size.width()) * size.height());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(kBmpHeaderBytes + image_bytes, p + 2); // file size
    qToLittleEndian<quint32>(kBmpHeaderBytes, p + 10);              // pixel data offset
    qToLittleEndian<quint32>(40, p + 14);                           // info header size
    qToLittleEndian<qint32>(size.width(), p + 18);
    qToLittleEndian<qint32>(size.height(), p + 22); // positive: bottom-up rows
    qToLittleEndian<quint16>(1, p + 26);            // planes
    qToLittleEndian<quint16>(24, p + 28);           // bits per pixel
    qToLittleEndian<quint32>(0, p + 30);            // no compression
    qToLittleEndian<quint32>(image_bytes, p + 34);
    qToLittleEndian<qint32>(3780, p + 38); // 96 dots per inch
    qToLittleEndian<qint32>(3780, p + 42);
    return header;
}

/// One picture row as a bitmap row: blue, green, red triples, zero padded to `row`'s size.
/// Four pixels (0x..RRGGBB little-endian, so B G R x in memory) pack into three words:
///
///     pixels  B0 G0 R0 -- | B1 G1 R1 -- | B2 G2 R2 -- | B3 G3 R3 --
///     words   B0 G0 R0 B1 | G1 R1 B2 G2 | R2 B3 G3 R3
void to_bmp_row(const std::uint32_t* src, int width, QByteArray& row) {
    auto* dst = reinterpret_cast<uchar*>(row.data());
    int x = 0;
    const bool little_endian = std::endian::native == std::endian::little;
    for (; little_endian && x + 4 <= width; x += 4) {
        const std::uint32_t p0 = src[x], p1 = src[x + 1], p2 = src[x + 2], p3 = src[x + 3];
        const std::uint32_t words[3] = {(p0 & 0xffffffu) | (p1 << 24),
                                        ((p1 >> 8) & 0xffffu) | (p2 << 16),
                                        ((p2 >> 16) & 0xffu) | (p3 << 8)};
        std::memcpy(dst, words, sizeof words);
        dst += sizeof words;
    }
    for (; x < width; ++x) {
        dst[0] = uchar(src[x]);
        dst[1] = uchar(src[x] >> 8);
        dst[2] = uchar(src[x] >> 16);
        dst += 3;
    }
}

/// Writes the rows of `band` bottom row first; false when the file refuses them.
bool write_bmp_rows(const QImage& band, QByteArray& row, AtomicFile& file) {
    for (int y = band.height() - 1; y >= 0; --y) {
        to_bmp_row(reinterpret_cast<const std::uint32_t*>(band.constScanLine(y)), band.width(),
                   row);
        if (!file.write(row))
            return false;
    }
    return true;
}

/// Streams the picture as a bitmap: bands composed from the bottom up, in file order.
std::optional<QString> write_bmp(const QORvars& s, AtomicFile& file, QSize size, int band_rows,
                                 const ExportProgress& progress) {
    if (!file.write(bmp_header(size)))
        return write_error(file.fileName(), file.errorString());
    band_rows = std::clamp(band_rows, 1, size.height());
    QByteArray row(bmp_row_bytes(size.width()), '\0'); // the padding stays zero
    int done = 0;
    for (int bottom = size.height(); bottom > 0; bottom -= band_rows) {
        const int top = std::max(bottom - band_rows, 0);
        const QImage band = compose_map_area(s, QRect(0, top, size.width(), bottom - top));
        if (!write_bmp_rows(band, row, file))
            return write_error(file.fileName(), file.errorString());
        done += bottom - top;
        if (progress && !progress(done, size.height()))
            return QStringLiteral("Export to %1 was cancelled").arg(file.fileName());
    }
    return std::nullopt;
}

/// PNG has no row-by-row writer in Qt: the picture is composed whole, then encoded in
/// memory, then written.
std::optional<QString> write_png(const QORvars& s, AtomicFile& file, QSize size,
                                 const ExportProgress& progress) {
    const QImage whole = compose_map_area(s, QRect(QPoint(0, 0), size));
    if (progress && !progress(size.height(), size.height()))
        return QStringLiteral("Export to %1 was cancelled").arg(file.fileName());
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(whole))
        return write_error(file.fileName(), writer.errorString());
    if (!file.write(encoded))
        return write_error(file.fileName(), file.errorString());
    return std::nullopt;
}

} // namespace

std::optional<QString> Export_Map(const QORvars& s, const QString& path,
                                  const ExportProgress& progress) {
    const QSize size = export_size(s.map_width(), s.map_height());
    const auto band_rows =
        int(std::min<qsizetype>(kBandBytes / (qsizetype(size.width()) * 4), size.height()));
    return export_map_in_bands(s, path, band_rows, progress);
}

std::optional<QString> export_map_in_bands(const QORvars& s, const QString& path, int band_rows,
                                           const ExportProgress& progress) {
    const QSize size = export_size(s.map_width(), s.map_height());
    AtomicFile file(path);
    if (!file.open())
        return write_error(path, file.errorString());
    const bool png = path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
    std::optional<QString> error =
        png ? write_png(s, file, size, progress) : write_bmp(s, file, size, band_rows, progress);
    if (error) {
        file.discard();
        return error;
    }
    if (!file.commit())
        return write_error(path, file.errorString());
    return std::nullopt;
}

} // namespace qor
