// SPDX-License-Identifier: MIT
#include "model/hexgeometry.h"
#include "support/fileio.h"
#include "support/renderfixture.h"
#include "view/mapexport.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace qor;
using namespace qor::test;

namespace {

// Every bitmap is brought to RGB32, the format the white reference is filled in, so comparisons
// see pixels and not storage formats. A file that does not load gives a null image.
QImage loadBmp(const QString& path) {
    QImage image;
    if (!image.load(path, "BMP"))
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

/// The same picture composed whole and saved by Qt's own bitmap writer, read back.
QImage independentRender(const SceneFixture& s, const QString& path) {
    // The reference takes the same way through save, load and conversion as the exported file. A
    // failed save gives a null image, which the caller checks before it compares.
    if (!composeWholeMap(s).save(path, "BMP"))
        return {};
    return loadBmp(path);
}

} // namespace

// Exports scenes to bitmap and PNG files and checks them against a whole-map render, their own
// header bytes or each other. An export returns an empty optional on success and a message
// otherwise, so success is compared with std::nullopt. Tests that name files through path() share
// one folder, and the data rows of one test can reuse a name, so a later row writes over the
// earlier file.
class TestMapExport : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void sizesOfTheWrittenBitmap_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("size");
        // The widths fit 44.25 * columns + 33 and the heights 51 * rows + 42, a half rounded to
        // the even number: 6 columns give 298.5, so 298, and 2 columns give 121.5, so 122.
        QTest::newRow("0x0 is white 33x42") << 0 << 0 << QSize(33, 42);
        QTest::newRow("15x17") << 15 << 17 << QSize(697, 909);
        QTest::newRow("6x7 halves to even") << 6 << 7 << QSize(298, 399);
        QTest::newRow("2x1 halves to even") << 2 << 1 << QSize(122, 93);
        QTest::newRow("1x1") << 1 << 1 << QSize(77, 93);
    }
    void sizesOfTheWrittenBitmap() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QSize, size);
        const SceneFixture s = busyScene(width, height, quint32(width * 31 + height));
        const QString file = path(QStringLiteral("size.bmp"));
        QCOMPARE(Export_Map(s, file), std::nullopt);
        const QByteArray bytes = readFile(file);
        // Bitmap rows are padded to a multiple of 4 bytes: 33 pixels take 99 bytes, stored as 100,
        // so the file of the empty map has 54 + 100 * 42 = 4254 bytes.
        const qsizetype row = (qsizetype(size.width()) * 3 + 3) / 4 * 4;
        QCOMPARE(bytes.size(), 54 + row * size.height());
        // The size check above ends the test on a mismatch, so the fixed offsets read below lie
        // inside the buffer.
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(qFromLittleEndian<qint32>(p + 18), size.width());
        // A positive height in the header means rows stored from the bottom up, so this fixes the
        // row order as well as the size.
        QCOMPARE(qFromLittleEndian<qint32>(p + 22), size.height());
        QCOMPARE(qFromLittleEndian<quint16>(p + 28), quint16(24));
        // Qt ignores these three; stricter readers trust them.
        QCOMPARE(qFromLittleEndian<quint32>(p + 2), quint32(bytes.size()));
        QCOMPARE(qFromLittleEndian<quint32>(p + 10), quint32(54));
        QCOMPARE(qFromLittleEndian<quint32>(p + 34), quint32(row * size.height()));
        const QImage image = loadBmp(file);
        QCOMPARE(image.size(), size);
        if (width == 0) {
            QImage white(size, QImage::Format_RGB32);
            white.fill(Qt::white);
            QCOMPARE(differingPixels(image, white), 0);
        }
    }

    // Bands of any height give the picture of one whole-image render.
    void bandsGiveTheWholePicture_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bandRows");
        QTest::addColumn<bool>("numbers");
        QTest::newRow("1x1, one row a band") << 1 << 1 << 1 << false;
        QTest::newRow("2x3, 7 rows") << 2 << 3 << 7 << true;
        QTest::newRow("7x5, a hex high") << 7 << 5 << 51 << false;
        // 16x9 is 501 pixel rows high: five bands of 100 and a last one of a single row.
        QTest::newRow("16x9, 100 rows, numbers") << 16 << 9 << 100 << true;
        QTest::newRow("9x12, 13 rows") << 9 << 12 << 13 << false;
        QTest::newRow("60x40, default bands") << 60 << 40 << 0 << true;
    }
    void bandsGiveTheWholePicture() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, bandRows);
        QFETCH(bool, numbers);
        SceneFixture s = busyScene(width, height, quint32(width * 31 + height), numbers);
        s.look.water_level = 1; // some hexes under water
        const QString file = path(QStringLiteral("banded.bmp"));
        // Zero rows stands for the ordinary entry point with its own band height; other values go
        // straight to the function that takes one.
        const auto error =
            bandRows > 0 ? export_map_with(s, file, {}, {}, 0, bandRows) : Export_Map(s, file);
        QCOMPARE(error, std::nullopt);
        const QImage whole = independentRender(s, path(QStringLiteral("whole.bmp")));
        QVERIFY(!whole.isNull());
        QCOMPARE(differingPixels(loadBmp(file), whole), 0);
        // And the band height does not change a byte.
        const QString other = path(QStringLiteral("other.bmp"));
        // 37 divides none of the heights in the table, so the last band is cut short: the 195 rows
        // of 2x3 make five bands and 10 rows.
        QCOMPARE(export_map_with(s, other, {}, {}, 0, 37), std::nullopt);
        QCOMPARE(readFile(other), readFile(file));
    }

    // Bands composed side by side give the same file, byte for byte, as one thread.
    void threadsDoNotChangeABit_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("bandRows");
        QTest::addColumn<int>("threads");
        QTest::newRow("bitmap, 2 threads, 37 rows") << u"t.bmp"_qs << 37 << 2;
        QTest::newRow("bitmap, 5 threads, one row a band") << u"t.bmp"_qs << 1 << 5;
        QTest::newRow("bitmap, every core, default bands") << u"t.bmp"_qs << 0 << 0;
        QTest::newRow("PNG, 3 threads, 50 rows") << u"t.png"_qs << 50 << 3;
        QTest::newRow("PNG, every core, default bands") << u"t.png"_qs << 0 << 0;
    }
    void threadsDoNotChangeABit() {
        QFETCH(QString, name);
        QFETCH(int, bandRows);
        QFETCH(int, threads);
        SceneFixture s = busyScene(23, 19, 732, true);
        s.look.water_level = 1;
        s.look.underwater_roads = true;
        const QString serial = path(u"serial-"_qs + name);
        const QString parallel = path(u"parallel-"_qs + name);
        // For the default rows the serial file still uses bands of 64, so the files must agree
        // whatever band height Export_Map picks.
        const int rows = bandRows > 0 ? bandRows : 64;
        QCOMPARE(export_map_with(s, serial, {}, {}, 1, rows), std::nullopt);
        const auto error = bandRows > 0 ? export_map_with(s, parallel, {}, {}, threads, rows)
                                        : Export_Map(s, parallel, {}, threads);
        QCOMPARE(error, std::nullopt);
        const QByteArray expected = readFile(serial);
        // Two empty reads would compare equal, so the serial file must hold something first.
        QVERIFY(expected.size() > 1000);
        QCOMPARE(readFile(parallel), expected);
        QImage picture;
        QVERIFY(picture.loadFromData(expected));
        // Equal files could share the same mistake, so the picture is also held against a render
        // that uses no bands.
        QCOMPARE(differingPixels(picture.convertToFormat(QImage::Format_RGB32), composeWholeMap(s)),
                 0);
    }

    void pngByNameInAnyCase() {
        const SceneFixture s = busyScene(5, 4, 159, true);
        const QString file = path(QStringLiteral("map.PNG"));
        QCOMPARE(Export_Map(s, file), std::nullopt);
        QCOMPARE(readFile(file).left(8), QByteArray("\x89PNG\r\n\x1a\n"));
        QImage png;
        QVERIFY(png.load(file, "PNG"));
        QCOMPARE(differingPixels(png, composeWholeMap(s)), 0);
    }

    void progressCountsRowsUpToTheHeight() {
        const SceneFixture s = busyScene(4, 4, 128);
        QList<int> done;
        const auto error = export_map_with(
            s, path(QStringLiteral("progress.bmp")), {},
            [&](int rows, int total) {
                done.append(rows);
                // Returning false cancels the export, so a wrong total shows up as an error below.
                // The total is 4 * 51 + 42 = 246 rows.
                return total == 4 * 51 + 42;
            },
            0, 50);
        QCOMPARE(error, std::nullopt);
        // The count is cumulative and the last step is the remainder: four bands of 50, then 46
        // rows up to 246.
        QCOMPARE(done, (QList<int>{50, 100, 150, 200, 246}));
    }

    void aFailedWriteNamesThePathAndLeavesNoFile() {
        const SceneFixture s = busyScene(3, 3, 96);
        const QString file = path(QStringLiteral("missing/folder/map.bmp"));
        const auto error = Export_Map(s, file);
        QVERIFY(error.has_value());
        // The check above returns from the test when there is no message, so the optional is
        // dereferenced only when it holds one.
        QVERIFY2(error->contains(file), qPrintable(*error));
        QVERIFY(!QFile::exists(file));
    }

    // A cancelled export leaves the old file as it was and no temporary file behind.
    void aCancelledWriteKeepsTheOldFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("bitmap") << u"old.bmp"_qs;
        QTest::newRow("PNG") << u"old.png"_qs;
    }
    void aCancelledWriteKeepsTheOldFile() {
        QFETCH(QString, name);
        // A folder of its own, because the listing at the end must find this one file and nothing
        // from other tests.
        QTemporaryDir folder;
        const QString file = folder.filePath(name);
        {
            // The inner scope closes the file, which flushes the old contents before the export
            // starts.
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the old picture");
        }
        const SceneFixture s = busyScene(6, 6, 192);
        int calls = 0;
        // The callback agrees twice and refuses the third time. At 40 rows a band the 348 rows
        // make nine bands, so the export stops well before its end.
        const auto error = export_map_with(
            s, file, {}, [&](int, int) { return ++calls < 3; }, 0, 40);
        QVERIFY(error.has_value());
        QVERIFY2(error->contains(file), qPrintable(*error));
        QCOMPARE(readFile(file), QByteArray("the old picture"));
        // Hidden files are listed too, so a leftover whose name starts with a dot would also fail
        // the test.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }
};

QTEST_MAIN(TestMapExport)
#include "test_mapexport.moc"
