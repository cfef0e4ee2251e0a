// SPDX-License-Identifier: MIT
// Texts drawn on every kind of picture: the text painter against QPainter's own text,
// the halo, exports in bands, and the print read back as PDF text.
#include "model/hexgeometry.h"
#include "model/textlayout.h"
#include "support/renderfixture.h"
#include "view/mapexport.h"
#include "view/printpage.h"
#include "view/textpainter.h"
#include "view/textraster.h"

#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

MapText sampleText(const QString& words, QPointF at, double angle, TextAlign align,
                   bool halo = false) {
    MapText t;
    t.words = words;
    t.position = at;
    t.angle = angle;
    t.style.size = 18;
    t.style.align = align;
    t.style.halo = halo;
    t.style.colour = 0xff203040;
    return t;
}

QImage blank(QSize size, QRgb colour = 0xffffffff) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

/// Pixels whose colours differ by more than `tolerance` in a channel.
int differing(const QImage& a, const QImage& b, int tolerance = 0) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++count;
        }
    return count;
}

/// The box of the pixels of `image` that are not `background`.
QRect inkBox(const QImage& image, QRgb background = 0xffffffff) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

/// A map of `width` by `height` plain hexes with `texts`.
SceneFixture textScene(int width, int height, std::vector<MapText> texts) {
    SceneFixture s;
    s.tiles = renderTileset();
    s.hexmap = plainMap(width, height);
    s.hexmap.texts() = std::move(texts);
    return s;
}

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

/// A word's box on a page, in points from the page's top-left corner.
struct WordBox {
    int page = 0; ///< from 1
    QRectF box;
};

