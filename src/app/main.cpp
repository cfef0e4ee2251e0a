// SPDX-License-Identifier: MIT
#include "app/appicon.h"
#include "app/commandline.h"
#include "app/headlesscheck.h"
#include "app/headlessexport.h"
#include "app/headlesstrace.h"
#include "app/listtexts.h"
#include "app/headlesssight.h"
#include "app/mainwindow.h"
#include "app/qtdialogprovider.h"

#include <QApplication>

#include <cstdio>

// Decides from the arguments whether to answer on the console or to open the editor. Requests for
// information come first, then the headless modes in a fixed order; the first match takes the
// whole command line, so of two modes the one tested earlier runs. Only when none matches are the
// application object and the window made.
int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto info = qor::command_line_info(arguments)) {
        std::fputs(info->toLocal8Bit().constData(), stdout);
        return 0;
    }
    // The export and the trace run without any window, before a widget application exists.
    if (qor::is_headless_check(arguments))
        return qor::run_headless_check(arguments);
    if (qor::is_headless_trace(arguments))
        return qor::run_headless_trace(arguments);
    if (qor::is_headless_export(arguments))
        return qor::run_headless_export(arguments);
    if (qor::is_list_texts(arguments))
        return qor::run_list_texts(arguments);
    if (qor::is_headless_sight(arguments))
        return qor::run_headless_sight(arguments);

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Skarnhold"));
    QApplication::setApplicationName(QStringLiteral("Skarnhold Map Editor"));
    QApplication::setDesktopFileName(QString::fromLatin1(qor::kDesktopId));
    QApplication::setWindowIcon(qor::app_icon());
    qor::QtDialogProvider dialogs;
    qor::MainWindow form(dialogs);
    // The window needs the provider to be built and the provider needs the window as parent, so
    // the parent is set afterwards.
    dialogs.setParent(&form);
    // Taken from Qt again because it removes the options it handles itself, such as -style.
    form.startUp(QApplication::arguments().mid(1));
    return QApplication::exec();
}
