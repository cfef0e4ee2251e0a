// SPDX-License-Identifier: MIT
// The real dialogs: titles, filters, texts and buttons as the user sees them, and how
// their answers reach the window.
#include "app/qtdialogprovider.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace qor;

namespace {

/// Runs `handle` on the modal dialog of type T as soon as it is shown.
template <typename T> void when_shown(std::function<void(T*)> handle) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, handle] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            handle(dialog);
        }
    });
    timer->start();
}

void click(QMessageBox* box, QMessageBox::StandardButton which) {
    box->button(which)->click();
}

} // namespace

class TestQtDialogs : public QObject {
    Q_OBJECT
private slots:
    void fileDialogs_data();
    void fileDialogs();
    void fileDialogRemembersLastFile();
    void savePrompt_data();
    void savePrompt();
    void question();
    void inputBox();
    void fontDialogCancelled();
};

void TestQtDialogs::fileDialogs_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("open map") << int(FileKind::Map) << false << "Open Map"
                              << "QOR Map File (*.QOR *.qor)"
                              << "qor";
    QTest::newRow("save map") << int(FileKind::Map) << true << "Save Map"
                              << "QOR Map File (*.QOR *.qor)"
                              << "qor";
    QTest::newRow("tileset") << int(FileKind::Tileset) << false << "Open Tileset"
                             << "QOR Tileset Information Files (*.INF *.inf)"
                             << "inf";
    QTest::newRow("export") << int(FileKind::Export) << true << "Export Map..."
                            << "Bitmap files (*.BMP *.bmp)"
                            << "bmp";
}

void TestQtDialogs::fileDialogs() {
    QFETCH(int, kind);
    QFETCH(bool, save);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QtDialogProvider dialogs;
    QString seen_title, seen_suffix, seen_file;
    QStringList seen_filters;
    bool confirms = false;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    when_shown<QFileDialog>([&](QFileDialog* d) {
        seen_title = d->windowTitle();
        seen_filters = d->nameFilters();
        seen_suffix = d->defaultSuffix();
        confirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
        mode = d->acceptMode();
        seen_file = d->selectedFiles().value(0);
        d->reject();
    });
    const auto answer = save ? dialogs.saveFile(FileKind(kind)) : dialogs.openFile(FileKind(kind));
    QVERIFY(!answer);
    QCOMPARE(seen_title, title);
    QCOMPARE(seen_filters.value(0), filter);
    QCOMPARE(seen_suffix, suffix);
    QCOMPARE(mode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        QVERIFY(confirms); // asks before replacing a file
    QVERIFY(seen_file.endsWith(QStringLiteral("*.") + suffix));
    if (FileKind(kind) == FileKind::Export)
        QCOMPARE(seen_filters.value(1), QStringLiteral("PNG files (*.png *.PNG)"));
}

void TestQtDialogs::fileDialogRemembersLastFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chosen.qor"));
    QtDialogProvider dialogs;
    when_shown<QFileDialog>([&](QFileDialog* d) {
        // The dialog fills its folder view in the background; accept only once the
        // typed name has reached the selection.
        d->selectFile(path);
        QTRY_COMPARE_WITH_TIMEOUT(d->selectedFiles().value(0), path, 5000);
        QMetaObject::invokeMethod(d, "accept");
    });
    QCOMPARE(dialogs.saveFile(FileKind::Map), std::optional<QString>(path));
    QString offered;
    when_shown<QFileDialog>([&](QFileDialog* d) {
        offered = d->selectedFiles().value(0);
        d->reject();
    });
    QVERIFY(!dialogs.saveFile(FileKind::Map));
    QCOMPARE(offered, path);
}

void TestQtDialogs::savePrompt_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(QMessageBox::Yes) << int(SaveAnswer::Yes);
    QTest::newRow("no") << int(QMessageBox::No) << int(SaveAnswer::No);
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << int(SaveAnswer::Cancel);
}

void TestQtDialogs::savePrompt() {
    QFETCH(int, button);
    QFETCH(int, answer);
    QtDialogProvider dialogs;
    QString text;
    QMessageBox::StandardButtons buttons;
    when_shown<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        buttons = box->standardButtons();
        click(box, QMessageBox::StandardButton(button));
    });
    QCOMPARE(int(dialogs.savePrompt()), answer);
    QCOMPARE(text, QStringLiteral("Save last file?"));
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

void TestQtDialogs::question() {
    QtDialogProvider dialogs;
    QMessageBox::StandardButtons buttons;
    when_shown<QMessageBox>([&](QMessageBox* box) {
        buttons = box->standardButtons();
        click(box, QMessageBox::Yes);
    });
    QVERIFY(dialogs.question(QStringLiteral("Go on?")));
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
    when_shown<QMessageBox>([&](QMessageBox* box) { click(box, QMessageBox::No); });
    QVERIFY(!dialogs.question(QStringLiteral("Go on?")));
}

void TestQtDialogs::inputBox() {
    QtDialogProvider dialogs;
    QString caption, prompt, start;
    when_shown<QInputDialog>([&](QInputDialog* d) {
        caption = d->windowTitle();
        prompt = d->labelText();
        start = d->textValue();
        d->setTextValue(QStringLiteral("12abc"));
        d->accept();
    });
    QCOMPARE(dialogs.inputText(QStringLiteral("Width of Map"),
                               QStringLiteral("Enter Desired Width"), QStringLiteral("10")),
             std::optional<QString>(QStringLiteral("12abc")));
    QCOMPARE(caption, QStringLiteral("Width of Map"));
    QCOMPARE(prompt, QStringLiteral("Enter Desired Width"));
    QCOMPARE(start, QStringLiteral("10"));
    // Cancel is not an answer.
    when_shown<QInputDialog>([&](QInputDialog* d) { d->reject(); });
    QVERIFY(!dialogs.inputText(QStringLiteral("Water Level"), QStringLiteral("x"), QString()));
}

void TestQtDialogs::fontDialogCancelled() {
    QtDialogProvider dialogs;
    bool shown = false;
    when_shown<QFontDialog>([&](QFontDialog* d) {
        shown = true;
        d->reject();
    });
    QVERIFY(!dialogs.chooseFont(MapFont{}));
    QVERIFY(shown);
}

QTEST_MAIN(TestQtDialogs)
#include "test_qtdialogs.moc"
