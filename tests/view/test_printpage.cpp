// SPDX-License-Identifier: MIT
// Sheets painted into pictures at a resolution where one map pixel is one dot: each
// sheet shows its area of the map at its place, and the sheets of a print pieced
// together by their areas give the whole map.
#include "model/hexgeometry.h"
#include "support/renderfixture.h"
#include "support/tilesetfixture.h"
#include "tileset/loadgraphics.h"
#include "view/mapcompose.h"
#include "view/pagelayout.h"
#include "view/printmarks.h"
#include "view/printpage.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace qor;
using namespace qor::test;

namespace {

/// 1 in hexes at 51 dots per inch: a map pixel is a dot.
constexpr int kDpi = 51;
constexpr double kHexMm = 25.4;

/// The first point where two pictures differ by more than a rounding step, if any.
std::optional<QPoint> first_difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return QPoint(-1, -1);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                std::abs(qBlue(p) - qBlue(q)) > 2)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

QString where(std::optional<QPoint> p) {
    return p ? QStringLiteral("differs at %1,%2").arg(p->x()).arg(p->y()) : QString();
}

/// Sheets photographed at 10 dots a millimetre.
constexpr double kDotsPerMm = 10;

/// Sheet `index` of `layout` painted on white at kDotsPerMm.
QImage paint_sheet(const MapScene& s, const PageLayout& layout, const PrintOptions& options,
                   int index) {
    QImage sheet((layout.paper_mm * kDotsPerMm).toSize(), QImage::Format_RGB32);
    sheet.setDotsPerMeterX(qRound(kDotsPerMm * 1000));
    sheet.setDotsPerMeterY(qRound(kDotsPerMm * 1000));
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    paint_print_page(painter, s, layout, options, index);
    return sheet;
}

/// The dot at a place in millimetres.
QPoint dot_at(QPointF mm) {
    return QPoint(qRound(mm.x() * kDotsPerMm), qRound(mm.y() * kDotsPerMm));
}

/// The darkest grey among the dots around `mm` (a 3 by 3 square).
int darkest_near(const QImage& sheet, QPointF mm) {
    const QPoint c = dot_at(mm);
    int darkest = 255;
    for (int y = c.y() - 1; y <= c.y() + 1; ++y)
        for (int x = c.x() - 1; x <= c.x() + 1; ++x)
            if (sheet.valid(x, y))
                darkest = std::min(darkest, qGray(sheet.pixel(x, y)));
    return darkest;
}

/// How far from a mark's centre its cross is probed: well inside the cross (which is a
/// fair part of the margin wide) and clear of a crop mark along the line it sits on.
double probe_arm(double margin) {
    return 0.2 * margin;
}

/// A registration mark is a circle with a cross through its centre: the centre and the
/// four arms of the cross are inked.
bool mark_at(const QImage& sheet, QPointF centre, double margin) {
    const double arm = probe_arm(margin);
    for (const QPointF p : {centre, centre + QPointF(arm, 0), centre - QPointF(arm, 0),
                            centre + QPointF(0, arm), centre - QPointF(0, arm)})
        if (darkest_near(sheet, p) >= 128)
            return false;
    return true;
}

/// No mark at `centre`: no ink on the arm of a cross across the line the mark would sit
/// on (a crop mark may run along that line itself).
bool no_mark_at(const QImage& sheet, QPointF centre, double margin, bool on_vertical_line) {
    const QPointF arm =
        on_vertical_line ? QPointF(probe_arm(margin), 0) : QPointF(0, probe_arm(margin));
    return darkest_near(sheet, centre + arm) > 160 && darkest_near(sheet, centre - arm) > 160;
}

/// One place a registration mark may stand on a sheet, and whether it must.
struct MarkPlace {
    QPointF centre;
    bool on_vertical_line; ///< the mark sits on a line x = const (above or below the picture)
    bool expected;
    QString name;
};

