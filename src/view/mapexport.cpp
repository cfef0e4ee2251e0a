// SPDX-License-Identifier: MIT
#include "view/mapexport.h"

#include "view/hexgeometry.h"
#include "view/hexrenderer.h"

#include <QImageWriter>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cstdint>

namespace qor {

namespace {

constexpr QRgb kWhite = 0xffffffff;
/// Bands are sized to about this many bytes of 32-bit pixels.
constexpr qsizetype kBandBytes = 8 * 1024 * 1024;
constexpr int kBmpHeaderBytes = 54;

QString write_error(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot write %1: %2").arg(path, reason);
}

/// The part `band` (map pixels, scroll positions 0) of the whole map picture: white,
/// then every hex whose picture meets the band, column by column, row by row.
QImage compose_band(const QORvars& s, const QRect& band) {
    QImage image(band.size(), QImage::Format_RGB32);
    image.fill(kWhite);
    const HexRange range = visible_range(band, s.map_width(), s.map_height());
    for (int col = range.first_col; col <= range.last_col; ++col)
        for (int row = range.first_row; row <= range.last_row; ++row)
            Refresh_hex(image, band.topLeft(), s, col, row);
    return image;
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

/// Appends the rows of `band` to `out` bottom row first, as blue, green, red triples.
void append_bmp_rows(const QImage& band, QByteArray& out) {
    const qsizetype row_bytes = bmp_row_bytes(band.width());
    const qsizetype start = out.size();
    out.resize(start + row_bytes * band.height());
    auto* dst = reinterpret_cast<uchar*>(out.data()) + start;
    for (int y = band.height() - 1; y >= 0; --y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(band.constScanLine(y));
        for (int x = 0; x < band.width(); ++x) {
            dst[3 * x] = uchar(src[x]);
            dst[3 * x + 1] = uchar(src[x] >> 8);
            dst[3 * x + 2] = uchar(src[x] >> 16);
        }
        std::fill(dst + 3 * qsizetype(band.width()), dst + row_bytes, uchar(0));
        dst += row_bytes;
    }
}

/// Streams the picture as a bitmap: bands composed from the bottom up, in file order.
std::optional<QString> write_bmp(const QORvars& s, QSaveFile& file, QSize size, int band_rows,
                                 const ExportProgress& progress) {
    if (file.write(bmp_header(size)) != kBmpHeaderBytes)
        return write_error(file.fileName(), file.errorString());
    band_rows = std::clamp(band_rows, 1, size.height());
    QByteArray out;
    int done = 0;
    for (int bottom = size.height(); bottom > 0; bottom -= band_rows) {
        const int top = std::max(bottom - band_rows, 0);
        const QImage band = compose_band(s, QRect(0, top, size.width(), bottom - top));
        out.clear();
        append_bmp_rows(band, out);
        if (file.write(out) != out.size())
            return write_error(file.fileName(), file.errorString());
        done += bottom - top;
        if (progress && !progress(done, size.height()))
            return QStringLiteral("Export to %1 was cancelled").arg(file.fileName());
    }
    return std::nullopt;
}

/// PNG has no row-by-row writer in Qt: the picture is composed whole, then encoded.
std::optional<QString> write_png(const QORvars& s, QSaveFile& file, QSize size,
                                 const ExportProgress& progress) {
    const QImage whole = compose_band(s, QRect(QPoint(0, 0), size));
    if (progress && !progress(size.height(), size.height()))
        return QStringLiteral("Export to %1 was cancelled").arg(file.fileName());
    QImageWriter writer(&file, "png");
    if (!writer.write(whole))
        return write_error(file.fileName(), writer.errorString());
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return write_error(path, file.errorString());
    const bool png = path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
    std::optional<QString> error =
        png ? write_png(s, file, size, progress) : write_bmp(s, file, size, band_rows, progress);
    if (error) {
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return write_error(path, file.errorString());
    return std::nullopt;
}

} // namespace qor
