// SPDX-License-Identifier: MIT
#include "app/applicationhooks.h"

#include "app/recentfiles.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace qor {

ApplicationHooks ApplicationHooks::system() {
    ApplicationHooks hooks;
    hooks.launch = [](const QString& program, const QStringList& arguments,
                      const QString& working_folder) {
        return QProcess::startDetached(program, arguments, working_folder);
    };
    // exit(0) only makes the event loop return; the code after exec() still runs.
    hooks.quit = [] { QCoreApplication::exit(0); };
    hooks.settings = editor_settings;
    // The location depends on the organisation and application names, so set those before calling
    // this.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Without a data location the folder stays empty, which turns autosave off.
    if (!data.isEmpty())
        hooks.recovery_folder = data + QStringLiteral("/recovery");
    return hooks;
}

} // namespace qor
