// SPDX-License-Identifier: MIT
#include "tileset/bitmapfile.h"

#include "tileset/quotedname.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>

namespace qor {

namespace {

// The file header (14 bytes) is followed by the information header, whose first four
// bytes give its own size:
//
//   offset  0  "BM"
//   offset 10  uint32  offset of the pixel rows from the start of the file
//   offset 14  uint32  size of the information header: 12 (OS/2 core header) or 40+
//   core header (12):   18 uint16 width, 20 uint16 height, 24 uint16 bits per pixel
//   other headers:      18 int32 width, 22 int32 height (negative: rows top down),
//                       28 uint16 bits per pixel, 30 uint32 compression,
//                       34 uint32 size of the pixel data (may be 0 when uncompressed)
constexpr int kFileHeaderSize = 14;
constexpr int kCoreHeaderSize = 12;
constexpr int kLargestInfoHeader = 124;
constexpr quint32 kRgb = 0;       // uncompressed
constexpr quint32 kRle8 = 1;      // run-length coded, 8 bits per pixel
constexpr quint32 kRle4 = 2;      // run-length coded, 4 bits per pixel
constexpr quint32 kBitfields = 3; // uncompressed with colour masks

struct BmpHeader {
    quint32 data_offset = 0;
    quint32 info_size = 0;
    qint64 width = 0;
    qint64 height = 0;
    quint32 bits = 0;
    quint32 compression = kRgb;
    quint32 data_size = 0;
};

quint16 u16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
qint32 i32(const QByteArray& b, int at) {
    return qFromLittleEndian<qint32>(b.constData() + at);
}

/// Reads the header fields, or nothing when `head` is not the start of a Windows bitmap.
std::optional<BmpHeader> parse_header(const QByteArray& head) {
    if (head.size() < kFileHeaderSize + 4 || head[0] != 'B' || head[1] != 'M')
        return std::nullopt;
    BmpHeader h;
    h.data_offset = u32(head, 10);
    h.info_size = u32(head, 14);
    if (h.info_size == kCoreHeaderSize && head.size() >= kFileHeaderSize + kCoreHeaderSize) {
        h.width = u16(head, 18);
        h.height = u16(head, 20);
        h.bits = u16(head, 24);
        return h;
    }
    if (h.info_size < 40 || head.size() < kFileHeaderSize + 40)
        return std::nullopt;
    h.width = i32(head, 18);
    h.height = std::abs(qint64(i32(head, 22)));
    h.bits = u16(head, 28);
    h.compression = u32(head, 30);
    h.data_size = u32(head, 34);
    return h;
}

/// Why a bitmap with this header and file size cannot be used, or nothing.
std::optional<QString> header_problem(const BmpHeader& h, qint64 file_size) {
    if (h.width <= 0 || h.height <= 0)
        return QStringLiteral("no pixels");
    if (h.width > kMaxBitmapSide || h.height > kMaxBitmapSide ||
        h.width * h.height > kMaxBitmapPixels)
        return QStringLiteral("%1 by %2 pixels is too large").arg(h.width).arg(h.height);
    if (h.data_offset < kFileHeaderSize + h.info_size || h.data_offset > file_size)
        return QStringLiteral("pixel data outside the file");
    // Uncompressed rows are padded to whole 32-bit words; run-length data has no fixed
    // size, so only the size its header gives can be checked.
    qint64 needed = h.data_size;
    if (h.compression == kRgb || h.compression == kBitfields)
        needed = (h.width * h.bits + 31) / 32 * 4 * h.height;
    if (qint64(h.data_offset) + needed > file_size)
        return QStringLiteral("file cut short");
    return std::nullopt;
}

/// Run-length data may skip pixels with its delta and end-of-bitmap codes, or end early,
/// and the decoder leaves such pixels as it found them. It decodes into a picture it is
/// given when that has the size and format it would make, so run-length bitmaps are
/// decoded into a zeroed picture: skipped pixels show palette entry 0, never stale
/// memory. Other bitmaps need no picture prepared (a null image).
QImage prepared_picture(const BmpHeader& h) {
    if (h.compression != kRle8 && h.compression != kRle4)
        return {};
    QImage picture(int(h.width), int(h.height), QImage::Format_Indexed8);
    picture.fill(0);
    return picture;
}

QString not_valid(const QString& path, const QString& reason) {
    return QStringLiteral("Bitmap image is not valid\n%1 (%2)").arg(quoted_name(path), reason);
}

} // namespace

std::optional<QString> load_bitmap(const QString& path, QImage& image) {
    QFile file(path);
    // A name with a NUL character (from a damaged information file) names no file.
    if (path.contains(QChar(0)) || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open file %1").arg(quoted_name(path));
    const auto header = parse_header(file.peek(kFileHeaderSize + kLargestInfoHeader));
    if (!header)
        return not_valid(path, QStringLiteral("not a Windows bitmap"));
    if (const auto problem = header_problem(*header, file.size()))
        return not_valid(path, *problem);

    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false); // a Windows bitmap or nothing
    QImage loaded = prepared_picture(*header);
    const uchar* prepared = loaded.isNull() ? nullptr : loaded.constBits();
    if (!reader.read(&loaded) || loaded.isNull())
        return not_valid(path, reader.errorString());
    if (prepared && loaded.constBits() != prepared)
        return not_valid(path, QStringLiteral("run-length data that cannot be read safely"));
    image = loaded.convertToFormat(QImage::Format_RGB32);
    return std::nullopt;
}

} // namespace qor
