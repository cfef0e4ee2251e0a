// SPDX-License-Identifier: MIT
// Bitmap loading: the fuzzer's bytes are a file named like a bitmap, read as the tileset
// reads its pictures. Either it loads as a 32-bit picture within the size limits, or the
// picture given is left as it was and the message says why.
#include "fuzzsupport.h"

#include "tileset/bitmapfile.h"
#include "tileset/loadsets.h"
#include "tileset/tilepieces.h"

using namespace qor;
using namespace qor::fuzz;

namespace {

/// Bitmaps of a tileset are a few kilobytes to a few hundred; small inputs already reach
/// every header and every compression.
constexpr std::size_t kMaxInput = 64 * 1024;

/// A picture the failed loads must leave untouched.
QImage test_picture() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(0xff123456);
    return image;
}

bool hex_sized(const QImage& image) {
    return image.size() == QSize(kHexPictureWidth, kHexPictureHeight) &&
           image.format() == QImage::Format_RGB32;
}

bool is_load_message(const QString& message) {
    return message.startsWith(QStringLiteral("Bitmap image is not valid\n")) ||
           message.startsWith(QStringLiteral("Cannot open file "));
}

/// Any loaded picture cut as a hill, zone or road sheet gives pieces of the hex size.
void check_pieces(const QImage& sheet) {
    for (const auto& side : cut_edge_sheet(sheet, kMaskPad))
        for (const QImage& piece : side)
            QOR_FUZZ_CHECK(hex_sized(piece), QString());
    for (const QImage& piece : cut_road_sheet(sheet, kPicturePad))
        QOR_FUZZ_CHECK(hex_sized(piece), QString());
}

void check_load(const QString& path) {
    const QImage before = test_picture();
    QImage image = before;
    const std::optional<QString> error = load_bitmap(path, image);
    if (error) {
        QOR_FUZZ_CHECK(is_load_message(*error), *error);
        QOR_FUZZ_CHECK(image == before && image.constBits() == before.constBits(), *error);
        return;
    }
    QOR_FUZZ_CHECK(image.format() == QImage::Format_RGB32, QString::number(image.format()));
    QOR_FUZZ_CHECK(!image.isNull() && image.width() <= kMaxBitmapSide &&
                       image.height() <= kMaxBitmapSide &&
                       qint64(image.width()) * image.height() <= kMaxBitmapPixels,
                   QStringLiteral("%1 by %2").arg(image.width()).arg(image.height()));
    check_pieces(image);
}

/// As a hex picture and as a mask, a loaded bitmap is cut or padded to the hex size.
void check_fits(const QString& folder) {
    for (const PictureFit fit : {PictureFit::HexPicture, PictureFit::HexMask}) {
        QImage image;
        if (load_tileset_picture(folder, QStringLiteral("fuzz.bmp"), image, fit))
            continue;
        QOR_FUZZ_CHECK(hex_sized(image),
                       QStringLiteral("%1 by %2").arg(image.width()).arg(image.height()));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    start_application();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return -1;
    const QString path = scratch_folder() + QStringLiteral("fuzz.bmp");
    write_file(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    check_load(path);
    check_fits(scratch_folder());
    return 0;
}
