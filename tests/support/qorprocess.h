// SPDX-License-Identifier: MIT
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace qor::test {

/// How a run of the built editor program ended: its exit code (-1 when it did not end
/// by itself within a minute) and what it wrote, read in the local encoding.
struct QorRun {
    int exit_code = -1;
    QString out;
    QString err;
};

/// Runs the built `qor` with `arguments` (in the test's own home, as every program the
/// tests start) and waits for it, at most a minute.
QorRun runQor(const QStringList& arguments,
              const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

} // namespace qor::test
