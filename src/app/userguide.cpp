// SPDX-License-Identifier: MIT
#include "app/userguide.h"

#include <QFile>

namespace qor {

// Loads the guide as UTF-8 from a Qt resource, falling back to a short Markdown notice if opening
// fails.
QString user_guide_markdown() {
    QFile file(QStringLiteral(":/help/userguide.md"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("# User Guide\n\nThe user guide is missing from this build.\n");
    return QString::fromUtf8(file.readAll());
}

} // namespace qor
