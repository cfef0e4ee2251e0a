// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class QTemporaryDir;

namespace qor::test {

/// Starts `script` under `sh -c` in a fresh 1024 by 768 X server (`xvfb`, the path of
/// xvfb-run), with Qt programs drawing on it through xcb and their settings under
/// `config_home`, so every run is a first start. HOME and the other XDG folders are the
/// test program's own (support/testhome.cpp): no recovery copy or setting of the user's
/// reaches the editor. `$0` is `name` and `$1`... are `arguments`; `extra` adds or
/// replaces environment variables. Output and errors are merged. The caller waits for
/// the run.
void start_in_xvfb(QProcess& run, const QString& xvfb, const QString& script, const QString& name,
                   const QStringList& arguments, const QString& config_home,
                   const QProcessEnvironment& extra = {});

/// The repository's sample map, or a blank 15 by 17 map written into `dir` where the
/// sample is missing; empty when that cannot be written.
QString sample_map_file(const QTemporaryDir& dir);

} // namespace qor::test
