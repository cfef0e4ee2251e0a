// SPDX-License-Identifier: MIT
// The real dialogs: titles, filters, texts and buttons as the user sees them, and how
// their answers reach the window.
#include "app/qtdialogprovider.h"

#include "app/fileiconprovider.h"
#include "support/fifowatchdog.h"
#include "support/fileio.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <sys/stat.h>

using namespace qor;
using qor::test::FifoWatchdog;
using qor::test::readFile;
using qor::test::writeFile;

namespace {

/// The longest a test waits for a dialog or for a dialog to show what it should.
constexpr int kDialogWatchdogMs = 30000;

/// Closes every modal dialog that is open, innermost first.
void close_modal_dialogs() {
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        QApplication::processEvents();
        if (QApplication::activeModalWidget() == modal)
            break; // it refuses to close; the test's own timeout ends the run
    }
}

/// Runs `handle` on the modal dialog of type T as soon as it is shown. Whatever the
/// handler's checks say, the dialog does not stay open: when the handler returns (a
/// failed check returns at once) and the dialog is still shown, it is rejected; and a
/// watchdog closes any modal dialog when none of type T came within the time limit,
/// recording a failure.
template <typename T> void when_shown(std::function<void(T*)> handle) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, handle] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            const QPointer<T> guard(dialog);
            handle(dialog);
            if (guard && guard->isVisible())
                guard->reject();
        } else if (clock->elapsed() > kDialogWatchdogMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            close_modal_dialogs();
            QTest::qFail("the expected dialog did not come in time", __FILE__, __LINE__);
        }
    });
    timer->start();
}

void click(QMessageBox* box, QMessageBox::StandardButton which) {
    box->button(which)->click();
}

/// Types `path` into the dialog and tells whether it is the selection now; call it
/// until it holds. The dialog fills its folder view in the background, and selectFile()
/// leaves the name field alone while it has the keyboard focus (as it has once the
/// dialog is active on a busy machine): then the name is typed into the field as a
/// user would.
bool typed_name_selected(QFileDialog* dialog, const QString& path) {
    if (dialog->selectedFiles().value(0) == path)
        return true;
    dialog->selectFile(path);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (dialog->selectedFiles().value(0) != path && name &&
        dialog->directory() == QFileInfo(path).absoluteDir())
        name->setText(QFileInfo(path).fileName());
    return dialog->selectedFiles().value(0) == path;
}

/// Makes an empty file.
/// The file dialog's view of its folder.
QFileSystemModel* folder_model(QFileDialog* dialog) {
    return dialog->findChild<QFileSystemModel*>();
}

} // namespace

class TestQtDialogs : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void fileDialogs_data();
    void fileDialogs();
    void fileDialogRemembersLastFile();
    void failedFileIsNotRemembered();
    void newMapOffersNoEarlierName();
    void fifoInFolder();
    void typesFromNamesOnly();
    void recoverPrompt_data();
    void recoverPrompt();
    void savePrompt_data();
    void savePrompt();
    void question();
    void inputBox();
    void fontDialogCancelled();
};

void TestQtDialogs::cleanup() {
    // A test that failed with a dialog open must not leave it to the next one.
    close_modal_dialogs();
}

void TestQtDialogs::fileDialogs_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("exportNote");
    QTest::newRow("open map") << int(FileKind::Map) << false << "Open Map"
                              << "QOR Map File (*.QOR *.qor)"
                              << "qor"
                              << "";
    QTest::newRow("save map") << int(FileKind::Map) << true << "Save Map"
                              << "QOR Map File (*.QOR *.qor)"
                              << "qor"
                              << "with the hex grid";
    QTest::newRow("tileset") << int(FileKind::Tileset) << false << "Open Tileset"
                             << "QOR Tileset Information Files (*.INF *.inf)"
                             << "inf"
                             << "";
    QTest::newRow("export") << int(FileKind::Export) << true << "Export Map..."
                            << "Bitmap files (*.BMP *.bmp)"
                            << "bmp"
                            << "";
    QTest::newRow("export with the grid")
        << int(FileKind::Export) << true << "Export Map (with the hex grid)..."
        << "Bitmap files (*.BMP *.bmp)"
        << "bmp"
        << "with the hex grid";
    QTest::newRow("print to PDF") << int(FileKind::Print) << true << "Print to PDF"
                                  << "PDF files (*.pdf *.PDF)"
                                  << "pdf"
                                  << "";
}

