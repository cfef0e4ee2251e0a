// SPDX-License-Identifier: MIT
#include "support/qorprocess.h"

#include <QProcess>

namespace qor::test {

// Runs the editor program once, blocking until it ends, and collects its exit code and output.
QorRun runQor(const QStringList& arguments, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QOR_EXECUTABLE), arguments);
    QorRun run;
    // A failed start, a timeout or a crash returns the defaults: -1 and no text.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exit_code = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace qor::test
