// SPDX-License-Identifier: MIT
#include "app/applicationhooks.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>

namespace qor {

ApplicationHooks ApplicationHooks::system() {
    ApplicationHooks hooks;
    hooks.launch = [](const QString& program, const QStringList& arguments,
                      const QString& working_folder) {
        return QProcess::startDetached(program, arguments, working_folder);
    };
    hooks.quit = [] { QCoreApplication::exit(0); };
    hooks.settings = [] { return std::make_unique<QSettings>(); };
    return hooks;
}

} // namespace qor
