// SPDX-License-Identifier: MIT
// Texts in the window with real mouse and key events: the Text tool's button and key,
// the editor in place, the status bar, Delete, the style panel, the view and the
// overview, Export Texts; and the command line's text list and terrain key options.
#include "app/headlessexport.h"
#include "app/mainwindow.h"
#include "app/overviewdock.h"
#include "app/textcommands.h"
#include "app/texteditor.h"
#include "app/textstylepanel.h"
#include "model/hexgeometry.h"
#include "model/mapfile.h"
#include "model/textlist.h"
#include "support/appfixture.h"
#include "support/fileio.h"
#include "support/mapwidgetinput.h"
#include "support/tilesetfixture.h"

#include <QCheckBox>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

using namespace qor;
using namespace qor::test;

namespace {

/// The window with a standard map, the Text tool chosen with its key, at 100 %.
MainWindow& startWithTextTool(AppFixture& f) {
    MainWindow& form = f.start();
    form.files().newStandardMap();
    activate(form);
    QTest::keyClick(&form, Qt::Key_T);
    return form;
}

/// The view point over map point `p`.
QPoint viewPointOf(const MapView& view, QPointF p) {
    return view.mapToView(p).toPoint();
}

/// Places a text at map point `p` by a click and typing, ending with Enter.
void placeText(MainWindow& form, QPointF p, const QString& words) {
    QTest::mouseClick(mapWidget(form), Qt::LeftButton, {}, viewPointOf(form.mapView(), p));
    TextEditor& editor = form.texts().editor();
    QVERIFY(editor.isVisible());
    QTest::keyClicks(&editor, words);
    QTest::keyClick(&editor, Qt::Key_Return);
}

/// A move of the pointer, without a button, to `at` on the map picture.
void hoverAt(MainWindow& form, QPoint at) {
    QWidget* map = mapWidget(form);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(map->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(map, &move);
}

int countColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return n;
}

/// Runs the editor program with `arguments`; its exit code and standard output.
std::pair<int, QString> runQor(const QStringList& arguments, QString* errors = nullptr) {
    QProcess process;
    process.start(QStringLiteral(QOR_EXECUTABLE), arguments);
    if (!process.waitForFinished(60000))
        return {-1, {}};
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

} // namespace

class TestTextCommands : public QObject {
    Q_OBJECT

private slots:
    // T and the tool bar button choose the Text tool and show the style panel; another
    // tool lets the button go and hides the panel.
    void keyButtonAndPanel() {
        AppFixture f;
        MainWindow& form = startWithTextTool(f);
        auto* button = form.findChild<QToolButton*>(QStringLiteral("Text_Button"));
        QVERIFY(button);
        QCOMPARE(int(f.tool().tool_mode), int(PlaceText));
        QVERIFY(button->isChecked());
        QVERIFY(form.texts().stylePanel().isVisible());
        QTest::keyClick(&form, Qt::Key_S);
        QCOMPARE(int(f.tool().tool_mode), int(SelectHexes));
        QVERIFY(!button->isChecked());
        QVERIFY(!form.texts().stylePanel().isVisible());
        button->click();
        QCOMPARE(int(f.tool().tool_mode), int(PlaceText));
    }

    // A click opens the editor where the text goes; Shift+Enter starts a line, Enter
    // keeps the words as one step, Escape gives up. Keys that are shortcuts elsewhere
    // (T, S, Delete) are typed into the words.
    void editInPlace() {
        AppFixture f;
        MainWindow& form = startWithTextTool(f);
        const QPointF at = QRectF(hex_picture_rect(5, 6)).center();
        QTest::mouseClick(mapWidget(form), Qt::LeftButton, {}, viewPointOf(f.view(), at));
        TextEditor& editor = form.texts().editor();
        QVERIFY(editor.isVisible());
        QVERIFY(editor.geometry().contains(viewPointOf(f.view(), at)));
        QTest::keyClicks(&editor, u"Saint Tour"_qs);
        QTest::keyClick(&editor, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(&editor, u"Hill 112x"_qs);
        QTest::keyClick(&editor, Qt::Key_Backspace);
        QTest::keyClick(&editor, Qt::Key_Return);
        QVERIFY(!editor.isVisible());
        QCOMPARE(int(f.tool().tool_mode), int(PlaceText)); // "T" and "S" were words
        QCOMPARE(f.doc().map().texts().size(), std::size_t(1));
        QCOMPARE(f.doc().map().texts()[0].words, u"Saint Tour\nHill 112"_qs);
        QCOMPARE(f.doc().map().texts()[0].position,
                 snap_text_position(f.view().viewToMap(viewPointOf(f.view(), at))));
        QCOMPARE(f.doc().undoStack().count(), 1);
        QVERIFY(f.doc().isModified());

        // Escape: nothing placed.
        QTest::mouseClick(mapWidget(form), Qt::LeftButton, {},
                          viewPointOf(f.view(), QRectF(hex_picture_rect(9, 9)).center()));
        QVERIFY(editor.isVisible());
        QTest::keyClicks(&editor, u"gone"_qs);
        QTest::keyClick(&editor, Qt::Key_Escape);
        QVERIFY(!editor.isVisible());
        QCOMPARE(f.doc().map().texts().size(), std::size_t(1));
        QCOMPARE(f.doc().undoStack().count(), 1);
        // A double click on the text edits its words.
        QTest::mouseDClick(mapWidget(form), Qt::LeftButton, {}, viewPointOf(f.view(), at));
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.toPlainText(), u"Saint Tour\nHill 112"_qs);
        QTest::keyClicks(&editor, u"Tilly"_qs); // all selected: replaced
        QTest::keyClick(&editor, Qt::Key_Enter);
        QCOMPARE(f.doc().map().texts()[0].words, u"Tilly"_qs);
        QCOMPARE(f.dialogs.unexpected, 0);
    }

