// SPDX-License-Identifier: MIT
// New maps and the custom size boxes, the water level box, the map options with their
// check marks and redraws, the map font, scrolling and the export.
#include "app/mainwindow.h"
#include "support/appfixture.h"
#include "support/mapwidgetinput.h"
#include "view/mapcompose.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace qor;
using namespace qor::test;

namespace {

// Marks a pressed Cancel inside a list of typed answers. A separate marker is needed because an
// empty string is a real answer here: it counts as width 0 in customSize and as level 0 in
// waterLevel.
const QString kCancel = QStringLiteral("<cancel>");

// Turns a row's typed answers into the queue the fixture's dialogs take them from, in order, one
// per input box. The cancel marker becomes nullopt and other text goes through untouched, spaces
// included.
std::deque<std::optional<QString>> answers(const QStringList& list) {
    std::deque<std::optional<QString>> result;
    for (const QString& a : list)
        result.push_back(a == kCancel ? std::nullopt : std::optional<QString>(a));
    return result;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. Every test
// builds its own AppFixture and the class has no members, so no test depends on what another left
// behind.
class TestMapOptions : public QObject {
    Q_OBJECT
private slots:
    void newMaps();
    void customSize_data();
    void customSize();
    void waterLevel_data();
    void waterLevel();
    void toggles_data();
    void toggles();
    void optionsChangeTheDrawing();
    void font();
    void scrolling();
    void exportFromMenu();
    void exportCancelledOrFailing();
};

// Gives the program a state worth losing (options, scroll position, save name), then makes a
// second map and checks which parts are reset and which stay.
void TestMapOptions::newMaps() {
    AppFixture f;
    MainWindow& form = f.start();
    f.changeLook([](MapLook& look) { look.water_level = 5; });
    f.changeLook([](MapLook& look) { look.hex_numbering = true; });
    form.files().newStandardMap();
    QCOMPARE(f.doc().map().map_width(), 15);
    QCOMPARE(f.doc().map().map_height(), 17);
    QCOMPARE(scrollBar(form, "HScroll")->maximum(), 360);
    QCOMPARE(scrollBar(form, "VScroll")->maximum(), 587);
    // Both bars are moved off zero, and the map gets a save name below, so that the checks after
    // newA4Map show a real reset and not values that were never set.
    scrollBar(form, "HScroll")->setValue(200);
    scrollBar(form, "VScroll")->setValue(300);
    f.dialogs.save_files = {f.path(QStringLiteral("v.qor"))};
    QVERIFY(form.files().saveAs());

    const int redraws = form.mapView().fullRedraws();
    // The new map must cost exactly one full redraw, although the scroll bars' ranges and
    // positions change with it.
    form.files().newA4Map();
    QCOMPARE(f.doc().map().map_width(), 6);
    QCOMPARE(f.doc().map().map_height(), 7);
    QCOMPARE(form.windowTitle(), QStringLiteral("QOR"));
    QVERIFY(f.doc().saveName().isEmpty());
    QVERIFY(!f.doc().isModified());
    QCOMPARE(scrollBar(form, "HScroll")->maximum(), 0);
    // Ten rows fewer at 51 pixels a row take 510 off the earlier 587, which leaves 77. Nine
    // columns fewer take off more than the earlier 360, so the horizontal range stops at 0.
    QCOMPARE(scrollBar(form, "VScroll")->maximum(), 77);
    QCOMPARE(scrollBar(form, "HScroll")->value(), 0);
    QCOMPARE(scrollBar(form, "VScroll")->value(), 0);
    QCOMPARE(f.view().scrollPosition().x(), 0);
    QCOMPARE(f.view().scrollPosition().y(), 0);
    QCOMPARE(form.mapView().fullRedraws(), redraws + 1);
    // Options and tool survive a new map.
    QCOMPARE(f.doc().look().water_level, 5);
    QVERIFY(f.doc().look().hex_numbering);
    QCOMPARE(f.tool().tool_mode, std::uint8_t(1));
}

// Each row lists the answers typed, the size that results, every input box in the order it opens,
// and the messages shown for refused answers.
void TestMapOptions::customSize_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<int>("width"); // 0: abandoned, the map stays 6 by 7
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("boxes"); // "caption|prompt|start text"
    QTest::addColumn<QStringList>("messages");

    // The prompts give the limits before anything is typed.
    const QString w10 = QStringLiteral("Width of Map|Enter Desired Width (1 to 255)|10");
    // The height box has no fixed start text: it first opens with the text typed for the width,
    // and after a refusal with the refused height.
    const auto h = [](const char* start) {
        return QStringLiteral("Height of Map|Enter Desired Height (1 to 255)|") +
               QString::fromUtf8(start);
    };
    const QString wmsg = QStringLiteral("Width must be between 1 and 255");
    const QString hmsg = QStringLiteral("Height must be between 1 and 255");

    QTest::newRow("50 by 1") << QStringList{u"50"_qs, u"1"_qs} << 50 << 1
                             << QStringList{w10, h("50")} << QStringList();
    QTest::newRow("255 by 200, the largest a map file holds")
        << QStringList{u"255"_qs, u"200"_qs} << 255 << 200 << QStringList{w10, h("255")}
        << QStringList();
    // Four answers are refused, so the width box opens five times. "  12abc" is read as 12, but
    // the height box then starts with the text as typed, not with the number.
    QTest::newRow("widths refused, then 12abc")
        << QStringList{u"0"_qs, u"256"_qs, u"1000"_qs, u"abc"_qs, u"  12abc"_qs, u"7"_qs} << 12 << 7
        << QStringList{w10, w10, w10, w10, w10, h("  12abc")}
        << QStringList{wmsg, wmsg, wmsg, wmsg};
    QTest::newRow("heights refused start with the refused answer")
        << QStringList{u"5"_qs, u"0"_qs, u"256"_qs, u"3"_qs} << 5 << 3
        << QStringList{w10, h("5"), h("0"), h("256")} << QStringList{hmsg, hmsg};
    QTest::newRow("empty width is 0") << QStringList{u""_qs, u"2"_qs, u"2"_qs} << 2 << 2
                                      << QStringList{w10, w10, h("2")} << QStringList{wmsg};
    QTest::newRow("width cancelled")
        << QStringList{kCancel} << 0 << 0 << QStringList{w10} << QStringList();
    QTest::newRow("height cancelled")
        << QStringList{u"9"_qs, kCancel} << 0 << 0 << QStringList{w10, h("9")} << QStringList();
    // The refused 999 brings one message and a second width box. Cancelling that one ends the
    // whole question, so no height box follows.
    QTest::newRow("cancelled after a refusal")
        << QStringList{u"999"_qs, kCancel} << 0 << 0 << QStringList{w10, w10} << QStringList{wmsg};
}

void TestMapOptions::customSize() {
    QFETCH(QStringList, inputs);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, messages);
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    // A mark on the old map: it still reads 110 if the question was abandoned, while a new map has
    // 100 there. This tells a kept map from a replaced one even where the size alone would not.
    f.doc().mutableMap().at(1, 1).level = 110;
    const int redraws = form.mapView().fullRedraws();
    f.dialogs.inputs = answers(inputs);
    form.files().newCustomMap();
    QCOMPARE(f.dialogs.texts(QStringLiteral("input")), boxes);
    QCOMPARE(f.dialogs.texts(QStringLiteral("information")), messages);
    QCOMPARE(f.dialogs.unexpected, 0);
    // Answers left in the queue would mean that fewer boxes opened than the row planned.
    QVERIFY(f.dialogs.inputs.empty());
    if (width == 0) {
        QCOMPARE(f.doc().map().map_width(), 6);
        QCOMPARE(f.doc().mutableMap().at(1, 1).level, std::uint8_t(110));
        QCOMPARE(form.mapView().fullRedraws(), redraws);
    } else {
        QCOMPARE(int(f.doc().map().map_width()), width);
        QCOMPARE(int(f.doc().map().map_height()), height);
        QCOMPARE(f.doc().mutableMap().at(1, 1).level, std::uint8_t(100));
        // One redraw in all, however many answers were refused on the way.
        QCOMPARE(form.mapView().fullRedraws(), redraws + 1);
    }
}

