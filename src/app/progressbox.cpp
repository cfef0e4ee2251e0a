// SPDX-License-Identifier: MIT
#include "app/progressbox.h"

#include <algorithm>

namespace qor {

// Wraps a window-modal progress dialog whose report callback feeds it counts and returns false
// after Cancel. With auto close and auto reset off, reaching the maximum doesn't hide it.
ProgressBox::ProgressBox(QWidget* parent, const char* name, const QString& title,
                         const QString& text)
    : box_(text, QStringLiteral("Cancel"), 0, 1, parent) {
    box_.setObjectName(QString::fromLatin1(name));
    box_.setWindowTitle(title);
    box_.setWindowModality(Qt::WindowModal);
    box_.setMinimumDuration(500);
    box_.setAutoClose(false);
    box_.setAutoReset(false);
}

ProgressBox::~ProgressBox() {
    box_.close();
}

std::function<bool(int, int)> ProgressBox::report() {
    return [this](int done, int total) {
        // A total of 0 becomes 1, since a 0 to 0 range shows a busy indicator.
        box_.setMaximum(std::max(1, total));
        box_.setValue(std::min(done, std::max(1, total)));
        return !box_.wasCanceled();
    };
}

} // namespace qor
