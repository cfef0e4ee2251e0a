// SPDX-License-Identifier: MIT
// Map > Resize... in the window: the dialog, the question before hexes that hold
// anything go, one undo step across other edits, and the view keeping its hexes.
#include "app/mainwindow.h"
#include "app/qtdialogprovider.h"
#include "app/resizedialog.h"
#include "edit/mapresize.h"
#include "model/hexgeometry.h"
#include "model/newmap.h"
#include "support/appfixture.h"
#include "support/linkcheck.h"
#include "support/mapwidgetinput.h"
#include "view/mapcompose.h"
#include "view/scrollrange.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

using namespace qor;
using namespace qor::test;

Q_DECLARE_METATYPE(qor::MapMargins)

namespace {

QString undoText(MainWindow& form) {
    return form.findChild<QAction*>(QStringLiteral("Undo1"))->text();
}

/// A standard map with a linked road down column 1 and a feature at 3, 3.
MainWindow& startWithRoad(AppFixture& f) {
    MainWindow& form = f.start();
    form.files().newStandardMap();
    for (int r = 1; r < 6; ++r)
        link(f.doc().mutableMap(), {1, r}, South, 1);
    f.doc().mutableMap().at(3, 3).feature = 0;
    form.mapView().redraw();
    return form;
}

QSpinBox* box(ResizeMapDialog& d, const char* name) {
    return d.findChild<QSpinBox*>(QString::fromLatin1(name));
}

QString resultText(ResizeMapDialog& d) {
    return d.findChild<QLabel*>(QStringLiteral("ResizeResult"))->text();
}

bool okEnabled(ResizeMapDialog& d) {
    return d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
}

/// Closes every modal dialog still open (a failed check must not leave one behind).
void closeModalDialogs() {
    while (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        QApplication::processEvents();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
}

} // namespace

class TestMapOps : public QObject {
    Q_OBJECT
private slots:
    // Two columns on the left and a row at the bottom: one step, the hexes moved with
    // their links, the picture redrawn, the map unsaved; undo and redo give back the
    // exact maps and the saved state.
    void resizeIsOneStep() {
        AppFixture f;
        MainWindow& form = startWithRoad(f);
        const HexMap before = f.doc().mutableMap();
        QVERIFY(!form.isWindowModified());
        f.dialogs.resize_answers.push_back(MapMargins{2, 0, 0, 1});
        form.findChild<QAction*>(QStringLiteral("Resize1"))->trigger();

        QCOMPARE(f.dialogs.log(), QStringLiteral("resize: 15x17\n"));
        QCOMPARE(int(f.doc().map().map_width()), 17);
        QCOMPARE(int(f.doc().map().map_height()), 18);
        QCOMPARE(f.doc().mutableMap().at(5, 3).feature, std::uint8_t(0));
        QVERIFY(f.doc().mutableMap().at(3, 1).road(1, South));
        QVERIFY(brokenLinks(f.doc().mutableMap()).isEmpty());
        QCOMPARE(f.doc().mutableMap().at(1, 18), blank_hex(f.doc().tiles()));
        QVERIFY(form.isWindowModified());
        QCOMPARE(form.document().undoStack().count(), 1);
        QCOMPARE(undoText(form), QStringLiteral("&Undo Resize Map"));
        QCOMPARE(
            scrollBar(form, "HScroll")->maximum(),
            scroll_maxima(17, 18, f.view().mapSpan().width(), f.view().mapSpan().height()).h_max);
        QCOMPARE(
            scrollBar(form, "VScroll")->maximum(),
            scroll_maxima(17, 18, f.view().mapSpan().width(), f.view().mapSpan().height()).v_max);
        QCOMPARE(f.view().fullSizePicture().image(), fullRedraw(f.view()));
        const HexMap after = f.doc().mutableMap();

        form.edits().undo();
        QCOMPARE(f.doc().mutableMap(), before);
        QVERIFY(!form.isWindowModified());
        QCOMPARE(f.view().fullSizePicture().image(), fullRedraw(f.view()));
        form.edits().redo();
        QCOMPARE(f.doc().mutableMap(), after);
        QVERIFY(form.isWindowModified());
    }

