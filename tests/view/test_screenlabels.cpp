// SPDX-License-Identifier: MIT
// Below 100 % the view writes hex numbers and level tags at a size read on screen over
// the reduced picture, sharp, where they fit, and leaves them out where they do not
// (25 %), instead of averaging their pixels into smudges. Pictures that do not ask for
// it (exports, print, the overview) reduce the labels with the rest.
#include "model/hexgeometry.h"
#include "model/hexlabels.h"
#include "support/renderfixture.h"
#include "tileset/loadgraphics.h"
#include "view/mapcompose.h"
#include "view/reducedcompose.h"
#include "view/reducedtiles.h"
#include "view/screenlabels.h"
#include "view/zoomlevels.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

using namespace qor;
using namespace qor::test;

namespace {

/// A map of plain hexes, each with its number and a level tag: "-50" (the widest),
/// "12", "-3" and "7" in turn; in the default tileset, which the reduced view composes
/// straight at the reduced size, or in the pattern tileset, which it composes at full
/// size and averages.
SceneFixture labelledScene(int width, int height, bool default_tileset = true) {
    SceneFixture s;
    if (!default_tileset)
        s.tiles = renderTileset();
    else if (const auto error = Loadgraphics(QStringLiteral(QOR_DEFAULT_TILESET_DIR), s.tiles))
        qFatal("cannot load the default tileset: %s", qPrintable(*error));
    s.hexmap = plainMap(width, height);
    const int levels[] = {50, 112, 97, 107};
    for (int col = 1; col <= width; ++col)
        for (int row = 1; row <= height; ++row) {
            s.hexmap.at(col, row).level = std::uint8_t(levels[(col + row) % 4]);
            s.hexmap.at(col, row).level_tag = true;
        }
    s.look.water_level = -50; // all dry: the ground patterns show
    s.look.hex_numbering = true;
    s.look.font.color = QColor(255, 255, 0);
    s.look.labels_at_screen_size = true;
    return s;
}

/// A label as the reduced picture shows it: its text and its box (whole map pixels).
struct PlacedLabel {
    QString text;
    QRect box;
};

/// Every label of the map at `zoom`, boxes empty where a label is left out.
std::vector<PlacedLabel> placedLabels(const SceneFixture& s, const ComposeScale& zoom) {
    std::vector<PlacedLabel> labels;
    const QFont& font = s.look.font.font;
    for (int col = 1; col <= s.map_width(); ++col)
        for (int row = 1; row <= s.map_height(); ++row) {
            const QString tag = level_tag_text(s.hexmap.at(col, row).level);
            const QString number = hex_number_text(col, row);
            labels.push_back(
                {tag, screen_label_box(tag, font,
                                       screen_label_room(col, row, LabelKind::LevelTag, zoom))});
            labels.push_back({number, screen_label_box(number, font,
                                                       screen_label_room(
                                                           col, row, LabelKind::HexNumber, zoom))});
        }
    return labels;
}

/// The whole map composed at `zoom`.
QImage reduced(const MapScene& s, const ComposeScale& zoom) {
    const QSize whole = export_size(s.map_width(), s.map_height());
    // Whole reduced pixels: the size rounded down to a multiple of the denominator.
    const QRect area(0, 0, whole.width() / zoom.den * zoom.den,
                     whole.height() / zoom.den * zoom.den);
    QImage picture;
    compose_map(picture, s, area, zoom);
    return picture;
}

} // namespace

