// SPDX-License-Identifier: MIT
#include "model/hexgeometry.h"
#include "support/fileio.h"
#include "support/renderfixture.h"
#include "support/tilesetfixture.h"
#include "tileset/loadgraphics.h"
#include "view/mapcompose.h"
#include "view/mapexport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>

using namespace qor;
using namespace qor::test;

namespace {

/// The resolution a file says it has, across and down, in pixels per metre; -1 where
/// the file carries none.
struct Resolution {
    qint64 x = -1;
    qint64 y = -1;
};

/// The pHYs chunk of a PNG (which must say metres), walking the chunks from the start.
Resolution pngResolution(const QByteArray& png) {
    qsizetype at = 8; // after the signature
    while (at + 12 <= png.size()) {
        const auto* p = reinterpret_cast<const uchar*>(png.constData()) + at;
        const quint32 length = qFromBigEndian<quint32>(p);
        const QByteArray type(png.constData() + at + 4, 4);
        if (type == "pHYs" && length == 9 && p[16] == 1)
            return {qFromBigEndian<quint32>(p + 8), qFromBigEndian<quint32>(p + 12)};
        if (type == "IDAT")
            break; // pHYs must come before the pixels
        at += 12 + qsizetype(length);
    }
    return {};
}

Resolution bmpResolution(const QByteArray& bmp) {
    if (bmp.size() < 54)
        return {};
    const auto* p = reinterpret_cast<const uchar*>(bmp.constData());
    return {qFromLittleEndian<qint32>(p + 38), qFromLittleEndian<qint32>(p + 42)};
}

Resolution resolutionOf(const QString& path) {
    const QByteArray bytes = readFile(path);
    return path.endsWith(QStringLiteral(".png")) ? pngResolution(bytes) : bmpResolution(bytes);
}

QImage readBack(const QString& path) {
    QImage image(path);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

/// The whole map at `scale`, composed at once.
QImage wholeAt(const SceneFixture& s, int scale) {
    QImage image;
    compose_map(image, s, QRect(QPoint(0, 0), export_size(5, 4)), ComposeScale::times(scale));
    return image;
}

} // namespace

class TestScaledExport : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    Tileset hires_; ///< the tiny tileset with plain high-resolution pictures

    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString tiles = dir_.filePath(QStringLiteral("tiles"));
        QCOMPARE(writeTinyTileset(tiles), QString());
        QCOMPARE(writePlainHires(tiles), QString());
        QCOMPARE(Loadgraphics(tiles + u'/', hires_), std::nullopt);
    }

    // The file holds the scaled picture whatever the bands and threads, in both formats.
    void scaledFileIsTheScaledPicture_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("bandRows");
        QTest::addColumn<int>("threads");
        for (const char* ext : {"bmp", "png"}) {
            for (int scale = 1; scale <= 4; ++scale) {
                const QString name =
                    QStringLiteral("scaled%1.%2").arg(scale).arg(QLatin1StringView(ext));
                QTest::addRow("%s, scale %d, automatic bands", ext, scale)
                    << name << scale << 0 << 1;
                QTest::addRow("%s, scale %d, bands of 7 rows, 3 threads", ext, scale)
                    << name << scale << 7 << 3;
            }
        }
    }
    void scaledFileIsTheScaledPicture() {
        QFETCH(QString, name);
        QFETCH(int, scale);
        QFETCH(int, bandRows);
        QFETCH(int, threads);
        const SceneFixture s = busyScene(5, 4, 11, true, renderTileset());
        ExportOptions options;
        options.scale = scale;
        QCOMPARE(export_map_with(s, path(name), options, {}, threads, bandRows), std::nullopt);
        const QImage file = readBack(path(name));
        QCOMPARE(file.size(), export_size(5, 4) * scale);
        QCOMPARE(differingPixels(file, wholeAt(s, scale)), qsizetype(0));
    }

    // With plain high-resolution pictures the file at scale N is the file at 1 in blocks.
    void plainHiresFileIsBlocks() {
        SceneFixture s = busyScene(5, 4, 11, true, hires_);
        s.look.hex_numbering = false;
        for (int col = 1; col <= 5; ++col)
            for (int row = 1; row <= 4; ++row)
                s.hexmap.at(col, row).level_tag = false;
        QCOMPARE(Export_Map(s, path(QStringLiteral("one.png"))), std::nullopt);
        const QImage one = readBack(path(QStringLiteral("one.png")));
        for (const int scale : {2, 3, 4}) {
            ExportOptions options;
            options.scale = scale;
            QCOMPARE(export_map_with(s, path(QStringLiteral("blocks.png")), options), std::nullopt);
            QCOMPARE(differingPixels(readBack(path(QStringLiteral("blocks.png"))),
                                     blockEnlarged(one, scale)),
                     qsizetype(0));
        }
    }

    // The resolution follows the hex size and the scale; without a hex size files are
    // written exactly as before: 96 dots per inch and the very same bytes.
    void resolutionFollowsTheHexSize_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("hexMm");
        QTest::addColumn<int>("scale");
        for (const char* ext : {"bmp", "png"}) {
            const QString name = QStringLiteral("res.") + QLatin1StringView(ext);
            QTest::addRow("%s, no hex size", ext) << name << 0.0 << 1;
            QTest::addRow("%s, no hex size, scale 3", ext) << name << 0.0 << 3;
            QTest::addRow("%s, 16 mm", ext) << name << 16.0 << 1;
            QTest::addRow("%s, 19 mm at scale 2", ext) << name << 19.0 << 2;
            QTest::addRow("%s, 1.25 in at scale 4", ext) << name << 31.75 << 4;
        }
    }
    void resolutionFollowsTheHexSize() {
        QFETCH(QString, name);
        QFETCH(double, hexMm);
        QFETCH(int, scale);
        const SceneFixture s = busyScene(5, 4, 11, true, renderTileset());
        ExportOptions options;
        options.scale = scale;
        if (hexMm > 0)
            options.hex_size_mm = hexMm;
        QCOMPARE(export_map_with(s, path(name), options), std::nullopt);
        const Resolution got = resolutionOf(path(name));
        // One hex (51 map pixels, 51 * scale file pixels) across the flats is hexMm.
        const qint64 expected = hexMm > 0 ? std::llround(51.0 * scale / (hexMm / 1000.0)) : 3780;
        QCOMPARE(got.x, expected);
        QCOMPARE(got.y, expected);
        if (hexMm > 0) {
            // Printed at that resolution, ten rows of hexes measure ten hex sizes.
            const double tenRowsMm = 10 * 51.0 * scale / double(got.x) * 1000.0;
            QVERIFY2(std::abs(tenRowsMm - 10 * hexMm) < 0.005 * 10 * hexMm,
                     qPrintable(QString::number(tenRowsMm)));
        }
        if (hexMm == 0 && scale == 1) {
            const QString plain = path(QStringLiteral("plain.") + name.section(u'.', -1));
            QCOMPARE(Export_Map(s, plain), std::nullopt);
            QCOMPARE(readFile(path(name)), readFile(plain));
        }
    }

    // A bitmap beyond what its header can say is refused before anything is written.
    void hugeBitmapIsRefused() {
        SceneFixture s;
        s.tiles = renderTileset();
        s.hexmap = plainMap(255, 255);
        ExportOptions options;
        options.scale = 4;
        const QString out = path(QStringLiteral("huge.bmp"));
        const std::optional<QString> error = export_map_with(s, out, options);
        QVERIFY(error);
        QVERIFY2(error->contains(QStringLiteral("too large")), qPrintable(*error));
        QVERIFY(!QFile::exists(out));
    }
};

QTEST_MAIN(TestScaledExport)
#include "test_scaledexport.moc"