    // Scrolled into the map, the hexes on screen stay on screen: the picture's middle
    // shows the same pixels after columns and rows went in on the left and top.
    void viewKeepsItsHexes() {
        AppFixture f;
        MainWindow& form = startWithRoad(f);
        form.show();
        scrollBar(form, "HScroll")->setValue(200);
        scrollBar(form, "VScroll")->setValue(120);
        const QRect middle(60, 60, f.view().mapSpan().width() - 120,
                           f.view().mapSpan().height() - 120);
        const QImage shown = f.view().fullSizePicture().image().copy(middle);
        QVERIFY(form.edits().resizeMapBy(MapMargins{2, 0, 1, 0}, QStringLiteral("Resize Map")));
        QCOMPARE(scrollBar(form, "HScroll")->value(), 200 + 2 * 44);
        QCOMPARE(scrollBar(form, "VScroll")->value(), 120 + 51);
        QCOMPARE(f.view().scrollPosition().x(), 288);
        QCOMPARE(f.view().fullSizePicture().image().copy(middle), shown);
        form.edits().undo();
        QCOMPARE(scrollBar(form, "HScroll")->value(), 200);
        QCOMPARE(f.view().fullSizePicture().image().copy(middle), shown);
    }

    // Cancel, no change and margins the map cannot take leave everything as it was.
    void nothingHappens_data() {
        QTest::addColumn<std::optional<MapMargins>>("answer");
        QTest::addColumn<QString>("log");
        QTest::newRow("cancelled")
            << std::optional<MapMargins>() << QStringLiteral("resize: 15x17\n");
        QTest::newRow("no change")
            << std::optional<MapMargins>(MapMargins{}) << QStringLiteral("resize: 15x17\n");
        QTest::newRow("odd count on the left")
            << std::optional<MapMargins>(MapMargins{1, 0, 0, 0})
            << QStringLiteral("resize: 15x17\nerror: Columns on the left are added or removed in "
                              "pairs, so that every hex keeps its neighbours.\n");
        QTest::newRow("too wide") << std::optional<MapMargins>(MapMargins{0, 241, 0, 0})
                                  << QStringLiteral("resize: 15x17\nerror: The map would be 256 "
                                                    "columns wide; a map has 1 to 255 columns.\n");
    }
    void nothingHappens() {
        QFETCH(std::optional<MapMargins>, answer);
        QFETCH(QString, log);
        AppFixture f;
        MainWindow& form = startWithRoad(f);
        const HexMap before = f.doc().mutableMap();
        f.dialogs.resize_answers.push_back(answer);
        form.edits().resize();
        QCOMPARE(f.dialogs.log(), log);
        QCOMPARE(f.doc().mutableMap(), before);
        QCOMPARE(form.document().undoStack().count(), 0);
        QVERIFY(!form.isWindowModified());
    }

    // Removing hexes that hold something asks first; No keeps the map, Yes removes.
    // Removing blank hexes asks nothing.
    void removingContentAsks_data() {
        QTest::addColumn<MapMargins>("m");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("width");
        QTest::newRow("blank columns on the right")
            << MapMargins{0, -3, 0, 0} << false << false << 12;
        QTest::newRow("the road's column, No") << MapMargins{-2, 0, 0, 0} << true << false << 15;
        QTest::newRow("the road's column, Yes") << MapMargins{-2, 0, 0, 0} << true << true << 13;
        QTest::newRow("the feature's row, Yes") << MapMargins{0, 0, -3, 0} << true << true << 15;
    }
    void removingContentAsks() {
        QFETCH(MapMargins, m);
        QFETCH(bool, asks);
        QFETCH(bool, yes);
        QFETCH(int, width);
        AppFixture f;
        MainWindow& form = startWithRoad(f);
        const HexMap before = f.doc().mutableMap();
        if (asks)
            f.dialogs.questions.push_back(yes);
        f.dialogs.resize_answers.push_back(m);
        form.edits().resize();
        QCOMPARE(f.dialogs.texts(QStringLiteral("question")).size(), asks ? 1 : 0);
        QCOMPARE(f.dialogs.unexpected, 0);
        QCOMPARE(int(f.doc().map().map_width()), width);
        QCOMPARE(form.document().undoStack().count(), !asks || yes ? 1 : 0);
        if (asks && !yes)
            QCOMPARE(f.doc().mutableMap(), before);
        QVERIFY(brokenLinks(f.doc().mutableMap()).isEmpty());
    }

