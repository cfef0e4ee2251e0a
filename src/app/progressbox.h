// SPDX-License-Identifier: MIT
#pragma once

#include <QProgressDialog>
#include <QString>

#include <functional>

class QWidget;

namespace qor {

/// A progress box with Cancel for an export or a print that takes a while: it shows
/// after half a second, and stays until it goes out of scope.
class ProgressBox {
public:
    /// `name` is the box's object name, `title` its window title, `text` its message.
    ProgressBox(QWidget* parent, const char* name, const QString& title, const QString& text);
    ~ProgressBox();
    ProgressBox(const ProgressBox&) = delete;
    ProgressBox& operator=(const ProgressBox&) = delete;

    /// The report of work done and work in all; false once Cancel was pressed.
    std::function<bool(int done, int total)> report();
    bool cancelled() const { return box_.wasCanceled(); }

private:
    QProgressDialog box_;
};

} // namespace qor
