// SPDX-License-Identifier: MIT
// Tileset records past what a hex can name are not loaded, however many the file holds,
// and names quoted from the file are cut to a length a message can show.
#include "support/fileio.h"
#include "support/tilesetfixture.h"
#include "tileset/loadgraphics.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// `count` records of `header`: the first `present` name a picture of the tiny tileset,
/// the others one that does not exist, so loading any of them would end the load.
QByteArray records(const QByteArray& header, const QByteArray& base, int count, int present) {
    QByteArray out;
    out.reserve(qsizetype(count) * 40);
    for (int i = 0; i < count; ++i)
        out += header + "\r\n" + (i < present ? base : QByteArray("absent")) + "\r\nSet " +
               QByteArray::number(i) + "\r\n";
    return out;
}

struct LoadRun {
    Tileset tiles;
    std::optional<QString> error;
    QStringList lines;
};

LoadRun load(const QString& folder) {
    LoadRun run;
    LoadProgress progress;
    progress.write = [&](const QString& text, int) { run.lines << text; };
    run.error = Loadgraphics(folder, run.tiles, progress);
    return run;
}

} // namespace

class TestTilesetLimits : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString folder_;

    /// The tiny tileset's records with `extra` added, as the information file.
    void writeInfo(const QByteArray& extra, const TinyTilesetOptions& options = {}) {
        QVERIFY(
            writeFile(folder_ + QStringLiteral("QORtiles.inf"), tinyTilesetInfo(options) + extra));
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        folder_ = dir_.filePath(QStringLiteral("tiles")) + u'/';
        // The pictures of two hexside sets too; the information file names none.
        TinyTilesetOptions pictures;
        pictures.hexsides = 2;
        QCOMPARE(writeTinyTileset(folder_, pictures), QString());
    }

    void recordsPastTheLimitAreSkipped_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<int>("records"); ///< added to the tiny tileset's own
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("note");
        const TinyTilesetOptions tiny;
        QTest::newRow("256 ground sets: no note") << QByteArray("[GROUND]") << QByteArray("ground0")
                                                  << 256 - tiny.grounds << 256 << QString();
        QTest::newRow("257 ground sets")
            << QByteArray("[GROUND]") << QByteArray("ground1") << 257 - tiny.grounds << 256
            << QStringLiteral("Ground Limit reached - only first 256 ground sets loaded");
        QTest::newRow("255 feature sets: no note")
            << QByteArray("[FEATURE]") << QByteArray("feature3") << 255 - tiny.features << 255
            << QString();
        QTest::newRow("100,000 feature sets")
            << QByteArray("[FEATURE]") << QByteArray("feature3") << 100000 << 255
            << QStringLiteral("Feature Limit reached - only first 255 feature sets loaded");
        QTest::newRow("1,000 hill sets")
            << QByteArray("[HILL]") << QByteArray("hill0") << 1000 << 256
            << QStringLiteral("Hill Limit reached - only first 256 hill sets loaded");
        QTest::newRow("255 hexside sets: no note")
            << QByteArray("[HEXSIDE]") << QByteArray("hexside1") << 255 << 255 << QString();
        QTest::newRow("256 hexside sets")
            << QByteArray("[HEXSIDE]") << QByteArray("hexside1") << 256 << 255
            << QStringLiteral("Hexside Limit reached - only first 255 hexside sets loaded");
    }
    void recordsPastTheLimitAreSkipped() {
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, base);
        QFETCH(int, records);
        QFETCH(int, limit);
        QFETCH(QString, note);
        const TinyTilesetOptions tiny;
        const int own = header == "[GROUND]"    ? tiny.grounds
                        : header == "[FEATURE]" ? tiny.features
                        : header == "[HILL]"    ? tiny.hills
                                                : tiny.hexsides;
        writeInfo(::records(header, base, records, limit - own));

        const LoadRun run = load(folder_);
        QVERIFY2(!run.error, qPrintable(run.error.value_or(QString())));
        const int loaded = header == "[GROUND]"    ? run.tiles.ground_count()
                           : header == "[FEATURE]" ? run.tiles.feature_count()
                           : header == "[HILL]"    ? run.tiles.hill_count()
                                                   : run.tiles.hexside_count();
        QCOMPARE(loaded, std::min(limit, own + records));
        // Sets that name the same file share its pixels rather than holding copies.
        const auto first = std::size_t(own);
        const auto pixels = [&](std::size_t i) {
            return header == "[GROUND]"    ? run.tiles.groundsets[i].sprite.constBits()
                   : header == "[FEATURE]" ? run.tiles.featuresets[i].mask.constBits()
                   : header == "[HILL]"    ? run.tiles.hillsets[i].sprite(3, 2).constBits()
                                           : run.tiles.hexsidesets[i].mask(5, 4).constBits();
        };
        QVERIFY(pixels(first) != nullptr);
        QCOMPARE(pixels(first + 1), pixels(first));
        QCOMPARE(pixels(std::size_t(loaded) - 1), pixels(first));
        const QStringList limits = run.lines.filter(QStringLiteral("Limit reached"));
        QCOMPARE(limits, note.isEmpty() ? QStringList() : QStringList{note});
        // The rest of the tileset loads as before.
        QCOMPARE(run.tiles.road_count(), tiny.roads);
        QCOMPARE(run.tiles.zone_count(), int(tiny.zones.size()));
    }

    void longNamesAreCutInMessages() {
        const QByteArray huge(10 * 1024 * 1024, 'x');
        // A display name of 10 MB in a progress line.
        writeInfo("[FEATURE]\r\nfeature0\r\n" + huge + "\r\n");
        LoadRun run = load(folder_);
        QVERIFY(!run.error);
        QCOMPARE(run.tiles.featuresets.back().name.size(), huge.size()); // the name is kept
        const QStringList quoting = run.lines.filter(QStringLiteral("xxxx"));
        QCOMPARE(quoting.size(), 1);
        QVERIFY2(quoting[0].size() < 300, qPrintable(quoting[0].left(400)));
        QVERIFY(quoting[0].startsWith(QStringLiteral("Feature 'xxx")));
        QVERIFY(quoting[0].endsWith(QStringLiteral("xxx' successfully loaded...")));

        // A picture name of 10 MB in the error that ends the load: the folder and the
        // extension still show.
        writeInfo("[GROUND]\r\n" + huge + "\r\nHuge\r\n");
        run = load(folder_);
        QVERIFY(run.error);
        QVERIFY2(run.error->size() < 300, qPrintable(run.error->left(400)));
        QVERIFY2(run.error->startsWith(QStringLiteral("Cannot open file ") + folder_),
                 qPrintable(*run.error));
        QVERIFY2(run.error->endsWith(QStringLiteral("xxx.bmp")), qPrintable(*run.error));
    }
};

QTEST_GUILESS_MAIN(TestTilesetLimits)
#include "test_tileset_limits.moc"