    // The status bar names the text under the pointer; Delete removes the selected
    // text, not the selected hexes; the view shows the text, never its kept picture.
    void statusDeleteAndTheView() {
        AppFixture f;
        MainWindow& form = startWithTextTool(f);
        const QPointF at = QRectF(hex_picture_rect(4, 4)).center();
        placeText(form, at, u"Villers"_qs);
        hoverAt(form, viewPointOf(f.view(), at + QPointF(8, 2)));
        QCOMPARE(form.texts().hoverText(), u"Text \u201cVillers\u201d"_qs);
        hoverAt(form, viewPointOf(f.view(), at + QPointF(0, 60)));
        QCOMPARE(form.texts().hoverText(), QString());

        // The letters are painted over the view; the view's kept picture has none.
        MapText& text = f.doc().mutableMap().texts()[0];
        text.style.colour = 0xffff00ff;
        f.doc().announceTexts();
        QVERIFY(countColour(mapWidget(form)->grab().toImage(), 0xffff00ff) > 20);
        QCOMPARE(countColour(f.view().shownPicture(), 0xffff00ff), 0);

        HexSelection hexes(f.doc().map().map_width(), f.doc().map().map_height());
        hexes.addRect(QRect(1, 1, 3, 3));
        f.doc().setSelection(hexes);
        const HexMap before = f.doc().map();
        QVERIFY(!f.tools().textTool().selected().empty()); // the new text is selected
        trigger(form, "Delete1");
        QVERIFY(f.doc().map().texts().empty());
        for (int c = 1; c <= 3; ++c)
            QCOMPARE(f.doc().map().at(c, c), before.at(c, c));
        QCOMPARE(f.doc().undoStack().undoText(), u"Delete Text"_qs);
    }

    // The style panel changes the selected texts, one step a change, and sets the style
    // of the next text; without a selection it changes only the next text's style.
    void stylePanel() {
        AppFixture f;
        MainWindow& form = startWithTextTool(f);
        placeText(form, QRectF(hex_picture_rect(3, 3)).center(), u"A"_qs);
        TextStylePanel& panel = form.texts().stylePanel();
        auto* size = panel.findChild<QSpinBox*>(QStringLiteral("TextSize"));
        auto* halo = panel.findChild<QCheckBox*>(QStringLiteral("TextHalo"));
        QVERIFY(size && halo);
        QCOMPARE(size->value(), 16);
        const int steps = f.doc().undoStack().count();
        size->setValue(24);
        halo->click();
        QCOMPARE(f.doc().map().texts()[0].style.size, 24);
        QCOMPARE(f.doc().map().texts()[0].style.halo, false);
        QCOMPARE(f.doc().undoStack().count(), steps + 2);
        f.dialogs.colours.push_back(QRgb(0xff336699));
        panel.findChild<QPushButton*>(QStringLiteral("TextColour"))->click();
        QCOMPARE(f.doc().map().texts()[0].style.colour, QRgb(0xff336699));
        QCOMPARE(f.dialogs.texts(u"colour"_qs), QStringList{u"Text Colour"_qs});
        // Nothing selected: the next text's style, no step.
        f.tools().textTool().setSelected({});
        size->setValue(40);
        QCOMPARE(f.doc().undoStack().count(), steps + 3);
        placeText(form, QRectF(hex_picture_rect(8, 8)).center(), u"B"_qs);
        const MapText& b = f.doc().map().texts()[1];
        QCOMPARE(b.style.size, 40);
        QCOMPARE(b.style.halo, false);
        QCOMPARE(b.style.colour, QRgb(0xff336699));
    }

    // The overview paints the texts over the reduced map.
    void overviewShowsTheTexts() {
        AppFixture f;
        MainWindow& form = startWithTextTool(f);
        MapText big;
        big.words = u"TITLE"_qs;
        big.position = QPointF(300, 400);
        big.style.size = 200;
        big.style.colour = 0xffff00ff;
        big.style.halo = false;
        f.doc().mutableMap().texts().push_back(big);
        f.doc().announceTexts();
        form.overviewDock()->setOpen(true);
        QTRY_VERIFY(!form.overviewDock()->picture().isNull());
        QVERIFY(countColour(form.overviewDock()->pictureWidget()->grab().toImage(), 0xffff00ff) >
                10);
    }

