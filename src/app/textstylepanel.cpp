// SPDX-License-Identifier: MIT
#include "app/textstylepanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace qor {

namespace {

// Builds a dock of style controls and turns each user change into an edited() signal that carries
// a step name and a function to apply to a text. The functions capture the new value by copy, so
// they stay valid after the handler returns and can be run on several texts. In the other
// direction, showStyle() loads a style into the controls with their signals blocked, so that
// showing a style is not mistaken for editing one. The last style shown is kept in shown_, which
// gives the colour buttons their starting colour.
QToolButton* style_button(const char* name, const QString& text, const QString& tip) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setCheckable(true);
    return button;
}

} // namespace

TextStylePanel::TextStylePanel(AskColour ask_colour, QWidget* parent)
    : QDockWidget(QStringLiteral("Text Style"), parent), ask_colour_(std::move(ask_colour)) {
    setObjectName(QStringLiteral("TextStyleDock"));
    build();
    // Starts in the state for no selection, with default values and the angle disabled. It must
    // follow build(), which creates the controls it writes to.
    showStyle(TextStyle{}, std::nullopt, 0);
}

void TextStylePanel::build() {
    auto* body = new QWidget(this);
    auto* form = new QFormLayout(body);
    for_ = new QLabel;
    for_->setObjectName(QStringLiteral("TextStyleFor"));
    form->addRow(for_);

    family_ = new QFontComboBox;
    family_->setObjectName(QStringLiteral("TextFamily"));
    form->addRow(QStringLiteral("&Font:"), family_);
    connect(family_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        const QString family = font.family();
        emit edited(QStringLiteral("Text Font"), [family](MapText& t) { t.style.family = family; });
    });

    size_ = new QSpinBox;
    size_->setObjectName(QStringLiteral("TextSize"));
    size_->setRange(kMinTextSize, kMaxTextSize);
    size_->setSuffix(QStringLiteral(" px"));
    size_->setToolTip(QStringLiteral("The letters' height in map pixels (a hex is 51 high)"));
    // Without this, typing 24 would report 2 and then 24 as two separate edits; now the value is
    // reported once typing is finished, by Enter or by leaving the box.
    size_->setKeyboardTracking(false);
    form->addRow(QStringLiteral("&Size:"), size_);
    connect(size_, &QSpinBox::valueChanged, this, [this](int size) {
        emit edited(QStringLiteral("Text Size"), [size](MapText& t) { t.style.size = size; });
    });

    auto* shape = new QHBoxLayout;
    bold_ = style_button("TextBold", QStringLiteral("B"), QStringLiteral("Bold"));
    QFont bold_font = bold_->font();
    bold_font.setBold(true);
    bold_->setFont(bold_font);
    italic_ = style_button("TextItalic", QStringLiteral("I"), QStringLiteral("Italic"));
    QFont italic_font = italic_->font();
    italic_font.setItalic(true);
    italic_->setFont(italic_font);
    shape->addWidget(bold_);
    shape->addWidget(italic_);
    shape->addStretch();
    form->addRow(QStringLiteral("Letters:"), shape);
    connect(bold_, &QToolButton::toggled, this, [this](bool on) {
        emit edited(QStringLiteral("Text Bold"), [on](MapText& t) { t.style.bold = on; });
    });
    connect(italic_, &QToolButton::toggled, this, [this](bool on) {
        emit edited(QStringLiteral("Text Italic"), [on](MapText& t) { t.style.italic = on; });
    });

    colour_ = new QPushButton;
    colour_->setObjectName(QStringLiteral("TextColour"));
    colour_->setToolTip(QStringLiteral("The letters' colour"));
    form->addRow(QStringLiteral("&Colour:"), colour_);
    // The colour buttons hold no value of their own, so a click goes through chooseColour(), which
    // emits edited() only once a colour has been picked.
    connect(colour_, &QPushButton::clicked, this, [this] { chooseColour(false); });

    auto* halo = new QHBoxLayout;
    halo_ = new QCheckBox(QStringLiteral("&Halo"));
    halo_->setObjectName(QStringLiteral("TextHalo"));
    halo_->setToolTip(QStringLiteral("A soft outline around the letters, so they read on any "
                                     "ground"));
    halo_colour_ = new QPushButton;
    halo_colour_->setObjectName(QStringLiteral("TextHaloColour"));
    halo_colour_->setToolTip(QStringLiteral("The halo's colour"));
    halo->addWidget(halo_);
    halo->addWidget(halo_colour_);
    form->addRow(QStringLiteral("Outline:"), halo);
    connect(halo_, &QCheckBox::toggled, this, [this](bool on) {
        emit edited(QStringLiteral("Text Halo"), [on](MapText& t) { t.style.halo = on; });
    });
    connect(halo_colour_, &QPushButton::clicked, this, [this] { chooseColour(true); });

    align_ = new QComboBox;
    align_->setObjectName(QStringLiteral("TextAlign"));
    // Each entry carries its TextAlign value as data. Both the handler below and showStyle() go by
    // that data, so the entries can be reordered without changing what they mean.
    align_->addItem(QStringLiteral("Left"), int(TextAlign::Left));
    align_->addItem(QStringLiteral("Centre"), int(TextAlign::Centre));
    align_->addItem(QStringLiteral("Right"), int(TextAlign::Right));
    align_->setToolTip(QStringLiteral("Where the anchor is on each line"));
    form->addRow(QStringLiteral("&Align:"), align_);
    connect(align_, &QComboBox::currentIndexChanged, this, [this](int) {
        const auto align = TextAlign(align_->currentData().toInt());
        emit edited(QStringLiteral("Text Alignment"),
                    [align](MapText& t) { t.style.align = align; });
    });

    angle_ = new QDoubleSpinBox;
    angle_->setObjectName(QStringLiteral("TextAngle"));
    angle_->setRange(-180, 180);
    angle_->setDecimals(1);
    // Stepping up past 180 carries on from -180, so a text can be turned round and round with the
    // arrows.
    angle_->setWrapping(true);
    angle_->setSuffix(QStringLiteral("\u00b0"));
    angle_->setKeyboardTracking(false);
    angle_->setToolTip(
        QStringLiteral("Degrees counter-clockwise; or Ctrl+drag a text, or drag its handle"));
    form->addRow(QStringLiteral("A&ngle:"), angle_);
    connect(angle_, &QDoubleSpinBox::valueChanged, this, [this](double angle) {
        // The box's value passes through normal_angle() before it is stored in the text.
        emit edited(QStringLiteral("Turn Text"),
                    [angle](MapText& t) { t.angle = normal_angle(angle); });
    });
    setWidget(body);
}

