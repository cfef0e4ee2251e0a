// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

namespace qor {

/// Longest name or path a message quotes whole.
inline constexpr qsizetype kMaxQuotedName = 240;

/// A name or path read from a file, fit for a message: itself when it has at most
/// kMaxQuotedName characters, otherwise its start and its end joined by "...", so that
/// the folder and the extension still show. A 10 MB picture name makes a short line.
QString quoted_name(QStringView name);

} // namespace qor