// The limits -50 and 50 are themselves accepted; one step beyond either is refused. The start
// level 7 differs from 0, so an unchanged level cannot be mistaken for an empty answer read as 0.
void TestMapOptions::waterLevel_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("level"); // expected afterwards; the start is 7
    QTest::addColumn<bool>("message");
    QTest::newRow("empty is normal") << "" << 0 << false;
    QTest::newRow("-50") << "-50" << -50 << false;
    QTest::newRow("50") << "50" << 50 << false;
    QTest::newRow("-51") << "-51" << 7 << true;
    QTest::newRow("51") << "51" << 7 << true;
    QTest::newRow("leading number") << " 12 feet" << 12 << false;
    QTest::newRow("cancelled") << kCancel << 7 << false;
}

// Unlike the size boxes, a refused level does not open the box again: there is one input box, at
// most one message, and the old level stays.
void TestMapOptions::waterLevel() {
    QFETCH(QString, answer);
    QFETCH(int, level);
    QFETCH(bool, message);
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    f.changeLook([](MapLook& look) { look.water_level = 7; });
    // Counted after changeLook, so that a redraw caused by setting the start level does not enter
    // the comparison below.
    const int redraws = form.mapView().fullRedraws();
    f.dialogs.inputs = answers({answer});
    form.askWaterLevel();
    // The box opens on the level in use.
    QCOMPARE(f.dialogs.texts(QStringLiteral("input")),
             QStringList{QStringLiteral("Water Level|Enter Desired Water level - 0 is normal.|7")});
    QCOMPARE(f.doc().look().water_level, level);
    QCOMPARE(f.dialogs.texts(QStringLiteral("information")),
             message
                 ? QStringList{QStringLiteral("Water Level must be within the range -50 to 50.")}
                 : QStringList());
    // Only an accepted answer redraws the map. Each accepted level in the rows differs from 7, so
    // the rows do not cover typing the level already in use.
    const bool changed = !message && answer != kCancel;
    QCOMPARE(form.mapView().fullRedraws(), redraws + (changed ? 1 : 0));
    // Asked again, the box opens on the level now in use (negative ones too).
    f.dialogs.inputs = answers({kCancel});
    form.askWaterLevel();
    // The dialog log still holds the first box, so only its last entry is compared. After the
    // refused 51 it must show 7, not the refused number.
    QCOMPARE(f.dialogs.texts(QStringLiteral("input")).last(),
             QStringLiteral("Water Level|Enter Desired Water level - 0 is normal.|") +
                 QString::number(level));
    QCOMPARE(f.dialogs.unexpected, 0);
}

