// SPDX-License-Identifier: MIT
#include "view/mapexport.h"

#include "model/atomicfile.h"

#include "model/hexgeometry.h"
#include "view/bandcomposer.h"
#include "view/mapcompose.h"
#include "view/pngwriter.h"
#include "view/textraster.h"

#include "tileset/scaledtileset.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qor {

namespace {

/// Bands are sized to about this many bytes of 32-bit pixels: a hex cut by the edge of a
/// band is composed once for each band it meets, so taller bands waste less work, but
/// a few bands are under way at once and each is held twice (pixels and file bytes).
constexpr qsizetype kBandBytes = 8 * 1024 * 1024;
constexpr int kBmpHeaderBytes = 54;
/// 96 dots per inch, what every picture says without a hex size.
constexpr int kScreenPixelsPerMetre = 3780;

QString write_error(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot write %1: %2").arg(path, reason);
}

/// Bytes of one bitmap row: 3 per pixel, padded to a multiple of 4.
qsizetype bmp_row_bytes(int width) {
    return (qsizetype(width) * 3 + 3) / 4 * 4;
}

/// The 54-byte header of a bottom-up 24-bit Windows bitmap.
QByteArray bmp_header(QSize size, int pixels_per_metre) {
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
    qToLittleEndian<qint32>(pixels_per_metre, p + 38);
    qToLittleEndian<qint32>(pixels_per_metre, p + 42);
    return header;
}

/// One picture row as a bitmap row: blue, green, red triples (the padding is not touched).
/// Four pixels (0x..RRGGBB little-endian, so B G R x in memory) pack into three words:
///
///     pixels  B0 G0 R0 -- | B1 G1 R1 -- | B2 G2 R2 -- | B3 G3 R3 --
///     words   B0 G0 R0 B1 | G1 R1 B2 G2 | R2 B3 G3 R3
void to_bmp_row(const std::uint32_t* src, int width, uchar* dst) {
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

QString cancelled(const AtomicFile& file) {
    return QStringLiteral("Export to %1 was cancelled").arg(file.fileName());
}

/// The band's rows of the map picture at `scale`, composed into its reused picture, with
/// the export's overlay (a viewshed) and then the map's texts over it. Bands start and
/// end on whole map rows: their heights are multiples of the scale.
void compose_band(const MapScene& s, const TextRaster& texts, int width, int scale, Band& band,
                  const ExportOptions& options) {
    const QRect area(0, band.top / scale, width / scale, band.rows / scale);
    compose_map(band.picture, s, area, ComposeScale::times(scale));
    if (options.overlay)
        options.overlay(band.picture, area, scale);
    if (!texts.empty())
        texts.draw(band.picture, QPoint(0, band.top));
}

/// The band as bitmap rows, bottom row first, each padded with zeros.
void to_bmp_band(Band& band) {
    const int width = band.picture.width();
    const qsizetype row_bytes = bmp_row_bytes(width);
    band.bytes.resize(row_bytes * band.rows);
    for (int y = 0; y < band.rows; ++y) {
        uchar* row = reinterpret_cast<uchar*>(band.bytes.data()) + (band.rows - 1 - y) * row_bytes;
        to_bmp_row(reinterpret_cast<const std::uint32_t*>(band.picture.constScanLine(y)), width,
                   row);
        std::memset(row + qsizetype(width) * 3, 0, std::size_t(row_bytes - qsizetype(width) * 3));
    }
}

/// The band as PNG rows: red, green, blue triples, top row first.
void to_png_band(Band& band) {
    const int width = band.picture.width();
    const qsizetype row_bytes = qsizetype(width) * 3;
    band.bytes.resize(row_bytes * band.rows);
    for (int y = 0; y < band.rows; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(band.picture.constScanLine(y));
        uchar* dst = reinterpret_cast<uchar*>(band.bytes.data()) + y * row_bytes;
        for (int x = 0; x < width; ++x, dst += 3) {
            dst[0] = uchar(qRed(src[x]));
            dst[1] = uchar(qGreen(src[x]));
            dst[2] = uchar(qBlue(src[x]));
        }
    }
}

/// What an export needs besides the picture: where it goes, how far it is, and the
/// first failure.
struct ExportRun {
    const MapScene& s;
    AtomicFile& file;
    QSize size;
    const ExportProgress& progress;
    const TextRaster& texts;
    const ExportOptions& options;
    int scale = 1;
    int pixels_per_metre = kScreenPixelsPerMetre;
    std::optional<QString> error;
    int done = 0;

    /// Counts the band's rows as done; false (and the error set) when cancelled.
    bool advance(const Band& band) {
        done += band.rows;
        if (progress && !progress(done, size.height())) {
            error = cancelled(file);
            return false;
        }
        return true;
    }

    /// Composes the picture band by band on `threads` (from the bottom up or the top
    /// down), turns each band into file bytes with `to_bytes`, and hands the bands in
    /// order to `write`, which answers why it failed, or nothing. Stops at the first
    /// failure or when cancelled, with the error set.
    template <typename ToBytes, typename Write>
    void stream(bool bottom_up, int band_rows, int threads, ToBytes to_bytes, Write write) {
        const int width = size.width();
        run_bands(
            size, band_rows, bottom_up, threads,
            [&](Band& band) {
                compose_band(s, texts, width, scale, band, options);
                to_bytes(band);
            },
            [&](const Band& band) {
                if (const std::optional<QString> failed = write(band)) {
                    error = write_error(file.fileName(), *failed);
                    return false;
                }
                return advance(band);
            });
    }
};

/// Streams the picture as a bitmap: bands composed from the bottom up, in file order.
std::optional<QString> write_bmp(ExportRun& run, int band_rows, int threads) {
    if (!run.file.write(bmp_header(run.size, run.pixels_per_metre)))
        return write_error(run.file.fileName(), run.file.errorString());
    run.stream(true, band_rows, threads, to_bmp_band,
               [&](const Band& band) -> std::optional<QString> {
                   if (run.file.write(band.bytes))
                       return std::nullopt;
                   return run.file.errorString();
               });
    return run.error;
}

/// Streams the picture as PNG: bands composed from the top down, encoded as they come.
std::optional<QString> write_png(ExportRun& run, int band_rows, int threads) {
    PngWriter png(run.file, run.size, quint32(run.pixels_per_metre));
    const qsizetype row_bytes = qsizetype(run.size.width()) * 3;
    run.stream(false, band_rows, threads, to_png_band,
               [&](const Band& band) -> std::optional<QString> {
                   if (png.write_rows(reinterpret_cast<const uchar*>(band.bytes.constData()),
                                      band.rows, row_bytes))
                       return std::nullopt;
                   return png.errorString();
               });
    if (!run.error && !png.finish())
        run.error = write_error(run.file.fileName(), png.errorString());
    return run.error;
}

} // namespace

int export_pixels_per_metre(double hex_size_mm, int scale) {
    // A hex is one row pitch of map pixels across its flats.
    return int(std::lround(1000.0 * kRowPitch * scale / hex_size_mm));
}

std::optional<QString> Export_Map(const MapScene& s, const QString& path,
                                  const ExportProgress& progress, int threads) {
    return export_map_with(s, path, ExportOptions{}, progress, threads);
}

std::optional<QString> export_map_with(const MapScene& s, const QString& path,
                                       const ExportOptions& options, const ExportProgress& progress,
                                       int threads, int band_rows) {
    const int scale = std::clamp(options.scale, 1, kMaxPictureScale);
    const QSize size = export_size(s.map_width(), s.map_height()) * scale;
    if (band_rows <= 0)
        band_rows =
            int(std::min<qsizetype>(kBandBytes / (qsizetype(size.width()) * 4), size.height()));
    band_rows = std::max(band_rows / scale, 1) * scale;
    if (threads <= 0)
        threads = compose_threads();
    const bool png = path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
    if (!png && kBmpHeaderBytes + bmp_row_bytes(size.width()) * size.height() > 0xffffffffLL)
        return write_error(path, QStringLiteral("a picture of %1 by %2 pixels is too large for a "
                                                "Windows bitmap; write PNG or a smaller scale")
                                     .arg(size.width())
                                     .arg(size.height()));
    if (scale > 1)
        scaled_tileset(s.tiles, scale); // read the high-resolution pictures once, up front
    AtomicFile file(path);
    if (!file.open())
        return write_error(path, file.errorString());
    const TextRaster texts(s.map.texts(), scale);
    ExportRun run{s, file, size, progress, texts, options, 1, kScreenPixelsPerMetre, std::nullopt,
                  0};
    run.scale = scale;
    if (options.hex_size_mm && *options.hex_size_mm > 0)
        run.pixels_per_metre = export_pixels_per_metre(*options.hex_size_mm, scale);
    std::optional<QString> error =
        png ? write_png(run, band_rows, threads) : write_bmp(run, band_rows, threads);
    if (error) {
        file.discard();
        return error;
    }
    if (!file.commit())
        return write_error(path, file.errorString());
    return std::nullopt;
}

} // namespace qor