/// Every place a mark could stand: both lines of each edge's strip (the picture's edge
/// and the strip's inner edge), in the middle of the margins on both sides. A mark
/// belongs there only when the edge is shared with a neighbour.
std::vector<MarkPlace> mark_places(const PageLayout& layout, const PrintPage& page, double margin) {
    const QRectF& r = page.place_mm;
    const double overlap = layout.overlap_pixels * layout.mm_per_pixel;
    const bool left = page.column > 1, right = page.column < layout.columns;
    const bool top = page.row > 1, bottom = page.row < layout.rows;
    std::vector<MarkPlace> places;
    const struct {
        double x;
        bool shared;
        const char* name;
    } xs[] = {{r.left(), left, "left edge"},
              {r.left() + overlap, left, "left strip"},
              {r.right() - overlap, right, "right strip"},
              {r.right(), right, "right edge"}};
    for (const auto& x : xs) {
        places.push_back({{x.x, r.top() - margin / 2},
                          true,
                          x.shared,
                          QStringLiteral("%1, above").arg(QLatin1StringView(x.name))});
        places.push_back({{x.x, r.bottom() + margin / 2},
                          true,
                          x.shared,
                          QStringLiteral("%1, below").arg(QLatin1StringView(x.name))});
    }
    const struct {
        double y;
        bool shared;
        const char* name;
    } ys[] = {{r.top(), top, "top edge"},
              {r.top() + overlap, top, "top strip"},
              {r.bottom() - overlap, bottom, "bottom strip"},
              {r.bottom(), bottom, "bottom edge"}};
    for (const auto& y : ys) {
        places.push_back({{r.left() - margin / 2, y.y},
                          false,
                          y.shared,
                          QStringLiteral("%1, left").arg(QLatin1StringView(y.name))});
        places.push_back({{r.right() + margin / 2, y.y},
                          false,
                          y.shared,
                          QStringLiteral("%1, right").arg(QLatin1StringView(y.name))});
    }
    return places;
}

} // namespace