    // File > Export Texts... writes the list of the map's texts.
    void exportTexts() {
        AppFixture f;
        MainWindow& form = startWithTextTool(f);
        placeText(form, QRectF(hex_picture_rect(2, 3)).center(), u"Caen"_qs);
        const QString out = f.path(u"texts.txt"_qs);
        f.dialogs.save_files.push_back(out);
        trigger(form, "ExportTexts1");
        QCOMPARE(QString::fromUtf8(readFile(out)), text_list(f.doc().map()));
        QVERIFY(QString::fromUtf8(readFile(out)).startsWith(u"0203\t"_qs));
        QCOMPARE(f.dialogs.file_kinds.back(), FileKind::Texts);
        // A file that cannot be written says so.
        f.dialogs.save_files.push_back(f.path(u"no/such/folder/texts.txt"_qs));
        trigger(form, "ExportTexts1");
        QCOMPARE(f.dialogs.texts(u"error"_qs).size(), 1);
    }

    // qor --list-texts prints the list; a missing map fails, no map is a usage error.
    void listTextsOnTheCommandLine() {
        QTemporaryDir dir;
        HexMap map(4, 3);
        MapText t;
        t.words = u"Hill 112\nnorth"_qs;
        t.position = QRectF(hex_picture_rect(2, 2)).center();
        map.texts().push_back(t);
        const QString path = dir.filePath(u"texts.qor"_qs);
        QCOMPARE(write_map_file(path, map, QString()), std::nullopt);
        const auto [code, out] = runQor({u"--list-texts"_qs, path});
        QCOMPARE(code, 0);
        QCOMPARE(out, u"0202\t81.5\t110.5\tHill 112\\nnorth\n"_qs);
        QString errors;
        QCOMPARE(runQor({u"--list-texts"_qs, dir.filePath(u"none.qor"_qs)}, &errors).first, 1);
        QVERIFY(errors.startsWith(u"qor: "_qs));
        QCOMPARE(runQor({u"--list-texts"_qs}).first, 2);
        QCOMPARE(runQor({u"--list-texts"_qs, u"--grid"_qs, path}).first, 2);
    }

    // --key adds a page of its own outside a Safe print; a Safe print has the key on
    // its first page unless --no-key; both together are a usage error.
    void terrainKeyOnTheCommandLine() {
        QTemporaryDir dir;
        const QString tiles = dir.filePath(u"tiles/"_qs);
        QCOMPARE(writeTinyTileset(tiles), QString());
        const QString map = dir.filePath(u"Board.qor"_qs);
        QCOMPARE(write_map_file(map, HexMap(6, 6), QString()), std::nullopt);
        const auto pages = [&](const QStringList& options) -> int {
            const QString out = dir.filePath(u"key.pdf"_qs);
            if (run_headless_export(QStringList{u"--export"_qs, out, u"--tileset"_qs, tiles} +
                                    options + QStringList{map}) != 0)
                return -1;
            QProcess info;
            info.start(QStandardPaths::findExecutable(u"pdfinfo"_qs), {out});
            if (!info.waitForFinished(60000))
                return -1;
            const QString text = QString::fromUtf8(info.readAllStandardOutput());
            const qsizetype at = text.indexOf(u"Pages:"_qs);
            return at < 0 ? -1 : text.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt();
        };
        if (QStandardPaths::findExecutable(u"pdfinfo"_qs).isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        const int plain = pages({});
        QVERIFY(plain >= 1);
        QCOMPARE(pages({u"--key"_qs}), plain + 1);
        QCOMPARE(pages({u"--no-key"_qs}), plain);
        QCOMPARE(pages({u"--marks"_qs}), pages({u"--marks"_qs, u"--no-key"_qs}));
        // The key's heading is on the first page of a Safe print, and only with the key.
        const auto firstPage = [&](const QStringList& options) {
            const QString out = dir.filePath(u"first.pdf"_qs);
            run_headless_export(QStringList{u"--export"_qs, out, u"--tileset"_qs, tiles} + options +
                                QStringList{map});
            QProcess text;
            text.start(QStandardPaths::findExecutable(u"pdftotext"_qs),
                       {u"-f"_qs, u"1"_qs, u"-l"_qs, u"1"_qs, out, u"-"_qs});
            text.waitForFinished(60000);
            return QString::fromUtf8(text.readAllStandardOutput());
        };
        QVERIFY(firstPage({u"--marks"_qs}).contains(u"Terrain key"_qs));
        QVERIFY(!firstPage({u"--marks"_qs, u"--no-key"_qs}).contains(u"Terrain key"_qs));
        QCOMPARE(pages({u"--fit"_qs, u"--key"_qs}), 2);
        QCOMPARE(run_headless_export(
                     {u"--export"_qs, dir.filePath(u"x.pdf"_qs), u"--key"_qs, u"--no-key"_qs, map}),
                 2);
        QCOMPARE(run_headless_export({u"--export"_qs, dir.filePath(u"x.png"_qs), u"--key"_qs, map}),
                 2);
    }
};

QTEST_MAIN(TestTextCommands)
#include "test_textcommands.moc"