void TestMapOptions::toggles_data() {
    // The values are the object names of the menu actions, by which toggles finds them.
    QTest::addColumn<QString>("item");
    QTest::newRow("hex numbering") << "HexNumbering1";
    QTest::newRow("underwater features") << "UnderwaterFeatures1";
    QTest::newRow("underwater roads") << "UnderwaterRoads1";
}

void TestMapOptions::toggles() {
    QFETCH(QString, item);
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    // Reads the option belonging to the row's menu item afresh at each call. Any name other than
    // the first two falls through to underwater_roads, so a row for another option needs its own
    // branch here.
    const auto value = [&] {
        if (item == QStringLiteral("HexNumbering1"))
            return f.doc().look().hex_numbering;
        return item == QStringLiteral("UnderwaterFeatures1") ? f.doc().look().underwater_features
                                                             : f.doc().look().underwater_roads;
    };
    auto* action = form.findChild<QAction*>(item);
    const int redraws = form.mapView().fullRedraws();
    // Chosen from the menu twice: on with a check mark, then off again; a redraw each time.
    action->trigger();
    QVERIFY(value());
    QVERIFY(action->isChecked());
    QCOMPARE(form.mapView().fullRedraws(), redraws + 1);
    action->trigger();
    QVERIFY(!value());
    QVERIFY(!action->isChecked());
    QCOMPARE(form.mapView().fullRedraws(), redraws + 2);
    // The options are view settings: a new map keeps them.
    action->trigger();
    form.files().newStandardMap();
    QVERIFY(value());
    QVERIFY(action->isChecked());
}

