// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace qor::test {

/// The bytes of the file at `path`; empty when it cannot be read.
QByteArray readFile(const QString& path);

/// Writes `bytes` as the whole file at `path`, creating its folder; false when that
/// failed.
bool writeFile(const QString& path, const QByteArray& bytes = {});

} // namespace qor::test