    // Edits before and after a resize and a crop undo in order to the exact bytes.
    void historyAcrossResizeAndCrop() {
        AppFixture f;
        MainWindow& form = startWithRoad(f);
        form.show();
        const HexMap original = f.doc().mutableMap();
        auto press = [&](HexCoord h) {
            QTest::mouseClick(
                mapWidget(form), Qt::LeftButton, {},
                hex_picture_rect(h.col, h.row).center() -
                    QPoint(f.view().scrollPosition().x(), f.view().scrollPosition().y()));
            return f.doc().mutableMap();
        };
        const HexMap raised = press({2, 2});
        QCOMPARE(int(raised.at(2, 2).level), 101);
        QVERIFY(form.edits().resizeMapBy(MapMargins{2, 1, 0, 0}, QStringLiteral("Resize Map")));
        const HexMap resized = f.doc().mutableMap();
        QCOMPARE(int(resized.at(4, 2).level), 101);
        const HexMap raised_again = press({4, 2});
        f.dialogs.questions.push_back(true);
        QVERIFY(form.edits().resizeMapBy(crop_margins(f.doc().mutableMap(), QRect(4, 2, 3, 3)),
                                         QStringLiteral("Crop to Selection")));
        QCOMPARE(int(f.doc().map().map_width()), 4); // widened to the odd column 3
        QCOMPARE(int(f.doc().map().map_height()), 3);
        QCOMPARE(int(f.doc().mutableMap().at(2, 1).level), 102);
        QCOMPARE(undoText(form), QStringLiteral("&Undo Crop to Selection"));
        const HexMap cropped = f.doc().mutableMap();

        for (const HexMap* expected : {&raised_again, &resized, &raised, &original}) {
            form.edits().undo();
            QCOMPARE(f.doc().mutableMap(), *expected);
            QCOMPARE(f.view().fullSizePicture().image(), fullRedraw(f.view()));
        }
        QVERIFY(!form.isWindowModified());
        for (const HexMap* expected : {&raised, &resized, &raised_again, &cropped}) {
            form.edits().redo();
            QCOMPARE(f.doc().mutableMap(), *expected);
        }
    }

