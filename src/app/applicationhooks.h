// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QSettings;

namespace qor {

/// How the window starts another copy of the program and ends this one; tests replace
/// both so that nothing is started and the test program goes on.
struct ApplicationHooks {
    /// Starts `program` with `arguments` (a list, never a shell command line) in
    /// `working_folder`; true when it started.
    std::function<bool(const QString& program, const QStringList& arguments,
                       const QString& working_folder)>
        launch;
    /// Ends the application's event loop.
    std::function<void()> quit;
    /// Where the window keeps what it remembers between runs; unset (as in tests that do
    /// not ask for it), nothing is read or kept.
    std::function<std::unique_ptr<QSettings>()> settings;

    /// The folder of the autosave's recovery copies; empty: no autosave and no recovery.
    QString recovery_folder;

    /// QProcess::startDetached, QCoreApplication::exit(0), the application's QSettings
    /// in the platform's standard place, and the "recovery" folder in the platform's
    /// application data folder.
    static ApplicationHooks system();
};

} // namespace qor
