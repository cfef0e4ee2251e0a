// SPDX-License-Identifier: MIT
#include "app/applicationhooks.h"

#include <QCoreApplication>
#include <QProcess>

namespace qor {

ApplicationHooks ApplicationHooks::system() {
    ApplicationHooks hooks;
    hooks.launch = [](const QString& program, const QStringList& arguments,
                      const QString& working_folder) {
        return QProcess::startDetached(program, arguments, working_folder);
    };
    hooks.quit = [] { QCoreApplication::exit(0); };
    return hooks;
}

} // namespace qor