    // The dialog: the resulting size, the left side in pairs, limits of 1 and 255, and
    // OK only for a change the map can take.
    void dialogShowsTheResult() {
        ResizeMapDialog d(15, 17);
        QCOMPARE(resultText(d), QStringLiteral("New size: 15 columns by 17 rows."));
        QVERIFY(!okEnabled(d)); // nothing to do yet
        QVERIFY(d.findChild<QLabel*>(QStringLiteral("ResizeParityNote"))
                    ->text()
                    .contains(QStringLiteral("pairs")));
        // Each caption's access key (Alt+L, R, T, B) goes to its box.
        int captions = 0;
        for (const QLabel* label : d.findChildren<QLabel*>())
            if (label->text().contains(u'&')) {
                ++captions;
                QVERIFY2(qobject_cast<QSpinBox*>(label->buddy()), qPrintable(label->text()));
            }
        QCOMPARE(captions, 4);

        d.setMargins({2, 1, -2, 3});
        QCOMPARE(d.margins(), (MapMargins{2, 1, -2, 3}));
        QCOMPARE(resultText(d), QStringLiteral("New size: 18 columns by 18 rows."));
        QVERIFY(okEnabled(d));

        QSpinBox* left = box(d, "ResizeLeft");
        QCOMPARE(left->minimum(), -14);
        QCOMPARE(left->maximum(), 240);
        left->setValue(0);
        left->stepBy(1);
        QCOMPARE(left->value(), 2);
        left->stepBy(-2);
        QCOMPARE(left->value(), -2);
        // A typed odd count is taken towards zero when the box is left.
        for (const auto& [text, value] :
             {std::pair{"3", 2}, std::pair{"-5", -4}, std::pair{"6", 6}}) {
            left->selectAll();
            QTest::keyClicks(left, QString::fromLatin1(text));
            QTest::keyClick(left, Qt::Key_Return);
            QCOMPARE(left->value(), value);
        }

        // Each box alone stays within 1..255; together they can pass it.
        QCOMPARE(box(d, "ResizeRight")->minimum(), -14);
        QCOMPARE(box(d, "ResizeBottom")->maximum(), 238);
        d.setMargins({240, 1, 0, 0});
        QCOMPARE(resultText(d),
                 QStringLiteral("The map would be 256 columns wide; a map has 1 to 255 columns."));
        QVERIFY(!okEnabled(d));
        d.setMargins({-14, 0, -16, 0});
        QCOMPARE(resultText(d), QStringLiteral("New size: 1 columns by 1 rows."));
        QVERIFY(okEnabled(d));
    }

    // Typed counts the map cannot take: replaced by the nearest allowed one at once, or
    // (odd on the left) taken as the even one; the note beside the box says which and why,
    // and the result and OK follow what will be applied.
    void typedCountsSayWhy_data() {
        QTest::addColumn<QSize>("map");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // the box's text afterwards
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("result");
        QTest::newRow("200 where 155 is the most")
            << QSize(100, 10) << "ResizeRight"
            << "200"
            << "155"
            << "200 is too many: at most 155 (255 columns in all)."
            << "New size: 255 columns by 10 rows.";
        QTest::newRow("rows beyond 255") << QSize(15, 17) << "ResizeBottom"
                                         << "999"
                                         << "238"
                                         << "999 is too many: at most 238 (255 rows in all)."
                                         << "New size: 15 columns by 255 rows.";
        QTest::newRow("more rows removed than the map has")
            << QSize(15, 17) << "ResizeTop"
            << "-20"
            << "-16"
            << "-20 is too many to remove: at least -16 (1 row left)."
            << "New size: 15 columns by 1 rows.";
        QTest::newRow("left beyond the most, which is even")
            << QSize(16, 5) << "ResizeLeft"
            << "300"
            << "238"
            << "300 is too many: at most 238 (255 columns in all, in pairs)."
            << "New size: 254 columns by 5 rows.";
        QTest::newRow("left removing too many, in pairs")
            << QSize(16, 5) << "ResizeLeft"
            << "-16"
            << "-14"
            << "-16 is too many to remove: at least -14 (1 column left, in pairs)."
            << "New size: 2 columns by 5 rows.";
        QTest::newRow("odd on the left") << QSize(15, 17) << "ResizeLeft"
                                         << "3"
                                         << "3"
                                         << "Pairs only: 3 is taken as 2 (or type 4)."
                                         << "New size: 17 columns by 17 rows.";
        QTest::newRow("odd on the left, removing") << QSize(15, 17) << "ResizeLeft"
                                                   << "-5"
                                                   << "-5"
                                                   << "Pairs only: -5 is taken as -4 (or type -6)."
                                                   << "New size: 11 columns by 17 rows.";
        QTest::newRow("a count that fits") << QSize(15, 17) << "ResizeRight"
                                           << "12"
                                           << "12"
                                           << ""
                                           << "New size: 27 columns by 17 rows.";
        QTest::newRow("a full-size map cannot grow")
            << QSize(255, 255) << "ResizeRight"
            << "5"
            << "0"
            << "5 is too many: at most 0 (255 columns in all)."
            << "New size: 255 columns by 255 rows.";
    }
    void typedCountsSayWhy() {
        QFETCH(QSize, map);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, note);
        QFETCH(QString, result);
        ResizeMapDialog d(map.width(), map.height());
        QSpinBox* spin = d.findChild<QSpinBox*>(box);
        QLabel* beside = d.findChild<QLabel*>(box + u"Note"_qs);
        QVERIFY(spin && beside);
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        QCOMPARE(spin->text(), shown);
        QCOMPARE(beside->text(), note);
        QCOMPARE(resultText(d), result);
        // OK applies what the result says, whenever there is something to do.
        QCOMPARE(okEnabled(d),
                 !result.startsWith(
                     u"New size: %1 columns by %2 rows."_qs.arg(map.width()).arg(map.height())));