void TestQtDialogs::fileDialogs() {
    QFETCH(int, kind);
    QFETCH(bool, save);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QFETCH(QString, exportNote);
    QtDialogProvider dialogs;
    dialogs.setExportNote(exportNote); // says something of exports only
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
        QTRY_VERIFY2_WITH_TIMEOUT(typed_name_selected(d, path),
                                  qPrintable(d->selectedFiles().join(u","_qs) + u" dir "_qs +
                                             d->directory().absolutePath()),
                                  10000);
        QMetaObject::invokeMethod(d, "accept");
    });
    QCOMPARE(dialogs.saveFile(FileKind::Map), std::optional<QString>(path));
    dialogs.fileUsed(FileKind::Map, path); // the window saved it
    QString offered;
    when_shown<QFileDialog>([&](QFileDialog* d) {
        offered = d->selectedFiles().value(0);
        d->reject();
    });
    QVERIFY(!dialogs.saveFile(FileKind::Map));
    QCOMPARE(offered, path);
}

void TestQtDialogs::failedFileIsNotRemembered() {
    // A file chosen but never written (a save into /proc that failed) does not bring the
    // next dialog to its folder; the last file used does.
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.qor"));
    QtDialogProvider dialogs;
    dialogs.fileUsed(FileKind::Map, good);
    when_shown<QFileDialog>([&](QFileDialog* d) {
        QTRY_VERIFY_WITH_TIMEOUT(typed_name_selected(d, QStringLiteral("/proc/new.qor")), 10000);
        QMetaObject::invokeMethod(d, "accept");
    });
    QCOMPARE(dialogs.saveFile(FileKind::Map), std::optional<QString>(u"/proc/new.qor"_qs));
    QString folder, offered;
    when_shown<QFileDialog>([&](QFileDialog* d) {
        folder = d->directory().absolutePath();
        offered = d->selectedFiles().value(0);
        d->reject();
    });
    QVERIFY(!dialogs.openFile(FileKind::Map));
    QCOMPARE(folder, QFileInfo(good).absolutePath());
    QCOMPARE(offered, good);
}

void TestQtDialogs::newMapOffersNoEarlierName() {
    QTemporaryDir dir;
    const QString earlier = dir.filePath(QStringLiteral("earlier.qor"));
    QtDialogProvider dialogs;
    dialogs.fileUsed(FileKind::Map, earlier);
    dialogs.fileUsed(FileKind::Map, QString()); // File > New
    QString folder, offered;
    when_shown<QFileDialog>([&](QFileDialog* d) {
        folder = d->directory().absolutePath();
        offered = d->selectedFiles().value(0);
        d->reject();
    });
    QVERIFY(!dialogs.saveFile(FileKind::Map));
    QCOMPARE(folder, QFileInfo(earlier).absolutePath()); // the folder stays
    QVERIFY2(!offered.contains(QStringLiteral("earlier")), qPrintable(offered));
    QVERIFY2(offered.endsWith(QStringLiteral("*.qor")), qPrintable(offered));
}

