// SPDX-License-Identifier: MIT
#include "support/fileio.h"
#include "support/tilesetfixture.h"
#include "tileset/bitmapfile.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace qor;
using namespace Qt::StringLiterals;

namespace {

// Overwrites two bytes in place, low byte first, so the array must already hold at least `at` + 2
// bytes. Writing 24 at offset 28 stores 0x18, 0x00.
void put16(QByteArray& b, int at, quint16 v) {
    qToLittleEndian(v, b.data() + at);
}
void put32(QByteArray& b, int at, quint32 v) {
    qToLittleEndian(v, b.data() + at);
}

/// A bitmap file header and a 40-byte information header, data right after them
/// unless `offset` says otherwise.
QByteArray infoHeader(qint32 width, qint32 height, int bits, quint32 compression = 0,
                      quint32 dataSize = 0, quint32 offset = 54) {
    // 14 bytes of file header plus 40 of information header. Fields not set below stay 0, among
    // them the file size at offset 2, which topDown32() fills in itself once its pixels are
    // appended.
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 10, offset);
    put32(b, 14, 40);
    // The cast keeps the bit pattern, so a height of -2 is stored as FE FF FF FF, which is how a
    // bitmap marks rows running top down.
    put32(b, 18, quint32(width));
    put32(b, 22, quint32(height));
    put16(b, 26, 1);
    put16(b, 28, quint16(bits));
    put32(b, 30, compression);
    put32(b, 34, dataSize);
    return b;
}

/// A 2 by 2 32-bit bitmap with rows top down (negative height) and alpha bytes of 0:
/// red, green / blue, white.
QByteArray topDown32() {
    // Each row is 2 pixels of 4 bytes, so it already ends on a 4-byte boundary and needs no
    // padding. Bytes run blue, green, red, alpha: 0, 0, 255, 0 is red.
    QByteArray b = infoHeader(2, -2, 32);
    const uchar pixels[] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
    b.append(reinterpret_cast<const char*>(pixels), sizeof pixels);
    put32(b, 2, quint32(b.size()));
    return b;
}

/// The same picture with the 12-byte core header, 24 bits, rows bottom up.
QByteArray core24() {
    // 14 + 12 = 26 bytes. The core header holds width and height as 16-bit values, hence put16()
    // here where infoHeader() uses put32().
    QByteArray b(26, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 10, 26);
    put32(b, 14, 12);
    put16(b, 18, 2);
    put16(b, 20, 2);
    put16(b, 22, 1);
    put16(b, 24, 24);
    // Bottom row first, each row padded to 8 bytes: blue, white / red, green.
    const uchar pixels[] = {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    b.append(reinterpret_cast<const char*>(pixels), sizeof pixels);
    return b;
}

/// A 4 by 2 run-length bitmap (8 or 4 bits per pixel) whose palette entry 0 is a dark
/// blue-grey and entry 7 red, with `data` as its pixel codes.
QByteArray runLength(int bits, const QByteArray& data) {
    // The palette lies between header and codes, so its size moves the data offset: 54 + 4 * 256 =
    // 1078 for 8 bits, 54 + 4 * 16 = 118 for 4 bits.
    const int colours = bits == 8 ? 256 : 16;
    // Compression 1 is the 8-bit run-length form and 2 the 4-bit one; the number must match
    // `bits`. The data size is left at 0.
    QByteArray b = infoHeader(4, 2, bits, bits == 8 ? 1 : 2, 0, quint32(54 + 4 * colours));
    QByteArray palette(4 * colours, '\0');
    palette[0] = char(30); // blue, green, red, unused
    palette[1] = char(20);
    palette[2] = char(10);
    palette[4 * 7 + 2] = char(255);
    return b + palette + data;
}

/// What runLength() shows when the first `red` pixels of the bottom row are red and
/// every other pixel was never written.
QImage runLengthPicture(int red) {
    // Row 1 is the bottom row here, because QImage counts from the top while run-length codes
    // start at the bottom. The fill colour is palette entry 0 of runLength() with its bytes turned
    // round from blue, green, red.
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    for (int x = 0; x < red; ++x)
        image.setPixel(x, 1, qRgb(255, 0, 0));
    return image;
}

// The expected result for both hand-made bitmaps, topDown32() and core24(). Its four colours all
// differ, so a flipped row order or swapped red and blue shows up.
QImage twoByTwo() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, 0xffff0000);
    image.setPixel(1, 0, 0xff00ff00);
    image.setPixel(0, 1, 0xff0000ff);
    image.setPixel(1, 1, 0xffffffff);
    return image;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// At 59 by 51 the largest values are 58 * 4 = 232 and 50 * 5 = 250, so nothing wraps and each