class TestScreenLabels : public QObject {
    Q_OBJECT
private slots:
    // At 67, 50 and 33 % every label is written, its digits at least five pixels tall
    // (screen size, not the zoom's), sharp: inside its box only the font's colour, the
    // black outline and the hexes as they are without labels; outside every box the
    // picture is the one without labels, so no letter is averaged into the hexes. The
    // same with the grid on, where the map is composed at full size and averaged.
    void labelsAreWrittenAtScreenSize_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("default_tileset");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<int>("longest_tag"); // characters of the longest tag written
        QTest::newRow("67 %") << 67 << true << false << 3;
        QTest::newRow("50 %") << 50 << true << false << 3;
        QTest::newRow("33 %: numbers, and tags of up to two characters")
            << 33 << true << false << 2;
        QTest::newRow("67 %, pattern tileset") << 67 << false << false << 3;
        QTest::newRow("33 %, pattern tileset") << 33 << false << false << 2;
        QTest::newRow("67 % with the grid") << 67 << true << true << 3;
    }
    void labelsAreWrittenAtScreenSize() {
        QFETCH(int, percent);
        QFETCH(bool, default_tileset);
        QFETCH(bool, grid);
        QFETCH(int, longest_tag);
        const ComposeScale zoom = zoom_level(percent).scale();
        SceneFixture s = labelledScene(7, 6, default_tileset);
        s.look.hex_grid = grid;
        // Which way the picture is composed: straight at the reduced size, or at full
        // size and averaged (the grid, the pattern tileset).
        QImage probe(QSize(120, 100), QImage::Format_RGB32);
        QCOMPARE(compose_reduced(probe, s, QRect(0, 0, 360, 300), zoom), default_tileset && !grid);
        const QImage with = reduced(s, zoom);
        SceneFixture bare = s;
        bare.look.labels = false;
        const QImage without = reduced(bare, zoom);
        const QRgb ink = s.look.font.color.rgb();
        const QRgb outline = qRgb(0, 0, 0);

        QImage outside = with;
        for (const PlacedLabel& label : placedLabels(s, zoom)) {
            const bool tag = label.text.size() < 4;
            // Every number is written; every tag up to the longest that fits.
            QCOMPARE(label.box.isEmpty(), tag && label.text.size() > longest_tag);
            if (label.box.isEmpty())
                continue;
            QVERIFY(with.rect().contains(label.box));
            int ink_top = label.box.bottom(), ink_bottom = label.box.top(), inked = 0;
            for (int y = label.box.top(); y <= label.box.bottom(); ++y)
                for (int x = label.box.left(); x <= label.box.right(); ++x) {
                    const QRgb p = with.pixel(x, y);
                    if (p == ink) {
                        ++inked;
                        ink_top = std::min(ink_top, y);
                        ink_bottom = std::max(ink_bottom, y);
                    }
                    QVERIFY2(p == ink || p == outline || p == without.pixel(x, y),
                             qPrintable(QStringLiteral("%1: a blended pixel at (%2, %3)")
                                            .arg(label.text)
                                            .arg(x)
                                            .arg(y)));
                    outside.setPixel(x, y, without.pixel(x, y));
                }
            QVERIFY2(inked >= 4 * label.text.size(), qPrintable(label.text));
            // Screen size: the digits at least five pixels tall, at any zoom.
            QVERIFY2(ink_bottom - ink_top + 1 >= 5, qPrintable(label.text));
        }
        QCOMPARE(differingPixels(outside, without), 0);
    }

    // Numbers of five and six characters are one line when zoomed out, written smaller:
    // they fit at 67 and 50 %, not at 33 %, where four-digit numbers in the same place
    // still do.
    void longNumbers_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("written");
        QTest::newRow("67 %") << 67 << true;
        QTest::newRow("50 %") << 50 << true;
        QTest::newRow("33 %") << 33 << false;
    }
    void longNumbers() {
        QFETCH(int, percent);
        QFETCH(bool, written);
        const ComposeScale zoom = zoom_level(percent).scale();
        const QFont font = MapFont::defaultFont();
        for (const auto& [col, row] : {std::pair{100, 100}, {244, 121}, {255, 255}}) {
            const QRect room = screen_label_room(col, row, LabelKind::HexNumber, zoom);
            for (const QString& text : {hex_number_text(col, row), hex_number_text(col, 99)})
                QCOMPARE(!screen_label_box(text, font, room).isEmpty(), written);
            QVERIFY(!screen_label_box(hex_number_text(99, 99), font, room).isEmpty());
        }
    }

    // At 25 % no label fits: the picture is the one without labels.
    void labelsAreLeftOutWhereTheyCannotFit() {
        const ComposeScale zoom = zoom_level(25).scale();
        SceneFixture s = labelledScene(7, 6);
        for (const PlacedLabel& label : placedLabels(s, zoom))
            QVERIFY2(label.box.isEmpty(), qPrintable(label.text));
        const QImage with = reduced(s, zoom);
        s.look.labels = false;
        QCOMPARE(differingPixels(with, reduced(s, zoom)), 0);
    }

    // Labels of neighbouring hexes never cover each other, and each stays within its
    // own hex picture's reduced rectangle.
    void labelsKeepApart_data() {
        QTest::addColumn<int>("percent");
        for (const int percent : {67, 50, 33})
            QTest::addRow("%d %%", percent) << percent;
    }
    void labelsKeepApart() {
        QFETCH(int, percent);
        const ComposeScale zoom = zoom_level(percent).scale();
        // Columns and rows past 10: the widest four-digit numbers.
        SceneFixture s = labelledScene(16, 14);
        const std::vector<PlacedLabel> labels = placedLabels(s, zoom);
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                QVERIFY2(!labels[i].box.intersects(labels[j].box),
                         qPrintable(labels[i].text + u" and "_qs + labels[j].text));
        for (int col = 1; col <= 16; ++col)
            for (int row = 1; row <= 14; ++row) {
                const QRect picture = hex_picture_rect(col, row);
                const QRect shown(QPoint(picture.left() * zoom.num / zoom.den,
                                         picture.top() * zoom.num / zoom.den),
                                  QPoint((picture.right() + 1) * zoom.num / zoom.den - 1,
                                         (picture.bottom() + 1) * zoom.num / zoom.den - 1));
                for (const LabelKind kind : {LabelKind::HexNumber, LabelKind::LevelTag})
                    QVERIFY(shown.contains(screen_label_room(col, row, kind, zoom)));
            }
    }

    // The view's tiles put together show the labels as one picture of the whole area
    // does: labels across the seams of tiles and of composing strips lose nothing.
    void tilesMeetWithoutSeams_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QPoint>("origin");
        QTest::newRow("67 % scrolled") << 67 << QPoint(300, 98);
        QTest::newRow("50 % across tile seams") << 50 << QPoint(113, 117);
        QTest::newRow("33 % across tile seams") << 33 << QPoint(150, 150);
    }
    void tilesMeetWithoutSeams() {
        QFETCH(int, percent);
        QFETCH(QPoint, origin);
        const ZoomLevel zoom = zoom_level(percent);
        const SceneFixture s = labelledScene(30, 26);
        const QSize shown(260, 190);
        ReducedTiles tiles;
        tiles.setZoom(zoom);
        QImage target(shown, QImage::Format_RGB32);
        tiles.paint(target, s, origin);
        // The same area in one piece (tiles start at map pixel 0, 0).
        const QPoint map_origin(origin.x() * zoom.den / zoom.num, origin.y() * zoom.den / zoom.num);
        QCOMPARE(map_origin.x() * zoom.num % zoom.den, 0);
        QCOMPARE(map_origin.y() * zoom.num % zoom.den, 0);
        QImage whole;
        compose_map(whole, s,
                    QRect(map_origin, QSize(shown.width() * zoom.den / zoom.num,
                                            shown.height() * zoom.den / zoom.num)),
                    zoom.scale());
        QCOMPARE(differingPixels(target, whole.copy(QRect(QPoint(0, 0), shown))), 0);
        // And the labels are there.
        SceneFixture bare = s;
        bare.look.labels = false;
        QImage unlabelled(shown, QImage::Format_RGB32);
        ReducedTiles plain;
        plain.setZoom(zoom);
        plain.paint(unlabelled, bare, origin);
        QVERIFY(differingPixels(target, unlabelled) > 1000);
    }
};

QTEST_MAIN(TestScreenLabels)
#include "test_screenlabels.moc"
