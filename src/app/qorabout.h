// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QPushButton;

namespace qor {

/// The about box: the program's name, version, build date, licence and Qt version on
/// black, with a picture at the left. Modeless and on top; "OK" hides it.
class TForm2 final : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    /// The version line shown under the title.
    static QString versionLine();
    /// The licence line.
    static QString licenceLine();
    /// The Qt version the program runs on (and was built with, when they differ).
    static QString qtLine();

private:
    void Button1Click();

    QPushButton* Button1 = nullptr;
};

} // namespace qor