/// Every box of `word` in pdftotext's -bbox output.
QList<WordBox> word_boxes(const QString& html, const QString& word) {
    QList<WordBox> out;
    int page = 0;
    static const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (const QRegularExpressionMatch& m : item.globalMatch(html)) {
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        if (m.captured(5) == word)
            out.push_back(
                {page, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                              QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return out;
}

} // namespace

class TestTextDrawing : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // The words stand where QPainter::drawText(rect, alignment | AlignVCenter) puts them
    // in a rectangle around the anchor, turned about it: the lines, their alignment,
    // their height and the turn are QPainter's own.
    void wordsStandAsQPainterSetsThem_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("bold");
        const QString three = QStringLiteral("Road to\nCaen and\nthe Mill");
        QTest::newRow("one line, centred")
            << u"Hill 112"_qs << 0.0 << int(TextAlign::Centre) << false;
        QTest::newRow("one line, left") << u"Hill 112"_qs << 0.0 << int(TextAlign::Left) << false;
        QTest::newRow("one line, right, bold")
            << u"Hill 112"_qs << 0.0 << int(TextAlign::Right) << true;
        QTest::newRow("three lines, centred") << three << 0.0 << int(TextAlign::Centre) << false;
        QTest::newRow("three lines, right") << three << 0.0 << int(TextAlign::Right) << false;
        QTest::newRow("turned 30, left") << three << 30.0 << int(TextAlign::Left) << false;
        QTest::newRow("turned -90, centred")
            << u"River Orne"_qs << -90.0 << int(TextAlign::Centre) << true;
        QTest::newRow("turned 147.5, right") << three << 147.5 << int(TextAlign::Right) << false;
    }
    void wordsStandAsQPainterSetsThem() {
        QFETCH(QString, words);
        QFETCH(double, angle);
        QFETCH(int, align);
        QFETCH(bool, bold);
        MapText text = sampleText(words, QPointF(150.25, 120.5), angle, TextAlign(align));
        text.style.bold = bold;
        QImage ours = blank(QSize(300, 240));
        {
            QPainter painter(&ours);
            paint_map_text(painter, text, layout_text(text));
        }
        QImage theirs = blank(QSize(300, 240));
        {
            QPainter painter(&theirs);
            painter.translate(text.position);
            painter.rotate(-angle);
            painter.setFont(text_font(text.style));
            painter.setPen(QColor::fromRgb(text.style.colour));
            constexpr double kFar = 1000;
            const QRectF room = align == int(TextAlign::Left) ? QRectF(0, -kFar, kFar, 2 * kFar)
                                : align == int(TextAlign::Right)
                                    ? QRectF(-kFar, -kFar, kFar, 2 * kFar)
                                    : QRectF(-kFar, -kFar, 2 * kFar, 2 * kFar);
            const int flags =
                Qt::AlignVCenter | (align == int(TextAlign::Left)    ? Qt::AlignLeft
                                    : align == int(TextAlign::Right) ? Qt::AlignRight
                                                                     : Qt::AlignHCenter);
            painter.drawText(room, flags, words);
        }
        const QRect ink = inkBox(ours), expected = inkBox(theirs);
        QVERIFY(ink.isValid());
        if (angle == 0) {
            QVERIFY(ours == theirs);
            return;
        }
        // Turned, a letter may be rounded to a neighbouring sub-pixel place: the ink
        // covers the same box within a pixel, and few pixels differ.
        int ink_pixels = 0;
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x)
                ink_pixels += ours.pixel(x, y) != 0xffffffff;
        const int off = differing(ours, theirs, 8);
        QVERIFY2(std::abs(ink.left() - expected.left()) <= 1 &&
                     std::abs(ink.right() - expected.right()) <= 1 &&
                     std::abs(ink.top() - expected.top()) <= 1 &&
                     std::abs(ink.bottom() - expected.bottom()) <= 1,
                 "the ink of the words is not where QPainter puts it");
        QVERIFY2(off * 20 <= ink_pixels,
                 qPrintable(u"%1 of %2 pixels differ"_qs.arg(off).arg(ink_pixels)));
    }

    // The halo: the letters keep their colour, the ground around them takes the halo's
    // colour, and nothing beyond the halo's reach changes.
    void haloSurroundsTheLetters() {
        const QSize size(240, 120);
        const QRgb ground = 0xff004000;
        MapText plain = sampleText(u"Caen"_qs, QPointF(120, 60), 0, TextAlign::Centre);
        plain.style.colour = 0xff000000;
        MapText haloed = plain;
        haloed.style.halo = true;
        haloed.style.halo_colour = 0xffffff00;
        QImage without = blank(size, ground), with = blank(size, ground);
        {
            QPainter p(&without);
            paint_map_text(p, plain, layout_text(plain));
        }
        const TextLayout layout = layout_text(haloed);
        {
            QPainter p(&with);
            paint_map_text(p, haloed, layout);
        }
        int letters = 0, halo = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = without.pixel(x, y), b = with.pixel(x, y);
                if (qGreen(a) <= 1) {
                    ++letters;
                    // The letters' solid pixels stay the letters' colour (a last bit of
                    // halo may show in the last bits of a channel).
                    QVERIFY(qRed(b) <= 8 && qGreen(b) <= 8 && qBlue(b) <= 8);
                }
                if (b == 0xffffff00)
                    ++halo;
                if (!layout.map_bounds.contains(QPointF(x + 0.5, y + 0.5)))
                    QCOMPARE(b, ground);
            }
        QVERIFY(letters > 30);
        QVERIFY2(halo > letters / 2, qPrintable(u"%1 halo pixels"_qs.arg(halo)));
        // The halo stays near the letters: within its reach of their ink.
        const QRect ink = inkBox(without, ground);
        const QRect reach = inkBox(with, ground);
        QVERIFY(reach.contains(ink));
        const int grown = int(std::ceil(layout.halo_reach)) + 1;
        QVERIFY2(ink.adjusted(-grown, -grown, grown, grown).contains(reach),
                 qPrintable(u"ink %1,%2 %3x%4, halo %5,%6 %7x%8"_qs.arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(reach.x())
                                .arg(reach.y())
                                .arg(reach.width())
                                .arg(reach.height())));
    }

    // Drawn band by band, the texts give exactly the pixels of the whole picture, at
    // every scale and band height, with texts turned, across tiles and cut by the edges.
    void bandsGiveTheWholePicture_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QList<int>>("heights");
        QTest::newRow("scale 1") << 1 << QList<int>{3, 64};
        QTest::newRow("scale 2") << 2 << QList<int>{11, 100};
        QTest::newRow("scale 3") << 3 << QList<int>{37};
    }
    void bandsGiveTheWholePicture() {
        QFETCH(int, scale);
        QFETCH(QList<int>, heights);
        std::vector<MapText> texts = {
            sampleText(u"Hill 112"_qs, QPointF(40.5, 30.25), 0, TextAlign::Centre, true),
            sampleText(u"River Orne\nflows north"_qs, QPointF(150.015625, 90), 33.3,
                       TextAlign::Left, true),
            sampleText(u"Across the edge"_qs, QPointF(2, 150), -12, TextAlign::Right, true),
        };
        MapText big = sampleText(u"TITLE"_qs, QPointF(120, 110), 8, TextAlign::Centre, true);
        big.style.size = 90; // wider than a tile at scale 2 and 3
        texts.push_back(big);
        const QSize size(260 * scale, 200 * scale);
        const TextRaster raster(texts, scale);
        QImage whole = blank(size, 0xff336699);
        raster.draw(whole, QPoint(0, 0));
        QVERIFY(differing(whole, blank(size, 0xff336699)) > 500);
        for (const int rows : heights) {
            QImage banded = blank(size, 0xff336699);
            for (int top = 0; top < size.height(); top += rows) {
                QImage band =
                    blank(QSize(size.width(), std::min(rows, size.height() - top)), 0xff336699);
                raster.draw(band, QPoint(0, top));
                QPainter(&banded).drawImage(0, top, band);
            }
            QVERIFY2(banded == whole, qPrintable(u"bands of %1 rows"_qs.arg(rows)));
        }
    }

    // The export holds the texts over the map, where and as large as the map places them
    // at every scale, and leaves every other pixel as a map without texts has it; an
    // export of the same map without texts is unchanged.
    void exportsDrawTextsOverTheMap_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("scale 1") << 1;
        QTest::newRow("scale 2") << 2;
        QTest::newRow("scale 4") << 4;
    }
    void exportsDrawTextsOverTheMap() {
        QFETCH(int, scale);
        MapText text = sampleText(u"Hill 112"_qs, QPointF(101.5, 80.25), 0, TextAlign::Centre);
        text.style.colour = 0xffff00ff; // no tile of the test tileset has it
        SceneFixture with = textScene(5, 4, {text});
        SceneFixture without = textScene(5, 4, {});
        ExportOptions options;
        options.scale = scale;
        const QString a = dir_.filePath(u"with.png"_qs), b = dir_.filePath(u"without.png"_qs);
        QCOMPARE(export_map_with(with, a, options, {}, 2, 40), std::nullopt);
        QCOMPARE(export_map_with(without, b, options, {}, 2, 40), std::nullopt);
        const QImage pa = QImage(a).convertToFormat(QImage::Format_RGB32);
        const QImage pb = QImage(b).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(pa.size(), pb.size());
        const QRectF bounds = layout_text(text).map_bounds;
        const QRectF scaled(bounds.topLeft() * scale, bounds.size() * scale);
        QRect magenta;
        for (int y = 0; y < pa.height(); ++y)
            for (int x = 0; x < pa.width(); ++x) {
                if (!scaled.contains(QPointF(x + 0.5, y + 0.5)))
                    QCOMPARE(pa.pixel(x, y), pb.pixel(x, y));
                if (pa.pixel(x, y) == 0xffff00ff)
                    magenta |= QRect(x, y, 1, 1);
            }
        // The letters' middle is the anchor, and they are `scale` times as large.
        const QRectF ink = QRectF(magenta);
        QVERIFY2(std::abs(ink.center().x() - text.position.x() * scale) <= 1.5 * scale &&
                     std::abs(ink.center().y() - text.position.y() * scale) <= 4.0 * scale,
                 qPrintable(u"ink centre %1,%2"_qs.arg(ink.center().x()).arg(ink.center().y())));
        QVERIFY(ink.height() > 10 * scale && ink.height() < 18 * scale);
        // A map without texts: the export is the map composed alone.
        if (scale == 1)
            QCOMPARE(pb, composeWholeMap(without));
    }

    // Printed, the words are PDF text at the places the map gives them, within half a
    // millimetre, on every sheet that shows them (a Safe print's sheets overlap).
    void printedWordsStandWhereTheMapPlacesThem_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("semi-quick") << int(PrintMode::SemiQuick);
        QTest::newRow("safe") << int(PrintMode::Safe);
    }
    void printedWordsStandWhereTheMapPlacesThem() {
        QFETCH(int, mode);
        struct Placed {
            QString word;
            QPointF at;
            TextAlign align;
        };
        PrintOptions options;
        options.mode = PrintMode(mode);
        options.hex_size_mm = 31.75; // 1.25 in
        options.level_tags = false;
        PageLayout layout;
        QCOMPARE(make_page_layout(export_size(17, 13), options, layout), std::nullopt);
        QVERIFY(layout.pages.size() >= 4);
        // A word near the middle of each of four sheets, aligned each way.
        const auto middle = [&](int i, QPointF by) {
            return QPointF(QRectF(layout.pages[std::size_t(i)].area).center() + by);
        };
        const std::vector<Placed> placed = {
            {u"Villers"_qs, middle(0, {10.5, -30}), TextAlign::Centre},
            {u"Hill112"_qs, middle(1, {-20, 12.25}), TextAlign::Left},
            {u"Orne"_qs, middle(2, {30, 0}), TextAlign::Right},
            {u"Caen"_qs, middle(3, {0.5, 40}), TextAlign::Centre}};
        std::vector<MapText> texts;
        for (const Placed& p : placed) {
            MapText t = sampleText(p.word, p.at, 0, p.align, true);
            t.style.size = 24;
            texts.push_back(t);
        }
        SceneFixture s = textScene(17, 13, texts);
        const QString pdf = dir_.filePath(u"texts.pdf"_qs);
        QCOMPARE(write_print_pdf(s, options, pdf), std::nullopt);
        const auto html = poppler(u"pdftotext"_qs, {u"-bbox"_qs, pdf, u"-"_qs});
        if (!html)
            QSKIP("pdftotext (poppler-utils) is not installed");
        constexpr double kPointsPerMm = 72 / 25.4;
        const int first_sheet = layout.assembly_page ? 2 : 1;
        for (const Placed& p : placed) {
            const QList<WordBox> boxes = word_boxes(*html, p.word);
            int sheets = 0;
            for (std::size_t i = 0; i < layout.pages.size(); ++i) {
                const PrintPage& page = layout.pages[i];
                if (!QRectF(page.area).adjusted(45, 20, -45, -20).contains(p.at))
                    continue; // only sheets that show the whole word
                ++sheets;
                const QPointF expected_mm =
                    page.place_mm.topLeft() +
                    (p.at - QPointF(page.area.topLeft())) * layout.mm_per_pixel;
                const int number = first_sheet + int(i);
                const auto it = std::find_if(boxes.begin(), boxes.end(),
                                             [&](const WordBox& b) { return b.page == number; });
                QVERIFY2(it != boxes.end(),
                         qPrintable(p.word + u" not on sheet "_qs + QString::number(number)));
                const QRectF box_mm(it->box.topLeft() / kPointsPerMm,
                                    it->box.size() / kPointsPerMm);
                const double x = p.align == TextAlign::Left    ? box_mm.left()
                                 : p.align == TextAlign::Right ? box_mm.right()
                                                               : box_mm.center().x();
                const QString where = u"%1 on sheet %2: %3,%4 mm, expected %5,%6"_qs.arg(p.word)
                                          .arg(number)
                                          .arg(x)
                                          .arg(box_mm.center().y())
                                          .arg(expected_mm.x())
                                          .arg(expected_mm.y());
                QVERIFY2(std::abs(x - expected_mm.x()) <= 0.5, qPrintable(where));
                QVERIFY2(std::abs(box_mm.center().y() - expected_mm.y()) <= 0.5, qPrintable(where));
            }
            QVERIFY2(sheets >= 1, qPrintable(p.word));
        }
    }
};

QTEST_MAIN(TestTextDrawing)
#include "test_textdrawing.moc"