// Compares whole pictures, so it shows that the options reach the drawing and not just the stored
// settings.
void TestMapOptions::optionsChangeTheDrawing() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    const QImage plain = f.view().fullSizePicture().image();
    trigger(form, "HexNumbering1");
    const QImage numbered = f.view().fullSizePicture().image();
    QVERIFY(numbered != plain);
    trigger(form, "HexNumbering1");
    // Numbering off must give back the first picture exactly. This also makes the last check fair:
    // the only difference left from the plain picture is then the water level.
    QCOMPARE(f.view().fullSizePicture().image(), plain);
    // Everything under water at the highest water level: ground 2 shows everywhere.
    f.dialogs.inputs = answers({u"50"_qs});
    form.askWaterLevel();
    QVERIFY(f.view().fullSizePicture().image() != plain);
}

void TestMapOptions::font() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    // The numbers give the map text to draw; the later comparison of pictures relies on the font
    // being visible in them.
    trigger(form, "HexNumbering1");
    const QImage before = f.view().fullSizePicture().image();
    const int redraws = form.mapView().fullRedraws();

    // Cancelled: the same font, and a redraw all the same.
    f.dialogs.fonts = {std::nullopt};
    form.findChild<QAction*>(QStringLiteral("Font1"))->trigger();
    QCOMPARE(form.mapView().fullRedraws(), redraws + 1);
    QCOMPARE(f.view().fullSizePicture().image(), before);

    // Starts from a copy of the font in use, so only size and colour differ from what is already
    // drawn.
    MapFont big = f.doc().look().font;
    big.font.setPixelSize(20);
    big.color = Qt::red;
    f.dialogs.fonts = {big};
    form.chooseMapFont();
    QCOMPARE(f.doc().look().font.font.pixelSize(), 20);
    QCOMPARE(f.doc().look().font.color, QColor(Qt::red));
    // Counted from before the cancelled dialog: one redraw for that and one for the accepted font.
    QCOMPARE(form.mapView().fullRedraws(), redraws + 2);
    QVERIFY(f.view().fullSizePicture().image() != before);
    QCOMPARE(f.dialogs.unexpected, 0);
}

void TestMapOptions::scrolling() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    const QImage top = f.view().fullSizePicture().image();
    const int redraws = form.mapView().fullRedraws();
    QScrollBar* h = scrollBar(form, "HScroll");
    QScrollBar* v = scrollBar(form, "VScroll");

    // Each scroll shows the map at the new position exactly as a full redraw would,
    // composing only what came into view.
    const auto shown_as_redrawn = [&] {
        const QRect view(QPoint(f.view().scrollPosition().x(), f.view().scrollPosition().y()),
                         f.view().fullSizePicture().image().size());
        QImage composed;
        compose_map(composed, f.view().scene(), view);
        return f.view().fullSizePicture().image() == composed;
    };
    h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The bars step differently: a single step is 51 pixels sideways but 1 pixel down, and a page
    // down is 255, five rows of 51.
    QCOMPARE(f.view().scrollPosition().x(), 51);
    QVERIFY(shown_as_redrawn());
    QVERIFY(f.view().fullSizePicture().image() != top);
    v->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(f.view().scrollPosition().y(), 255);
    QVERIFY(shown_as_redrawn());
    v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(f.view().scrollPosition().y(), 256);
    QVERIFY(shown_as_redrawn());
    // The count has not moved since before the first scroll, so the positions above were reached
    // without a full redraw.
    QCOMPARE(form.mapView().fullRedraws(), redraws);

    // The wheel scrolls one row of hexes per notch, sideways with shift.
    QWidget* map = form.findChild<QWidget*>(QStringLiteral("Map_Image"));
    // Sends the event straight to the map widget. A delta of 120 is one notch, positive when
    // turned away from the user. The delta stays vertical even with shift, so turning it sideways
    // is left to the receiving code.
    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(10, 10), map->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(map, &event);
    };
    wheel(-120, Qt::NoModifier);
    QCOMPARE(f.view().scrollPosition().y(), 256 + 51);
    // One notch back undoes the 51 pixels of the earlier step and lands on 0; two notches the
    // other way then give 2 * 51 = 102.
    wheel(120, Qt::ShiftModifier);
    QCOMPARE(f.view().scrollPosition().x(), 0);
    wheel(-240, Qt::ShiftModifier);
    QCOMPARE(f.view().scrollPosition().x(), 102);

    // Back at the top-left the picture is the first one again.
    h->setValue(0);
    v->setValue(0);
    QCOMPARE(f.view().fullSizePicture().image(), top);
}

