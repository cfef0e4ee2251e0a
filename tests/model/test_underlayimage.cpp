// SPDX-License-Identifier: MIT
#include "model/underlayimage.h"
#include "support/syntheticscan.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

// QVERIFY and QCOMPARE leave only this helper when they fail: the failure is recorded, but the
// calling test goes on. They also require a function that returns void.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A 40 by 30 picture, red but for its top left 20 by 15 pixels, which are green. With alpha only
// the green part is half transparent, as qRgb gives the red an alpha of 255.
QImage quadrants(bool alpha) {
    QImage image(40, 30, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 40));
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, alpha ? qRgba(10, 200, 30, 128) : qRgb(10, 200, 30));
    return image;
}

} // namespace

// All tests and rows write into the one temporary folder, which is deleted with the test object.
class TestUnderlayImage : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

private slots:
    void formats_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("alpha");
        QTest::newRow("png") << "png" << false;
        QTest::newRow("png with transparency") << "png" << true;
        QTest::newRow("jpeg") << "jpg" << false;
        QTest::newRow("bmp") << "bmp" << false;
        QTest::newRow("tiff") << "tiff" << false;
    }
    void formats() {
        QFETCH(QString, format);
        QFETCH(bool, alpha);
        // TIFF and others come from optional Qt plugins, so a format missing here skips its row
        // instead of failing it.
        if (!QImageWriter::supportedImageFormats().contains(format.toLatin1()) ||
            !QImageReader::supportedImageFormats().contains(format.toLatin1()))
            QSKIP("this Qt has no plugin for the format");
        // save() chooses the encoder from this suffix.
        const QString file = dir_.filePath(u"scan."_qs + format);
        QVERIFY(quadrants(alpha).save(file));
        const UnderlayImage read = read_underlay_image(file);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.image.size(), QSize(40, 30));
        QCOMPARE(read.image.format(),
                 alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        // The green quadrant where it was (JPEG near enough).
        const QColor p = read.image.pixelColor(5, 5);
        // Pixel (5, 5) lies well inside the green part. The bounds leave room for JPEG loss around
        // green 200 and red 10, while the red area, with green 40 and red 200, fails both.
        QVERIFY2(p.green() > 150 && p.red() < 80, qPrintable(p.name(QColor::HexArgb)));
        QCOMPARE(p.alpha() < 255, alpha);
    }

    void refused_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << "missing.png"
                                 << "the file does not exist";
        QTest::newRow("a folder") << "folder"
                                  << "it is a folder";
        QTest::newRow("text") << "notes.png"
                              << "not a picture this editor reads";
        // At four bytes a pixel this would take 3.6 GB.
        QTest::newRow("30000 by 30000") << "huge.png"
                                        << "at 30000 by 30000 pixels it is too large";
        // Only 200,000 pixels in all, so it is the length of a side that is refused here, not the
        // area.
        QTest::newRow("too wide") << "wide.png"
                                  << "at 20000 by 10 pixels it is too large";
        QTest::newRow("bitmap cut short") << "cut.bmp"
                                          << "Bitmap image is not valid";
    }
    void refused() {
        QFETCH(QString, file);
        QFETCH(QString, why);
        // The files are made again for every row. mkpath succeeds when the folder already exists,
        // where mkdir would fail from the second row on.
        QVERIFY(QDir(dir_.path()).mkpath(u"folder"_qs));
        write(path("notes.png"), "a list of hexes, not a picture\n");
        write(path("huge.png"), pngHeaderOnly(30000, 30000));
        write(path("wide.png"), pngHeaderOnly(20000, 10));
        {
            // At three bytes a pixel or more, 64 by 64 needs over 12,000 bytes. The first 2000
            // keep the header but stop within the pixel rows, so the file is recognised as a
            // bitmap and fails only while decoding.
            QImage bmp(64, 64, QImage::Format_RGB32);
            bmp.fill(Qt::blue);
            QVERIFY(bmp.save(path("whole.bmp")));
            QFile whole(path("whole.bmp"));
            QVERIFY(whole.open(QIODevice::ReadOnly));
            write(path("cut.bmp"), whole.readAll().left(2000));
        }
        const QString full = dir_.filePath(file);
        const UnderlayImage read = read_underlay_image(full);
        QVERIFY(!read.ok());
        QVERIFY(read.image.isNull());
        QVERIFY2(read.error.startsWith(u"Cannot open the underlay image "_qs + full + u": "_qs),
                 qPrintable(read.error));
        QVERIFY2(read.error.contains(why), qPrintable(read.error));
    }
};

// QImage and its readers need no GUI application, so the tests run without a display.
QTEST_GUILESS_MAIN(TestUnderlayImage)
#include "test_underlayimage.moc"