        // Typing on: a count that fits clears the note.
        spin->selectAll();
        QTest::keyClicks(spin, u"-2"_qs);
        QCOMPARE(spin->text(), u"-2"_qs);
        QCOMPARE(beside->text(), box == u"ResizeLeft"_qs ? u"in pairs"_qs : QString());
        QVERIFY(okEnabled(d));
    }

    // What OK returns for an odd count typed on the left: the even one the note names.
    void oddLeftCountApplied() {
        ResizeMapDialog d(15, 17);
        QSpinBox* left = box(d, "ResizeLeft");
        // Shown, the dialog has the first box ready to be typed over.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(left));
        QTest::keyClicks(QApplication::focusWidget(), u"7"_qs);
        QCOMPARE(left->text(), u"7"_qs); // not "70"
        QVERIFY(okEnabled(d)); // was greyed out, with no reason given
        QCOMPARE(d.margins(), (MapMargins{6, 0, 0, 0}));
        QTest::keyClick(left, Qt::Key_Return);
        QCOMPARE(left->text(), u"6"_qs);
        QCOMPARE(d.findChild<QLabel*>(u"ResizeLeftNote"_qs)->text(), u"in pairs"_qs);
        QCOMPARE(d.margins(), (MapMargins{6, 0, 0, 0}));
    }

    // A one-column map cannot lose columns on the left, and a full-size one cannot grow.
    void dialogLimits() {
        ResizeMapDialog narrow(1, 255);
        QCOMPARE(box(narrow, "ResizeLeft")->minimum(), 0);
        QCOMPARE(box(narrow, "ResizeLeft")->maximum(), 254);
        QCOMPARE(box(narrow, "ResizeTop")->maximum(), 0);
        QCOMPARE(box(narrow, "ResizeTop")->minimum(), -254);
        ResizeMapDialog odd(4, 4);
        QCOMPARE(box(odd, "ResizeLeft")->minimum(), -2); // 3 would change the parity
    }

    // The real dialog behind the provider: its answer comes back, Cancel gives nothing.
    void providerRunsTheDialog() {
        QtDialogProvider provider;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, this, closeModalDialogs);
        for (const bool accept : {true, false}) {
            QTimer::singleShot(0, this, [accept] {
                auto* d = qobject_cast<ResizeMapDialog*>(QApplication::activeModalWidget());
                if (!d)
                    return; // the watchdog closes whatever came instead
                d->setMargins({4, 0, 1, 0});
                if (accept)
                    d->accept();
                else
                    d->reject();
            });
            watchdog.start(20000);
            const std::optional<MapMargins> answer = provider.resizeMap(15, 17);
            watchdog.stop();
            QCOMPARE(answer.has_value(), accept);
            if (accept)
                QCOMPARE(*answer, (MapMargins{4, 0, 1, 0}));
        }
    }
};

QTEST_MAIN(TestMapOps)
#include "test_mapops.moc"
