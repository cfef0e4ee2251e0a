// SPDX-License-Identifier: MIT
#pragma once

#include "model/maptext.h"

#include <QDockWidget>
#include <QRgb>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace qor {

/// The Text Style panel: the font family, size (map pixels), bold, italic, colour, halo
/// and halo colour, alignment and angle of the selected texts, or of the next text when
/// none is selected (the angle only for selected texts). Each change of a control is
/// handed on as one change of the texts (edited()); the panel shows what it is given
/// (showStyle()) and changes nothing itself.
///
/// Object names for tests: "TextStyleDock", "TextFamily", "TextSize", "TextBold",
/// "TextItalic", "TextColour", "TextHalo", "TextHaloColour", "TextAlign", "TextAngle",
/// "TextStyleFor".
class TextStylePanel final : public QDockWidget {
    Q_OBJECT
public:
    /// `ask_colour` asks for a colour (a title and the colour to start from).
    using AskColour = std::function<std::optional<QRgb>(const QString&, QRgb)>;
    TextStylePanel(AskColour ask_colour, QWidget* parent = nullptr);

    /// Shows `style` (and `angle` when texts are selected: `selected` of them).
    void showStyle(const TextStyle& style, std::optional<double> angle, int selected);

signals:
    /// A control changed: the step's name and how a text changes.
    void edited(const QString& step, const std::function<void(MapText&)>& change);

private:
    void build();
    void setColourButton(QPushButton* button, QRgb colour);
    void chooseColour(bool halo);

    AskColour ask_colour_;
    TextStyle shown_;
    QLabel* for_ = nullptr;
    QFontComboBox* family_ = nullptr;
    QSpinBox* size_ = nullptr;
    QToolButton* bold_ = nullptr;
    QToolButton* italic_ = nullptr;
    QPushButton* colour_ = nullptr;
    QCheckBox* halo_ = nullptr;
    QPushButton* halo_colour_ = nullptr;
    QComboBox* align_ = nullptr;
    QDoubleSpinBox* angle_ = nullptr;
};

} // namespace qor
