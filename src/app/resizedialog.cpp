// SPDX-License-Identifier: MIT
#include "app/resizedialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qor {

namespace {

/// A spin box that holds even numbers only: the arrows step by 2, and an odd number
/// typed in is taken towards zero when the box is left.
class EvenSpinBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // An odd number is Intermediate, not Invalid, because Invalid would refuse the keystroke:
    // typing 12 passes through 1 on the way. Intermediate text may stand while the user types and
    // is handed to fixup() when editing ends.
    QValidator::State validate(QString& text, int& pos) const override {
        const QValidator::State state = QSpinBox::validate(text, pos);
        if (state != QValidator::Acceptable)
            return state;
        return valueFromText(text) % 2 == 0 ? QValidator::Acceptable : QValidator::Intermediate;
    }
    void fixup(QString& input) const override {
        const int value = valueFromText(input);
        // The remainder takes the sign of the value, so 7 becomes 7 - 1 = 6 and -7 becomes -7 + 1
        // = -6. Moving towards zero cannot leave a range that includes 0.
        input = textFromValue(value - value % 2);
    }
};

// Both limits are passed as counts of zero or more; the removable one is negated here to become
// the lower end of the range.
QSpinBox* side_box(QSpinBox* box, const char* name, int removable, int addable) {
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(-removable, addable);
    box->setAccelerated(true);
    return box;
}

} // namespace

// Map sizes from 1 to kMaxMapSize keep 0 inside all four ranges, and 0 is where the boxes start.
// The sizes are not changed later, so the ranges stay right for the life of the dialog.
ResizeMapDialog::ResizeMapDialog(int map_width, int map_height, QWidget* parent)
    : QDialog(parent), width_(map_width), height_(map_height) {
    setObjectName(QStringLiteral("ResizeMapDialog"));
    setWindowTitle(QStringLiteral("Resize Map"));

    // Each box alone may take the map down to one column or row, or up to 255; the
    // four together are checked below.
    const int even_removable = (width_ - 1) / 2 * 2;
    // Halving and doubling in whole numbers rounds down to even, so both ends of the range are
    // values the left box accepts. A map 10 wide gives 9 / 2 * 2 = 8 removable columns, while the
    // right box may remove 9.
    const int even_addable = (kMaxMapSize - width_) / 2 * 2;
    left_ = side_box(new EvenSpinBox(this), "ResizeLeft", even_removable, even_addable);
    left_->setSingleStep(2);
    right_ = side_box(new QSpinBox(this), "ResizeRight", width_ - 1, kMaxMapSize - width_);
    top_ = side_box(new QSpinBox(this), "ResizeTop", height_ - 1, kMaxMapSize - height_);
    bottom_ = side_box(new QSpinBox(this), "ResizeBottom", height_ - 1, kMaxMapSize - height_);

    auto* form = new QFormLayout;
    // The form makes each label the buddy of its box, so Alt with the marked letter moves the
    // focus there.
    form->addRow(QStringLiteral("Columns on the &left:"), left_);
    form->addRow(QStringLiteral("Columns on the &right:"), right_);
    form->addRow(QStringLiteral("Rows at the &top:"), top_);
    form->addRow(QStringLiteral("Rows at the &bottom:"), bottom_);

    auto* hint = new QLabel(
        QStringLiteral("Positive numbers add, negative numbers remove. Columns on the left "
                       "go in pairs: every other column is drawn half a hex lower, so only "
                       "an even count keeps each hex beside the same neighbours."),
        this);
    hint->setObjectName(QStringLiteral("ResizeParityNote"));
    hint->setWordWrap(true);

    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("ResizeResult"));
    result_->setWordWrap(true);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("The map has %1 columns and %2 rows.").arg(width_).arg(height_), this));
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(result_);
    layout->addWidget(buttons_);

    // Connected only now because update_result() reads all four boxes and writes to result_ and
    // buttons_, which must exist by then.
    for (QSpinBox* box : {left_, right_, top_, bottom_})
        connect(box, &QSpinBox::valueChanged, this, &ResizeMapDialog::update_result);
    // The boxes still stand at 0 and have sent no signal, so this call fills in the first text and
    // sets the first state of OK.
    update_result();
}

MapMargins ResizeMapDialog::margins() const {
    return {left_->value(), right_->value(), top_->value(), bottom_->value()};
}

void ResizeMapDialog::setMargins(const MapMargins& m) {
    // A changed value signals at once, so update_result() can run on a mix of old and new margins;
    // the last change leaves the right text. Values beyond a box's range are clamped to it.
    left_->setValue(m.left);
    right_->setValue(m.right);
    top_->setValue(m.top);
    bottom_->setValue(m.bottom);
}

void ResizeMapDialog::update_result() {
    const MapMargins m = margins();
    // The ranges limit each side alone: on a map 10 wide, -8 on the left and -9 on the right are
    // both allowed, yet together they leave -7 columns. This call judges the four together.
    const std::optional<QString> error = margins_error(width_, height_, m);
    if (error)
        result_->setText(*error);
    else
        result_->setText(QStringLiteral("New size: %1 columns by %2 rows.")
                             .arg(width_ + m.left + m.right)
                             .arg(height_ + m.top + m.bottom));
    // Two conditions, because margins that change nothing are no error but give OK nothing to do.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!error && !m.none());
}

} // namespace qor
