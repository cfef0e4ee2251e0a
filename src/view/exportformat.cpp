// SPDX-License-Identifier: MIT
#include "view/exportformat.h"

#include <QFileInfo>

namespace qor {

// The name check and the message text both read this list, and its order sets the message's order.
QStringList export_suffixes() {
    return {QStringLiteral("bmp"), QStringLiteral("png"), QStringLiteral("pdf")};
}

bool is_export_file_name(const QString& path) {
    // Only the part after the last dot counts: "map.png.txt" gives "txt" and is refused.
    const QString suffix = QFileInfo(path).suffix();
    return !suffix.isEmpty() && export_suffixes().contains(suffix, Qt::CaseInsensitive);
}

QString export_suffixes_text() {
    QStringList dotted;
    for (const QString& suffix : export_suffixes())
        dotted << u'.' + suffix;
    // One suffix needs no "and", and takeLast() must not run on an empty list.
    if (dotted.size() < 2)
        return dotted.join(QString());
    const QString last = dotted.takeLast();
    return dotted.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace qor
