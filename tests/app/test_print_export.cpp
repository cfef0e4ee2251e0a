// SPDX-License-Identifier: MIT
// The map printed to PDF from the command line: the pages, their scale and text read back
// with the poppler tools where they are installed.
#include "app/headlessexport.h"
#include "model/mapfile.h"
#include "support/renderfixture.h"
#include "support/tilesetfixture.h"
#include "tileset/loadgraphics.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// Standard output of a poppler tool, or nothing when it is not installed or fails.
std::optional<QString> poppler(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// Left edges (in points) of the words `word` on page `page`, from pdftotext's boxes.
QList<double> word_lefts(const QString& bbox_html, const QString& word) {
    QList<double> lefts;
    static const QRegularExpression box(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"[0-9.]+\" "
                       "yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (const QRegularExpressionMatch& m : box.globalMatch(bbox_html))
        if (m.captured(2) == word)
            lefts << m.captured(1).toDouble();
    return lefts;
}

int page_count(const QString& pdf) {
    const auto info = poppler(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        return -1;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+([0-9]+)")).match(*info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TestPrintExport : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString tileset_;
    QString map_; ///< 12 by 3 hexes

    QString path(const QString& name) const { return dir_.filePath(name); }
    QStringList exportArgs(const QString& out, const QStringList& options) const {
        return QStringList{u"--export"_qs, out, u"--tileset"_qs, tileset_} + options +
               QStringList{map_};
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        tileset_ = dir_.filePath(QStringLiteral("tiles")) + u'/';
        QCOMPARE(writeTinyTileset(tileset_, TinyTilesetOptions::withZones(3)), QString());
        Tileset tiles;
        QCOMPARE(Loadgraphics(tileset_, tiles), std::nullopt);
        map_ = path(QStringLiteral("Board 7.qor"));
        QCOMPARE(write_map_file(map_, busyMap(12, 3, tiles, 5), QString()), std::nullopt);
    }

    // Bad values and options that do not fit a PDF are usage errors: exit 2, one line
    // naming the problem, no file.
    void usageErrors_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("hex size 0") << u"u.pdf"_qs << QStringList{u"--hex-size"_qs, u"0"_qs}
                                    << u"--hex-size takes a length above 0"_qs;
        QTest::newRow("hex size 0mm")
            << u"u.pdf"_qs << QStringList{u"--hex-size=0mm"_qs} << u"not \"0mm\""_qs;
        QTest::newRow("hex size without unit")
            << u"u.pdf"_qs << QStringList{u"--hex-size=16"_qs} << u"such as 6mm or 1.25in"_qs;
        QTest::newRow("hex size negative")
            << u"u.pdf"_qs << QStringList{u"--hex-size=-1in"_qs} << u"--hex-size"_qs;
        QTest::newRow("paper B9") << u"u.pdf"_qs << QStringList{u"--paper"_qs, u"B9"_qs}
                                  << u"--paper takes A4, A3, Letter, Legal, not \"B9\""_qs;
        QTest::newRow("paper empty")
            << u"u.pdf"_qs << QStringList{u"--paper="_qs} << u"not \"\""_qs;
        // 2 m hexes: 4 by 6 map pixels a page, 141 by 33 pages for 564 by 195.
        QTest::newRow("over 1000 pages")
            << u"u.pdf"_qs << QStringList{u"--hex-size=2000mm"_qs} << u"most is 1000"_qs;
        QTest::newRow("margins fill the paper")
            << u"u.pdf"_qs << QStringList{u"--margin=110mm"_qs} << u"leave no room"_qs;
        QTest::newRow("fit and marks")
            << u"u.pdf"_qs << QStringList{u"--fit"_qs, u"--marks"_qs} << u"do not go together"_qs;
        QTest::newRow("portrait and landscape")
            << u"u.pdf"_qs << QStringList{u"--portrait"_qs, u"--landscape"_qs}
            << u"--portrait and --landscape do not go together"_qs;
        QTest::newRow("hex size in points")
            << u"u.pdf"_qs << QStringList{u"--hex-size=16pt"_qs} << u"(mm, cm or in)"_qs;
        QTest::newRow("overlap without marks")
            << u"u.pdf"_qs << QStringList{u"--overlap=5mm"_qs} << u"--overlap needs --marks"_qs;
        QTest::newRow("paper for a picture") << u"u.png"_qs << QStringList{u"--paper=A3"_qs}
                                             << u"--paper applies to a .pdf export only"_qs;
        QTest::newRow("marks for a picture") << u"u.bmp"_qs << QStringList{u"--marks"_qs}
                                             << u"--marks applies to a .pdf export only"_qs;
    }
    void usageErrors() {
        QFETCH(QString, output);
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        const QString out = path(output);
        QProcess process;
        process.start(QStringLiteral(QOR_EXECUTABLE), exportArgs(out, options));
        QVERIFY(process.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QCOMPARE(process.exitCode(), 2);
        QVERIFY2(err.contains(message), qPrintable(err));
        QCOMPARE(err.count(u'\n'), 1);
        QVERIFY(!QFile::exists(out));
    }

    // The map pictures are stored without loss (Flate), never as JPEG, on the map
    // sheets and the assembly page alike.
    void picturesAreLossless() {
        const QString out = path(u"lossless.pdf"_qs);
        QCOMPARE(run_headless_export(exportArgs(out, {u"--marks"_qs, u"--grid"_qs})), 0);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("/Subtype /Image"));
        QVERIFY(!bytes.contains("/DCTDecode"));
        const auto list = poppler(QStringLiteral("pdfimages"), {u"-list"_qs, out});
        if (!list)
            QSKIP("pdfimages (poppler-utils) is not installed");
        int images = 0;
        for (const QString& line : list->split(u'\n').mid(2)) {
            const QStringList fields = line.simplified().split(u' ');
            if (fields.size() < 9)
                continue;
            ++images;
            QCOMPARE(fields[8], u"image"_qs); // the encoding: Flate, not "jpeg"
        }
        QVERIFY(images >= 3); // the assembly page and two sheets
    }

    // The sheets as the options lay them out, read back from the file.
    void pages_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QSizeF>("sheetMm");
        // 12x3 hexes are 564 by 195 map pixels; at 1.25 in A4 holds 298 pixels across.
        const QSizeF a4(210, 297);
        QTest::newRow("defaults: semi-quick A4 1.25 in") << QStringList{} << 2 << a4;
        // The wide map prints larger across the paper turned sideways; --portrait keeps it up.
        QTest::newRow("fit") << QStringList{u"--fit"_qs} << 1 << a4.transposed();
        QTest::newRow("fit upright") << QStringList{u"--fit"_qs, u"--portrait"_qs} << 1 << a4;
        QTest::newRow("landscape holds 438 across")
            << QStringList{u"--landscape"_qs} << 2 << a4.transposed();
        QTest::newRow("marks add the assembly page") << QStringList{u"--marks"_qs} << 3 << a4;
        QTest::newRow("16 mm on Letter holds 611")
            << QStringList{u"--hex-size=16mm"_qs, u"--paper=letter"_qs} << 1
            << QSizeF(215.9, 279.4);
        QTest::newRow("1.6cm is 16 mm")
            << QStringList{u"--hex-size"_qs, u"1.6cm"_qs, u"--paper=letter"_qs} << 1
            << QSizeF(215.9, 279.4);
        // At 1 in A4 holds 373 pixels across upright and 548 sideways, widened into 6 mm
        // margins 572, which takes all 564: 2 sheets upright, 1 sideways, as the default.
        QTest::newRow("1in takes the way with fewer sheets")
            << QStringList{u"--hex-size=1in"_qs} << 1 << a4.transposed();
        QTest::newRow("1in upright when told")
            << QStringList{u"--hex-size=1in"_qs, u"--portrait"_qs} << 2 << a4;
        QTest::newRow("1.5in on A3 landscape holds 530")
            << QStringList{u"--hex-size=1.5in"_qs, u"--paper=A3"_qs, u"--landscape"_qs} << 2
            << QSizeF(420, 297);
        QTest::newRow("1in on A3 landscape holds 795")
            << QStringList{u"--hex-size=1in"_qs, u"--paper=A3"_qs, u"--landscape"_qs} << 1
            << QSizeF(420, 297);
    }
    void pages() {
        QFETCH(QStringList, options);
        QFETCH(int, pages);
        QFETCH(QSizeF, sheetMm);
        const QString out = path(u"pages.pdf"_qs);
        QCOMPARE(run_headless_export(exportArgs(out, options)), 0);
        QVERIFY(QFile(out).size() > 1000);
        const auto info = poppler(QStringLiteral("pdfinfo"), {out});
        if (!info)
            QSKIP("pdfinfo (poppler-utils) is not installed");
        QCOMPARE(page_count(out), pages);
        const QRegularExpressionMatch size =
            QRegularExpression(u"Page size:\\s+([0-9.]+) x ([0-9.]+) pts"_qs).match(*info);
        QVERIFY2(size.hasMatch(), qPrintable(*info));
        QVERIFY(qAbs(size.captured(1).toDouble() - sheetMm.width() * 72 / 25.4) < 0.5);
        QVERIFY(qAbs(size.captured(2).toDouble() - sheetMm.height() * 72 / 25.4) < 0.5);
        QVERIFY(QFile::remove(out));
    }

    // Hex numbers are text in the PDF, and two hexes ten columns apart (440 map pixels)
    // lie as far apart as the hex size says, within half a percent.
    void trueScale_data() {
        QTest::addColumn<QString>("hexSize");
        QTest::addColumn<double>("hexMm");
        QTest::addColumn<QStringList>("more");
        QTest::newRow("16mm") << u"16mm"_qs << 16.0 << QStringList{};
        QTest::newRow("19 mm landscape") << u"19 mm"_qs << 19.0 << QStringList{u"--landscape"_qs};
        QTest::newRow("1in landscape with marks")
            << u"1in"_qs << 25.4 << QStringList{u"--marks"_qs, u"--landscape"_qs};
    }
    void trueScale() {
        QFETCH(QString, hexSize);
        QFETCH(double, hexMm);
        QFETCH(QStringList, more);
        const QString out = path(u"scale.pdf"_qs);
        QCOMPARE(run_headless_export(exportArgs(
                     out, QStringList{u"--hex-numbers"_qs, u"--hex-size"_qs, hexSize} + more)),
                 0);
        const auto text = poppler(QStringLiteral("pdftotext"), {u"-bbox"_qs, u"-f"_qs, u"1"_qs,
                                                                u"-l"_qs, u"3"_qs, out, u"-"_qs});
        if (!text)
            QSKIP("pdftotext (poppler-utils) is not installed");
        // Each hex number is written twice, the shadow 2 map pixels right of the number;
        // a reader may keep both or only one. The leftmost is the number itself.
        const QList<double> first = word_lefts(*text, u"0102"_qs);
        const QList<double> eleventh = word_lefts(*text, u"1102"_qs);
        QVERIFY2(!first.isEmpty() && !eleventh.isEmpty(), qPrintable(*text));
        const double measured_mm = (*std::min_element(eleventh.begin(), eleventh.end()) -
                                    *std::min_element(first.begin(), first.end())) *
                                   25.4 / 72;
        const double expected_mm = 440 * hexMm / 51;
        QVERIFY2(qAbs(measured_mm / expected_mm - 1) < 0.005,
                 qPrintable(u"%1 mm against %2 mm"_qs.arg(measured_mm).arg(expected_mm)));
    }

    // A Safe print labels its sheets and names the map, as text.
    void safeLabels() {
        const QString out = path(u"safe.pdf"_qs);
        QCOMPARE(run_headless_export(exportArgs(out, {u"--marks"_qs})), 0);
        const auto text = poppler(QStringLiteral("pdftotext"), {out, u"-"_qs});
        if (!text)
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString flat = text->simplified();
        for (const QString& part : {u"row 1, column 1 of 1x2"_qs, u"row 1, column 2 of 1x2"_qs,
                                    u"Board 7"_qs, u"2 sheets, 1x2"_qs})
            QVERIFY2(flat.contains(part), qPrintable(part + u" missing from: "_qs + flat));
    }

    // The assembly page of a 2 by 2 Safe print numbers the sheets "row,column" where they
    // lie: 1,2 right of 1,1, 2,1 below it, 2,2 right of 2,1 and below 1,2; sheets of one
    // column have their numbers centred on one line.
    void assemblyNumbersInTheirPlaces() {
        Tileset tiles;
        QCOMPARE(Loadgraphics(tileset_, tiles), std::nullopt);
        const QString square = path(u"Square.qor"_qs); // 564 by 654 map pixels: 2 by 2 sheets
        QCOMPARE(write_map_file(square, busyMap(12, 12, tiles, 3), QString()), std::nullopt);
        const QString out = path(u"assembly.pdf"_qs);
        QCOMPARE(run_headless_export(
                     {u"--export"_qs, out, u"--tileset"_qs, tileset_, u"--marks"_qs, square}),
                 0);
        const auto text = poppler(QStringLiteral("pdftotext"), {u"-bbox"_qs, u"-f"_qs, u"1"_qs,
                                                                u"-l"_qs, u"1"_qs, out, u"-"_qs});
        if (!text)
            QSKIP("pdftotext (poppler-utils) is not installed");
        // The middle of each number's box, in points.
        QHash<QString, QPointF> at;
        static const QRegularExpression box(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                           "yMax=\"([0-9.]+)\">([0-9],[0-9])</word>"));
        for (const QRegularExpressionMatch& m : box.globalMatch(*text)) {
            QVERIFY2(!at.contains(m.captured(5)), qPrintable(m.captured(5) + u" twice"_qs));
            at.insert(m.captured(5),
                      QPointF((m.captured(1).toDouble() + m.captured(3).toDouble()) / 2,
                              (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2));
        }
        QCOMPARE(at.size(), 4);
        const QPointF n11 = at.value(u"1,1"_qs), n12 = at.value(u"1,2"_qs),
                      n21 = at.value(u"2,1"_qs), n22 = at.value(u"2,2"_qs);
        QVERIFY(n12.x() > n11.x() + 10 && n22.x() > n21.x() + 10);
        QVERIFY(n21.y() > n11.y() + 10 && n22.y() > n12.y() + 10);
        QVERIFY(qAbs(n11.x() - n21.x()) < 1 && qAbs(n12.x() - n22.x()) < 1);
    }

    // A failed write leaves no file and exits 1.
    void writeFails() {
        const QString out = path(u"no-folder/out.pdf"_qs);
        QCOMPARE(run_headless_export(exportArgs(out, {})), 1);
        QVERIFY(!QFile::exists(out));
    }
};

QTEST_MAIN(TestPrintExport)
#include "test_print_export.moc"
