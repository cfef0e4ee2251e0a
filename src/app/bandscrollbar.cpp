// SPDX-License-Identifier: MIT
#include "app/bandscrollbar.h"

namespace qor {

// Changes just the thickness in the style's size hint, height for a horizontal bar and width for a
// vertical one, leaving the length.
BandScrollBar::BandScrollBar(Qt::Orientation orientation, const char* name)
    : QScrollBar(orientation) {
    setObjectName(QString::fromLatin1(name));
}

QSize BandScrollBar::sizeHint() const {
    QSize hint = QScrollBar::sizeHint();
    if (orientation() == Qt::Horizontal)
        hint.setHeight(kBand);
    else
        hint.setWidth(kBand);
    return hint;
}

} // namespace qor