class TestPrintPage : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    SceneFixture s_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString tiles = dir_.filePath(QStringLiteral("tiles")) + u'/';
        QCOMPARE(writeTinyTileset(tiles, TinyTilesetOptions::withZones(3)), QString());
        QCOMPARE(Loadgraphics(tiles, s_.tiles), std::nullopt);
        s_.hexmap = busyMap(12, 12, s_.tiles, 9);
    }

    void sheetsShowTheirAreas_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("safe portrait") << int(PrintMode::Safe) << false;
        QTest::newRow("safe landscape") << int(PrintMode::Safe) << true;
        QTest::newRow("semi-quick portrait") << int(PrintMode::SemiQuick) << false;
    }
    void sheetsShowTheirAreas() {
        QFETCH(int, mode);
        QFETCH(bool, landscape);
        PrintOptions options;
        options.mode = PrintMode(mode);
        options.hex_size_mm = kHexMm;
        options.orientation = landscape ? PaperOrientation::Landscape : PaperOrientation::Portrait;
        options.margin_mm = 24 * 25.4 / kDpi; // 24 dots
        options.level_tags = false;           // text is written over the picture
        options.draft = true;                 // the screen-size picture: one dot a pixel
        const QSize map = export_size(s_.map_width(), s_.map_height());
        PageLayout layout;
        QVERIFY(!make_page_layout(map, options, layout));
        // Landscape takes 2 sheets: the 16 pixels past the first column fit in its
        // widened margins.
        QVERIFY(layout.pages.size() >= (landscape ? 2u : 4u));

        QImage whole;
        compose_map(whole, print_picture_scene(s_), QRect(QPoint(0, 0), map));
        QImage pieced(map, QImage::Format_RGB32);
        pieced.fill(Qt::magenta);
        const double dots_per_mm = kDpi / 25.4;
        const QSize sheet_size = (layout.paper_mm * dots_per_mm).toSize();
        const int first = layout.assembly_page ? 1 : 0;
        for (int index = first; index < layout.page_count(); ++index) {
            const PrintPage& page = layout.pages[std::size_t(index - first)];
            QImage sheet(sheet_size, QImage::Format_RGB32);
            sheet.setDotsPerMeterX(qRound(kDpi / 0.0254));
            sheet.setDotsPerMeterY(qRound(kDpi / 0.0254));
            sheet.fill(Qt::white);
            {
                QPainter painter(&sheet);
                paint_print_page(painter, s_, layout, options, index);
            }
            const QPoint corner = (page.place_mm.topLeft() * dots_per_mm).toPoint();
            // In the margins, or a widened picture in the middle of its sheet.
            const auto expected_at = [&](double paper, int area, double room) {
                return area * layout.mm_per_pixel > room ? qRound((paper * dots_per_mm - area) / 2)
                                                         : 24;
            };
            QCOMPARE(corner, QPoint(expected_at(layout.paper_mm.width(), page.area.width(),
                                                layout.printable_mm.width()),
                                    expected_at(layout.paper_mm.height(), page.area.height(),
                                                layout.printable_mm.height())));
            const QImage shown = sheet.copy(QRect(corner, page.area.size()));
            const auto difference = first_difference(shown, whole.copy(page.area));
            QVERIFY2(!difference,
                     qPrintable(page_position_text(page, layout) + u' ' + where(difference)));
            // Nothing of the map beyond its area: the dots right of it are margin (white,
            // or black where a mark crosses; the crop marks run along the top and bottom
            // rows).
            for (int y = corner.y() + 2; y < corner.y() + page.area.height() - 2; y += 7) {
                const QRgb beyond = sheet.pixel(corner.x() + page.area.width() + 1, y);
                QVERIFY2(beyond == qRgb(255, 255, 255) || qGray(beyond) < 64,
                         qPrintable(u"%1 at %2,%3"_qs.arg(beyond, 0, 16)
                                        .arg(corner.x() + page.area.width() + 1)
                                        .arg(y)));
            }
            QPainter(&pieced).drawImage(page.area.topLeft(), shown);
        }
        const auto difference = first_difference(pieced, whole);
        QVERIFY2(!difference, qPrintable(where(difference)));
    }

    // The assembly page comes first in a Safe print, and nothing is drawn for a sheet
    // that is not there.
    void assemblyPageAndBounds() {
        PrintOptions options;
        options.mode = PrintMode::Safe;
        options.hex_size_mm = kHexMm;
        options.map_name = u"Bounds"_qs;
        PageLayout layout;
        QVERIFY(!make_page_layout(export_size(s_.map_width(), s_.map_height()), options, layout));
        QCOMPARE(layout.page_count(), int(layout.pages.size()) + 1);
        QImage blank(210, 297, QImage::Format_RGB32);
        blank.setDotsPerMeterX(1000); // a dot a millimetre
        blank.setDotsPerMeterY(1000);
        blank.fill(Qt::white);
        for (const int index : {-1, 0, layout.page_count()}) {
            QImage sheet = blank.copy();
            {
                QPainter painter(&sheet);
                paint_print_page(painter, s_, layout, options, index);
            }
            if (index == 0)
                QVERIFY(sheet != blank); // the title and the small map
            else
                QCOMPARE(sheet, blank);
        }
    }

    // A sheet of a 2 by 2 Safe print has registration marks on the edges it shares with
    // a neighbour and on no outer edge, and nothing else in its margins but the crop
    // marks along the picture's edges and its label below. A margin of 2 mm is the least
    // that gets marks; below it a sheet has bare margins.
    void marksOnlyOnSharedEdges_data() {
        QTest::addColumn<double>("margin");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("marked");
        QTest::newRow("12 mm, sheet 1,1") << 12.0 << 1 << 1 << true;
        QTest::newRow("12 mm, sheet 1,2") << 12.0 << 1 << 2 << true;
        QTest::newRow("12 mm, sheet 2,1") << 12.0 << 2 << 1 << true;
        QTest::newRow("12 mm, sheet 2,2") << 12.0 << 2 << 2 << true;
        QTest::newRow("exactly 2 mm, sheet 1,1") << 2.0 << 1 << 1 << true;
        QTest::newRow("exactly 2 mm, sheet 2,2") << 2.0 << 2 << 2 << true;
        QTest::newRow("1.9 mm, no room for marks") << 1.9 << 1 << 1 << false;
    }
    void marksOnlyOnSharedEdges() {
        QFETCH(double, margin);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, marked);
        PrintOptions options;
        options.mode = PrintMode::Safe;
        options.hex_size_mm = kHexMm;
        options.margin_mm = margin;
        options.orientation = PaperOrientation::Portrait; // 2 by 2; landscape takes 1 by 2
        options.level_tags = false;
        options.draft = true;
        options.map_name = u"Marks"_qs;
        PageLayout layout;
        QVERIFY(!make_page_layout(export_size(s_.map_width(), s_.map_height()), options, layout));
        QCOMPARE(layout.rows, 2);
        QCOMPARE(layout.columns, 2);
        const PrintPage& page = layout.pages[std::size_t((row - 1) * 2 + column - 1)];
        const QImage sheet = paint_sheet(s_, layout, options, 1 + (row - 1) * 2 + column - 1);

        const std::vector<MarkPlace> places = mark_places(layout, page, margin);
        for (const MarkPlace& place : places) {
            if (marked && place.expected)
                QVERIFY2(mark_at(sheet, place.centre, margin),
                         qPrintable(u"missing: "_qs + place.name));
            else
                QVERIFY2(no_mark_at(sheet, place.centre, margin, place.on_vertical_line),
                         qPrintable(u"a mark where none belongs: "_qs + place.name));
        }

        // Nothing else in the margins: ink only near a mark that belongs there, on the
        // lines of the picture's edges (crop marks), and in the label's strip below.
        const QRectF r = page.place_mm;
        const QRectF picture = r.adjusted(-0.3, -0.3, 0.3, 0.3);
        const double near_line = 0.25, near_mark = 0.35 * margin + 0.2;
        for (int y = 0; y < sheet.height(); ++y) {
            for (int x = 0; x < sheet.width(); ++x) {
                if (qGray(sheet.pixel(x, y)) >= 128)
                    continue;
                const QPointF mm(x / kDotsPerMm, y / kDotsPerMm);
                if (picture.contains(mm))
                    continue;
                bool allowed = false;
                if (marked) {
                    allowed = qAbs(mm.x() - r.left()) < near_line ||
                              qAbs(mm.x() - r.right()) < near_line ||
                              qAbs(mm.y() - r.top()) < near_line ||
                              qAbs(mm.y() - r.bottom()) < near_line ||
                              (mm.y() > r.bottom() + margin / 4 && mm.y() <= r.bottom() + margin);
                    for (const MarkPlace& place : places)
                        if (place.expected && QLineF(mm, place.centre).length() < near_mark)
                            allowed = true;
                }
                QVERIFY2(allowed, qPrintable(u"ink at %1,%2 mm"_qs.arg(mm.x()).arg(mm.y())));
            }
        }
    }

    // The assembly page numbers each sheet in the part of the map no earlier sheet
    // shows. A large overlap sets that part well apart from the sheet's whole area. The
    // map is plain grey, so that the red outlines and numbers are the only red.
    void assemblyNumbersSheetsInTheirOwnParts() {
        const QString tiles = dir_.filePath(QStringLiteral("grey")) + u'/';
        TinyTilesetOptions grey;
        grey.ground_colours = {qRgb(140, 140, 140)};
        QCOMPARE(writeTinyTileset(tiles, grey), QString());
        SceneFixture s;
        QCOMPARE(Loadgraphics(tiles, s.tiles), std::nullopt);
        s.hexmap = plainMap(12, 12);
        PrintOptions options;
        options.mode = PrintMode::Safe;
        options.hex_size_mm = kHexMm;
        options.overlap_mm = 40;
        options.orientation = PaperOrientation::Portrait; // 2 by 2
        options.draft = true;
        options.map_name = u"Plain"_qs;
        options.terrain_key = false; // the key's pictures would add red of their own
        PageLayout layout;
        const QSize map = export_size(s.map_width(), s.map_height());
        QVERIFY(!make_page_layout(map, options, layout));
        QCOMPARE(layout.rows, 2);
        QCOMPARE(layout.columns, 2);
        const QImage sheet = paint_sheet(s, layout, options, 0);
        const auto red = [&sheet](int x, int y) {
            const QRgb p = sheet.pixel(x, y);
            return qRed(p) > 120 && qRed(p) - qGreen(p) > 60 && qRed(p) - qBlue(p) > 60;
        };

        // The outlines of all sheets together frame the whole map: their red gives where
        // the small map lies and its scale (the outline pen is 0.4 mm, 2 dots each side).
        QRect frame;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x)
                if (red(x, y))
                    frame |= QRect(x, y, 1, 1);
        QVERIFY(!frame.isEmpty());
        const QRectF map_dots = QRectF(frame).adjusted(2, 2, -2, -2);
        const double scale = map_dots.width() / map.width();
        QVERIFY2(qAbs(map_dots.height() / map.height() - scale) < 0.01 * scale,
                 "the outlines do not frame the map");
        const auto to_dots = [&](QPointF p) { return map_dots.topLeft() + p * scale; };
        std::vector<double> xs, ys; // every outline, in dots
        for (const PrintPage& page : layout.pages) {
            const QRectF area(page.area);
            xs.insert(xs.end(), {to_dots(area.topLeft()).x(), to_dots(area.bottomRight()).x()});
            ys.insert(ys.end(), {to_dots(area.topLeft()).y(), to_dots(area.bottomRight()).y()});
        }

        const int overlap = layout.overlap_pixels;
        for (const PrintPage& page : layout.pages) {
            const QRectF own = QRectF(page.area).adjusted(page.column > 1 ? overlap : 0,
                                                          page.row > 1 ? overlap : 0, 0, 0);
            const QRectF own_dots(to_dots(own.topLeft()), to_dots(own.bottomRight()));
            // The red inside this part, away from every outline, is its number.
            QRect number;
            for (int y = int(own_dots.top()); y < int(own_dots.bottom()); ++y)
                for (int x = int(own_dots.left()); x < int(own_dots.right()); ++x) {
                    const auto off = [](const std::vector<double>& lines, double v) {
                        return std::all_of(lines.begin(), lines.end(),
                                           [v](double l) { return qAbs(l - v) > 5; });
                    };
                    if (red(x, y) && off(xs, x) && off(ys, y))
                        number |= QRect(x, y, 1, 1);
                }
            const QString which = page_position_text(page, layout);
            QVERIFY2(!number.isEmpty(), qPrintable(u"no number in "_qs + which));
            // Centred across the part, and down it within a third of the text's size
            // (a quarter of the part's smaller side): the digits stand on a baseline
            // half a size below the middle. 1.5 mm is far less than the overlap moves it.
            const double size = std::min(own.width(), own.height()) / 4 * scale;
            const QPointF centre = own_dots.center();
            const QPointF ink = QRectF(number).center();
            QVERIFY2(
                qAbs(ink.x() - centre.x()) < 15 && qAbs(ink.y() - centre.y()) < size / 3,
                qPrintable(u"%1: number at %2,%3, the part's middle at %4,%5 (dots)"_qs.arg(which)
                               .arg(ink.x())
                               .arg(ink.y())
                               .arg(centre.x())
                               .arg(centre.y())));
            QVERIFY2(own_dots.contains(QRectF(number)), qPrintable(which));
        }
    }

    // No label, registration mark or crop mark overlaps another on any paper either way
    // up, on every sheet of Safe prints with wide, narrow and widened pictures: each
    // keeps clear of the others (lines counted with their width), of the picture and of
    // the paper's edge, and every sheet keeps its label.
    void marksKeepApart_data() {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<bool>("landscape");
        for (const QString& paper : paper_names())
            for (const bool landscape : {false, true})
                QTest::newRow(qPrintable(paper + (landscape ? u" landscape"_qs : u" portrait"_qs)))
                    << paper << landscape;
    }
    void marksKeepApart() {
        QFETCH(QString, paper);
        QFETCH(bool, landscape);
        struct Case {
            QSize hexes;
            double hex_mm, margin_mm, overlap_mm;
        };
        const Case cases[] = {{{15, 17}, 16, 12, 6},    {{15, 17}, 31.75, 12, 6},
                              {{12, 12}, 25.4, 12, 6},  {{15, 17}, 31.75, 8, 3},
                              {{30, 4}, 19, 12, 6},     {{8, 30}, 38.1, 12, 0.5},
                              {{50, 50}, 31.75, 12, 6}, {{15, 17}, 19, 20, 10}};
        for (const Case& c : cases) {
            PrintOptions options;
            options.mode = PrintMode::Safe;
            options.paper_mm = *paper_size_mm(paper);
            options.orientation =
                landscape ? PaperOrientation::Landscape : PaperOrientation::Portrait;
            options.hex_size_mm = c.hex_mm;
            options.margin_mm = c.margin_mm;
            options.overlap_mm = c.overlap_mm;
            options.map_name = u"sample"_qs;
            PageLayout layout;
            QVERIFY(
                !make_page_layout(export_size(c.hexes.width(), c.hexes.height()), options, layout));
            const QRectF sheet(QPointF(0, 0), layout.paper_mm);
            for (const PrintPage& page : layout.pages) {
                const SheetMarks marks = sheet_marks(layout, page, options);
                const QString where = u"%1x%2 hexes %3 mm, %4 "_qs.arg(c.hexes.width())
                                          .arg(c.hexes.height())
                                          .arg(c.hex_mm)
                                          .arg(page_position_text(page, layout));
                QVERIFY2(!marks.label.isEmpty(), qPrintable(where + u"has no label"_qs));
                QVERIFY2(marks.label.startsWith(page_position_text(page, layout)),
                         qPrintable(marks.label));
                QList<std::pair<QString, QRectF>> boxes;
                const double half = kMarkLineMm / 2;
                for (const QLineF& line : marks.crop_lines)
                    boxes.append({u"crop mark"_qs, QRectF(line.p1(), line.p2())
                                                       .normalized()
                                                       .adjusted(-half, -half, half, half)});
                for (const QPointF& centre : marks.targets) {
                    // Its two boxes are one mark: they may meet each other.
                    const auto [across, down] = marks.target_boxes(centre);
                    boxes.append({u"registration mark"_qs, across});
                    boxes.append({u"registration mark\u2019s cross"_qs, down});
                }
                boxes.append({u"label"_qs, marks.label_box});
                // Each picture edge is marked beyond each of its ends: by a crop mark, or
                // where that had no room, by the registration mark on the same line.
                const QRectF& r = page.place_mm;
                for (const QPointF corner :
                     {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
                    for (const bool vertical : {false, true}) {
                        const auto on_line = [&](QPointF p) {
                            return vertical ? qAbs(p.x() - corner.x()) < 1e-9
                                            : qAbs(p.y() - corner.y()) < 1e-9;
                        };
                        bool marked = false;
                        for (const QLineF& line : marks.crop_lines)
                            marked |= on_line(line.p1()) && on_line(line.p2()) &&
                                      QLineF(corner, line.p1()).length() < 1.01;
                        for (const QPointF& centre : marks.targets)
                            marked |= on_line(centre);
                        QVERIFY2(marked, qPrintable(where + u"an edge unmarked"_qs));
                    }
                }
                for (qsizetype i = 0; i < boxes.size(); ++i) {
                    const auto& [name, box] = boxes[i];
                    const auto show = [&](const QRectF& r) {
                        return u"%1,%2 %3x%4"_qs.arg(r.x()).arg(r.y()).arg(r.width()).arg(
                            r.height());
                    };
                    QVERIFY2(sheet.contains(box),
                             qPrintable(where + name + u" off the paper "_qs + show(box)));
                    QVERIFY2(!box.intersects(page.place_mm),
                             qPrintable(where + name + u" on the picture "_qs + show(box)));
                    const bool mark_across = name == u"registration mark"_qs;
                    for (qsizetype j = i + 1 + (mark_across ? 1 : 0); j < boxes.size(); ++j)
                        QVERIFY2(!box.intersects(boxes[j].second),
                                 qPrintable(where + name + u" "_qs + show(box) + u" meets "_qs +
                                            boxes[j].first + u" "_qs + show(boxes[j].second)));
                }
            }
        }
    }
};

QTEST_MAIN(TestPrintPage)
#include "test_printpage.moc"