void TestQtDialogs::fifoInFolder() {
    // A folder holding a FIFO named like a map: the dialog types the folder's files and
    // returns. Qt's own type column reads each file's first bytes, which on a FIFO waits
    // for a writer for ever: the folder's worker hangs, and closing the dialog waits for
    // it. Special files are not offered for opening; a map beside it is, with its type.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.qor"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QStringList maps;
    for (const char* name : {"a.qor", "m.qor", "z.qor"}) {
        maps << dir.filePath(QString::fromLatin1(name));
        QVERIFY(writeFile(maps.back()));
    }
    const FifoWatchdog watchdog(fifo, 20000);
    QtDialogProvider dialogs;
    dialogs.fileUsed(FileKind::Map, maps[0]);
    QStringList types;
    QString fifo_type = QStringLiteral("(not listed)");
    when_shown<QFileDialog>([&](QFileDialog* d) {
        QFileSystemModel* model = folder_model(d);
        QVERIFY(model);
        // The type column is filled by the model's worker once the folder is read.
        const auto type_of = [model](const QString& path) {
            const QModelIndex index = model->index(path, 2);
            return index.isValid() ? model->data(index).toString() : QString();
        };
        const auto all_typed = [&] {
            return std::all_of(maps.cbegin(), maps.cend(),
                               [&](const QString& m) { return !type_of(m).isEmpty(); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(all_typed(), 15000);
        for (const QString& m : maps)
            types << type_of(m);
        if (model->index(fifo).isValid())
            fifo_type = type_of(fifo);
        d->reject();
    });
    QVERIFY(!dialogs.openFile(FileKind::Map));
    QVERIFY2(!watchdog.fired(), "the dialog blocked on the FIFO");
    QCOMPARE(types, QStringList(3, QStringLiteral("qor File")));
    QVERIFY2(fifo_type == QStringLiteral("(not listed)") || fifo_type == QStringLiteral("Special"),
             qPrintable(fifo_type));
}

void TestQtDialogs::typesFromNamesOnly() {
    // The provider never opens a file: a FIFO (whose open would wait for a writer) and
    // a file whose bytes say PNG are typed by their names.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const FifoWatchdog watchdog(fifo, 20000);
    const QString png_bytes = dir.filePath(QStringLiteral("picture.qor"));
    QFile file(png_bytes);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG\r\n\x1a\n", 8);
    file.close();
    const FileIconProvider icons;
    QCOMPARE(icons.type(QFileInfo(fifo)), QStringLiteral("Special"));
    QVERIFY(!icons.icon(QFileInfo(fifo)).isNull());
    QCOMPARE(icons.type(QFileInfo(png_bytes)), QStringLiteral("qor File"));
    QCOMPARE(icons.type(QFileInfo(dir.path())), QStringLiteral("Folder"));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("noname"))));
    QCOMPARE(icons.type(QFileInfo(dir.filePath(QStringLiteral("noname")))), QStringLiteral("File"));
    QVERIFY(!watchdog.fired());
}

void TestQtDialogs::recoverPrompt_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(QMessageBox::Yes) << int(SaveAnswer::Yes);
    QTest::newRow("no") << int(QMessageBox::No) << int(SaveAnswer::No);
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << int(SaveAnswer::Cancel);
}

void TestQtDialogs::recoverPrompt() {
    QFETCH(int, button);
    QFETCH(int, answer);
    QtDialogProvider dialogs;
    QString title, text;
    QMessageBox::StandardButtons buttons;
    QPushButton* default_button = nullptr;
    when_shown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        default_button = box->defaultButton();
        const bool yes_is_default = default_button == box->button(QMessageBox::Yes);
        QVERIFY(yes_is_default);
        click(box, QMessageBox::StandardButton(button));
    });
    QCOMPARE(int(dialogs.recoverPrompt(QStringLiteral("Open castle.qor?"))), answer);
    QCOMPARE(title, QStringLiteral("Recover Map"));
    QCOMPARE(text, QStringLiteral("Open castle.qor?"));
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

void TestQtDialogs::savePrompt_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("save") << int(QMessageBox::Save) << int(SaveAnswer::Save);
    QTest::newRow("discard") << int(QMessageBox::Discard) << int(SaveAnswer::Discard);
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
    const QString question = QStringLiteral("Save changes to sample.qor before closing?");
    QCOMPARE(int(dialogs.savePrompt(question)), answer);
    QCOMPARE(text, question);
    QCOMPARE(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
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