// Shows the colour as a small swatch with its hex name beside it. The alpha part is written only
// when the colour is not opaque: 0xffff0000 reads "#ff0000", while 0x80ff0000 reads "#80ff0000".
void TextStylePanel::setColourButton(QPushButton* button, QRgb colour) {
    QPixmap swatch(32, 14);
    swatch.fill(QColor::fromRgba(colour));
    button->setIcon(QIcon(swatch));
    button->setIconSize(swatch.size());
    button->setText(
        QColor::fromRgba(colour).name(qAlpha(colour) == 255 ? QColor::HexRgb : QColor::HexArgb));
}

void TextStylePanel::chooseColour(bool halo) {
    // Calling an empty std::function throws, so a panel built without a way to ask for colours
    // ignores the click.
    if (!ask_colour_)
        return;
    const std::optional<QRgb> chosen =
        ask_colour_(halo ? QStringLiteral("Halo Colour") : QStringLiteral("Text Colour"),
                    halo ? shown_.halo_colour : shown_.colour);
    // No colour came back, so no edit is emitted and the texts keep the colour they have.
    if (!chosen)
        return;
    // The buttons and shown_ are not updated here; they follow when showStyle() is next called
    // with the changed style.
    const QRgb c = *chosen;
    if (halo)
        emit edited(QStringLiteral("Text Halo Colour"),
                    [c](MapText& t) { t.style.halo_colour = c; });
    else
        emit edited(QStringLiteral("Text Colour"), [c](MapText& t) { t.style.colour = c; });
}

void TextStylePanel::showStyle(const TextStyle& style, std::optional<double> angle, int selected) {
    shown_ = style;
    // These stay in force until the function returns. Without them each setter below that changes
    // a value would emit edited(), and loading one text's style would write it back as a string of
    // edits. The two colour buttons need no blocker, since a new icon or text does not emit
    // clicked().
    const QSignalBlocker b1(family_), b2(size_), b3(bold_), b4(italic_), b5(halo_), b6(align_),
        b7(angle_);
    for_->setText(selected == 0   ? QStringLiteral("The next text:")
                  : selected == 1 ? QStringLiteral("The selected text:")
                                  : QStringLiteral("The %1 selected texts:").arg(selected));
    family_->setCurrentFont(QFont(style.family));
    size_->setValue(style.size);
    bold_->setChecked(style.bold);
    italic_->setChecked(style.italic);
    setColourButton(colour_, style.colour);
    halo_->setChecked(style.halo);
    setColourButton(halo_colour_, style.halo_colour);
    // findData() gives -1 for a value that has no entry, which leaves the box with nothing chosen.
    align_->setCurrentIndex(align_->findData(int(style.align)));
    // With no angle given the box is greyed out and reads 0. Otherwise the value is rounded to the
    // one decimal the box holds, so 12.34 shows as 12.3; as signals are blocked, that rounding is
    // not sent back to the texts.
    angle_->setEnabled(angle.has_value());
    angle_->setValue(angle.value_or(0.0));
}

} // namespace qor