// Only the file name differs between the two exports, so its ending is what decides the format
// written.
void TestMapOptions::exportFromMenu() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newA4Map();
    // A position other than 0 is needed to see that a successful export moves the view back.
    scrollBar(form, "VScroll")->setValue(40);
    const QString bmp = f.path(QStringLiteral("map.bmp"));
    f.dialogs.save_files = {bmp};
    form.findChild<QAction*>(QStringLiteral("Export1"))->trigger();
    QCOMPARE(f.dialogs.file_kinds, std::vector<FileKind>{FileKind::Export});
    // The whole log is compared, so a further dialog recorded there, such as an error, would fail
    // the test too.
    QCOMPARE(f.dialogs.log(), QStringLiteral("saveFile: \n"));
    // The view went back to the top-left first.
    QCOMPARE(scrollBar(form, "VScroll")->value(), 0);
    QCOMPARE(f.view().scrollPosition().y(), 0);
    QImageReader reader(bmp);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage picture = reader.read();
    // The size of the whole map, not of the part in the window: in newMaps this map can still be
    // scrolled down by 77 pixels.
    QCOMPARE(picture.size(), QSize(298, 399));
    QCOMPARE(picture.pixel(2, 2), qRgb(255, 255, 255));
    // White near the corner but not here, so the file holds a drawn map and not just an empty
    // white picture.
    QVERIFY(picture.pixel(37, 33) != qRgb(255, 255, 255));
    QVERIFY(!f.doc().isModified());

    const QString png = f.path(QStringLiteral("map.png"));
    f.dialogs.save_files = {png};
    form.exportMap();
    QImageReader png_reader(png);
    QCOMPARE(png_reader.format(), QByteArray("png"));
    // Both formats must decode to the same pixels, so the checks made on the first picture hold
    // for this one as well.
    QCOMPARE(png_reader.read(), picture);
}

void TestMapOptions::exportCancelledOrFailing() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    // A successful export scrolls back to the top-left, so a bar still at 100 shows that Cancel is
    // dealt with before the view is touched.
    scrollBar(form, "HScroll")->setValue(100);
    const int redraws = form.mapView().fullRedraws();
    f.dialogs.save_files = {std::nullopt};
    form.exportMap();
    QCOMPARE(scrollBar(form, "HScroll")->value(), 100);
    QCOMPARE(form.mapView().fullRedraws(), redraws);

    // The folders in this path do not exist, so the file cannot be written. The user gets a single
    // error naming the file, and no file is left there.
    const QString bad = f.path(QStringLiteral("no/such/folder/map.bmp"));
    f.dialogs.save_files = {bad};
    form.exportMap();
    QCOMPARE(f.dialogs.texts(QStringLiteral("error")).size(), 1);
    QVERIFY(f.dialogs.texts(QStringLiteral("error"))[0].contains(QStringLiteral("map.bmp")));
    QVERIFY(!QFile::exists(bad));
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMapOptions)
#include "test_mapoptions.moc"
