// SPDX-License-Identifier: MIT
// Saves a map from the real main window, for the write-failure tests, which run this
// program with the failure injector preloaded (the window's code cannot be loaded into
// a test process without the injector touching the test's own files).
//
//   qor_fault_driver save|saveas MAP.qor WIDTH HEIGHT
//
// Starts the window on a tiny tileset in a temporary folder, makes a custom map of
// WIDTH by HEIGHT through File > New > Custom Size, changes one hex, then either runs
// File > Save with MAP.qor as the map's file (as after an earlier Save As) or runs File >
// Save As answered with MAP.qor. Prints on standard output one line
//
//   completed=0|1 saved=0|1 file=<map file name> caption=<window title>
//
// and then one line "<kind>: <text>" for every dialog shown, line breaks as spaces.
#include "app/mainwindow.h"
#include "support/appfixture.h"

#include <QApplication>

#include <cstdio>

using namespace qor;
using namespace qor::test;

namespace {

void print(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool save_as = !args.isEmpty() && args[0] == QStringLiteral("saveas");
    if (args.size() != 4 || (!save_as && args[0] != QStringLiteral("save"))) {
        std::fputs("usage: qor_fault_driver save|saveas MAP.qor WIDTH HEIGHT\n", stderr);
        return 2;
    }
    const QString target = args[1];

    AppFixture f;
    MainWindow& form = f.start();
    f.dialogs.inputs = {args[2], args[3]};
    form.files().newCustomMap();
    if (f.doc().map().map_width() != args[2].toInt() ||
        f.doc().map().map_height() != args[3].toInt()) {
        std::fputs("the custom map was not made\n", stderr);
        return 3;
    }
    f.doc().mutableMap().at(1, 1).level = 107;
    f.doc().markUnsaved();

    bool completed = false;
    if (save_as) {
        f.dialogs.save_files = {target};
        completed = form.files().saveAs();
    } else {
        f.doc().setSaveName(target);
        completed = form.files().save();
    }
    print(QStringLiteral("completed=%1 saved=%2 file=%3 caption=%4")
              .arg(int(completed))
              .arg(int(!f.doc().isModified()))
              .arg(f.doc().saveName(), form.windowTitle()));
    for (const ShownDialog& d : f.dialogs.shown)
        if (d.kind != QStringLiteral("input") && d.kind != QStringLiteral("saveFile"))
            print(d.kind + QStringLiteral(": ") + QString(d.text).replace(u'\n', u' '));
    std::fflush(stdout);
    return 0;
}