// pixel has its own colour. At 20 by 20 that makes 400 colours, more than an 8-bit palette holds,
// so the indexed versions are used only where exact colours do not matter.
QImage patterned(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, 128));
    return image;
}

} // namespace

// Checks load_bitmap() by writing bytes to a file in a temporary folder and loading it back. Most
// slots take rows from their `_data` partner: valid files must give the exact pixels, refused ones
// an exact message and an untouched image, and damaged ones either of these outcomes within the
// limits.
class TestBitmapFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    // Returns the full path because the messages under test quote it. It ends the program on
    // failure, since QVERIFY can only be used in functions that return nothing.
    QString put(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.path() + u'/' + name;
        if (!test::writeFile(path, bytes))
            qFatal("cannot write test file");
        return path;
    }

private slots:
    void validBitmaps_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QImage>("expected");

        const QImage pattern = patterned(59, 51);
        QTest::newRow("24-bit") << encoded(pattern, "BMP") << pattern;
        // 7 pixels take 21 bytes and are padded to 24, so a reader that ignores padding slants the
        // picture.
        QTest::newRow("odd width, padded rows")
            << encoded(patterned(7, 3), "BMP") << patterned(7, 3);
        QImage indexed = twoByTwo().convertToFormat(QImage::Format_Indexed8);
        QTest::newRow("8-bit palette") << encoded(indexed, "BMP") << twoByTwo();
        // Nine pixels need two bytes per row, one more than a single byte covers; the one set
        // pixel shows whether bit order and row order are right.
        QImage mono(9, 2, QImage::Format_Mono);
        mono.fill(0);
        mono.setPixel(3, 1, 1);
        QTest::newRow("1-bit") << encoded(mono, "BMP")
                               << mono.convertToFormat(QImage::Format_RGB32);
        QTest::newRow("32-bit top down, alpha bytes 0") << topDown32() << twoByTwo();
        QTest::newRow("core header") << core24() << twoByTwo();
        // Pixels that run-length data never writes show palette entry 0, not stale memory.
        QTest::newRow("RLE8, end of bitmap after one row")
            << runLength(8, QByteArray("\x03\x07\x00\x00\x00\x01", 6)) << runLengthPicture(3);
        // The code pair gives two pixels of entry 7, then the data stops with no end marker. This
        // counts as a valid picture, unlike uncompressed rows that are cut short.
        QTest::newRow("RLE8 cut short")
            << runLength(8, QByteArray("\x02\x07", 2)) << runLengthPicture(2);
        // 04 77 is four pixels taken from the two half bytes 7 and 7, 00 00 ends the row and 00 01
        // ends the bitmap, leaving the upper row unwritten.
        QTest::newRow("RLE4, end of bitmap after one row")
            << runLength(4, QByteArray("\x04\x77\x00\x00\x00\x01", 6)) << runLengthPicture(4);
    }

    void validBitmaps() {
        QFETCH(QByteArray, bytes);
        QFETCH(QImage, expected);
        QImage image;
        const auto error = load_bitmap(put(u"valid.bmp"_s, bytes), image);
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QCOMPARE(image.size(), expected.size());
        // Compare the stored words: the map drawing ANDs and ORs them whole, so the
        // alpha byte must be 0xff as well.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x],
                         expected.pixel(x, y));
    }

    void refused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason"); // text in the second line of the message

        const QByteArray good = encoded(patterned(59, 51), "BMP");
        QTest::newRow("empty file") << QByteArray() << u"not a Windows bitmap"_s;
        QTest::newRow("text") << QByteArray("[GROUND]\r\n") << u"not a Windows bitmap"_s;
        QTest::newRow("PNG named .bmp")
            << encoded(patterned(59, 51), "PNG") << u"not a Windows bitmap"_s;
        QTest::newRow("BM and nothing else") << QByteArray("BM") << u"not a Windows bitmap"_s;
        QTest::newRow("header cut short") << good.left(30) << u"not a Windows bitmap"_s;
        // A row is 59 * 3 = 177 bytes padded to 180, so the byte lost here is only padding; the
        // file must be refused all the same.
        QTest::newRow("rows cut short by one byte")
            << good.left(good.size() - 1) << u"file cut short"_s;
        QTest::newRow("rows cut in half")
            << good.left(54 + (good.size() - 54) / 2) << u"file cut short"_s;
        QTest::newRow("header only") << good.left(54) << u"file cut short"_s;
        const QByteArray indexed =
            encoded(patterned(20, 20).convertToFormat(QImage::Format_Indexed8), "BMP");
        QTest::newRow("8-bit cut short")
            << indexed.left(indexed.size() - 20) << u"file cut short"_s;
        // The file is nothing but a header, yet the expected reason is the size: dimensions have
        // to be judged before the missing pixel data is noticed.
        QTest::newRow("100000 by 100000")
            << infoHeader(100000, 100000, 24) << u"100000 by 100000 pixels is too large"_s;
        QTest::newRow("one side too long")
            << infoHeader(20000, 1, 24) << u"20000 by 1 pixels is too large"_s;
        QTest::newRow("too many pixels")
            << infoHeader(16384, 8192, 8) << u"16384 by 8192 pixels is too large"_s;
        // The message shows the height without its sign, so the limit applies to the absolute
        // value.
        QTest::newRow("top down too large")
            << infoHeader(100, -100000, 24) << u"100 by 100000 pixels is too large"_s;
        QTest::newRow("zero width") << infoHeader(0, 10, 24) << u"no pixels"_s;
        QTest::newRow("negative width") << infoHeader(-5, 10, 24) << u"no pixels"_s;
        QTest::newRow("pixel data beyond the end")
            << infoHeader(1, 1, 24, 0, 0, 5000) + QByteArray(4, '\0')
            << u"pixel data outside the file"_s;
        QTest::newRow("pixel data inside the header")
            << infoHeader(1, 1, 24, 0, 0, 20) + QByteArray(4, '\0')
            << u"pixel data outside the file"_s;
        // The header promises 4000 bytes of codes after the 1024-byte palette, but only 10 follow.
        QTest::newRow("run-length data beyond the end")
            << infoHeader(8, 8, 8, 1, 4000, 54 + 1024) + QByteArray(1024 + 10, '\0')
            << u"file cut short"_s;
    }

    void refused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = put(u"bad.bmp"_s, bytes);
        // Starts with a known picture so that the last check can prove a refused load leaves the
        // caller's image alone.
        QImage image(3, 3, QImage::Format_RGB32);
        image.fill(0xff123456);
        const QImage before = image;
        const auto error = load_bitmap(path, image);
        QVERIFY(error);
        const QStringList lines = error->split(u'\n');
        QCOMPARE(lines.value(0), u"Bitmap image is not valid"_s);
        QCOMPARE(lines.value(1), path + u" ("_s + reason + u')');
        QCOMPARE(image, before); // left as it was
    }

    void damagedHeadersNeverCrash() {
        // Random bytes written over the headers of valid bitmaps: each load either gives
        // a picture within the limits or refuses the file, never anything else.
        QRandomGenerator random(7);
        // With five originals and 400 rounds each one is damaged 80 times.
        const QByteArray originals[] = {
            encoded(patterned(59, 51), "BMP"),
            encoded(patterned(20, 20).convertToFormat(QImage::Format_Indexed8), "BMP"),
            runLength(8, QByteArray("\x03\x07\x00\x00\x00\x01", 6)), topDown32(), core24()};
        for (int round = 0; round < 400; ++round) {
            QByteArray bytes = originals[round % std::size(originals)];
            // The upper bound is exclusive, so one to five bytes change. Positions stay within the
            // first 70 bytes, or within the whole file when it is shorter, as core24() is with 42.
            for (int n = int(random.bounded(1, 6)); n > 0; --n)
                bytes[int(random.bounded(qMin(qsizetype(70), bytes.size())))] =
                    char(random.bounded(256));
            // About one file in four is also shortened, possibly to nothing.
            if (random.bounded(4) == 0)
                bytes.truncate(int(random.bounded(int(bytes.size()))));
            QImage image;
            const auto error = load_bitmap(put(u"damaged.bmp"_s, bytes), image);
            if (error) {
                QVERIFY2(error->startsWith(u"Bitmap image is not valid\n"_s), qPrintable(*error));
            } else {
                QCOMPARE(image.format(), QImage::Format_RGB32);
                QVERIFY(image.width() <= kMaxBitmapSide && image.height() <= kMaxBitmapSide);
            }
        }
    }

    void cannotOpen_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << u"nothing.bmp"_s;
        QTest::newRow("a folder") << u"folder.bmp"_s;
        QTest::newRow("missing folder") << u"none/nothing.bmp"_s;
    }

    void cannotOpen() {
        QFETCH(QString, name);
        // A folder with a picture's name exists but cannot be read as a file. mkpath() also
        // succeeds when the folder is already there, so this can run for each row.
        QVERIFY(QDir(dir_.path()).mkpath(u"folder.bmp"_s));
        const QString path = dir_.path() + u'/' + name;
        QImage image;
        QCOMPARE(load_bitmap(path, image), std::optional<QString>(u"Cannot open file "_s + path));
        QVERIFY(image.isNull());
    }
};

QTEST_GUILESS_MAIN(TestBitmapFile)
#include "test_bitmapfile.moc"
