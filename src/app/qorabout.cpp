// SPDX-License-Identifier: MIT
#include "app/qorabout.h"

#include "app/toolglyphs.h"

#include <QLabel>
#include <QPushButton>

namespace qor {

namespace {

// Builds a fixed-size about box from a picture, four red labels and an OK button, all placed at
// set pixel positions without a layout. The constructor makes each line of text through one
// helper, which gives it bold red Arial at the pixel size asked for. Static functions supply the
// version, licence and Qt lines, so their text can be had without a window. OK only hides the box,
// so the same object can be shown again.
QLabel* red_label(QWidget* parent, const char* name, const QString& text, int pixels) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("About Skarnhold Map Editor"));
    setModal(false);
    setFixedSize(535, 175);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    // The children are parented to the dialog, which deletes them with itself.
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(about_picture());
    picture->setGeometry(8, 8, 65, 161);

    QLabel* title = red_label(this, "Label1", QStringLiteral("Skarnhold Map Editor"), 37);
    title->setGeometry(88, 16, 440, 48);
    QLabel* version = red_label(this, "Label2", versionLine(), 14);
    version->setGeometry(88, 72, 440, 24);
    QLabel* licence = red_label(this, "Label3", licenceLine(), 12);
    licence->setGeometry(88, 98, 360, 18);
    QLabel* qt = red_label(this, "Label4", qtLine(), 12);
    qt->setGeometry(88, 118, 360, 18);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(456, 144, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

QString TForm2::versionLine() {
    // The pieces are joined at compile time, so both macros must expand to string literals.
    return QStringLiteral("Version " QOR_VERSION ", built " QOR_BUILD_DATE);
}

QString TForm2::licenceLine() {
    return QStringLiteral("Free software under the MIT licence");
}

QString TForm2::qtLine() {
    // qVersion() reports the library loaded now, while QT_VERSION_STR was fixed by the headers at
    // compile time; a shared Qt replaced since then makes them differ.
    const QString running = QString::fromLatin1(qVersion());
    const QString built = QStringLiteral(QT_VERSION_STR);
    if (running == built)
        return QStringLiteral("Qt ") + running;
    return QStringLiteral("Qt %1 (built with %2)").arg(running, built);
}

void TForm2::Button1Click() {
    hide();
}

} // namespace qor
