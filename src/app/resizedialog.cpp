// SPDX-License-Identifier: MIT
#include "app/resizedialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>
#include <optional>

namespace qor {

namespace {

/// The whole number a box's text holds ("-12", "+3", " 200 "), however large; nothing
/// for anything else (empty, a sign alone).
std::optional<long long> typed_number(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?)(\d+)\s*$)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // More digits than any map needs are as good as "very many".
    const QString digits = match.captured(2);
    long long value = digits.size() > 12 ? std::numeric_limits<int>::max() : digits.toLongLong();
    if (match.captured(1) == QStringLiteral("-"))
        value = -value;
    return value;
}

} // namespace

/// One side's count. A number typed beyond the box's range is replaced at once by the
/// nearest end of the range, so that what the box shows is what OK applies; the box
/// remembers what was typed, for the note beside it. The left side's box (`pairs`)
/// holds even numbers only: the arrows step by 2, and an odd number typed in counts as
/// the even number next to it towards zero, which the box shows when it is left.
class ResizeSideBox final : public QSpinBox {
public:
    ResizeSideBox(bool pairs, QWidget* parent) : QSpinBox(parent), pairs_(pairs) {
        if (pairs_)
            setSingleStep(2);
    }

    bool pairs() const { return pairs_; }
    /// The line the count is typed in: it changes with every key, also for text that is
    /// not a value yet.
    QLineEdit* editor() const { return lineEdit(); }

    /// The count the box stands for now, while its text is being typed too.
    int count() const {
        const std::optional<long long> typed = typed_number(text());
        if (!typed || *typed < minimum() || *typed > maximum())
            return value();
        return even(int(*typed));
    }
    /// The text typed that was replaced by the end of the range, as long as the box still
    /// shows that end; empty otherwise.
    QString clampedFrom() const {
        if (!clamped_from_.isEmpty() && text() != clamped_to_)
            clamped_from_.clear();
        return clamped_from_;
    }
    /// The number typed when it is odd in a box of pairs (and within the range).
    std::optional<int> oddTyped() const {
        const std::optional<long long> typed = typed_number(text());
        if (!pairs_ || !typed || *typed < minimum() || *typed > maximum() || *typed % 2 == 0)
            return std::nullopt;
        return int(*typed);
    }
    int even(int value) const { return pairs_ ? value - value % 2 : value; }

protected:
    QValidator::State validate(QString& text, int& pos) const override {
        if (const std::optional<long long> typed = typed_number(text);
            typed && (*typed > maximum() || *typed < minimum())) {
            clamped_from_ = text.trimmed();
            text = textFromValue(*typed > maximum() ? maximum() : minimum());
            clamped_to_ = text;
            pos = int(text.size());
        }
        const QValidator::State state = QSpinBox::validate(text, pos);
        if (state != QValidator::Acceptable || !pairs_)
            return state;
        return valueFromText(text) % 2 == 0 ? QValidator::Acceptable : QValidator::Intermediate;
    }
    void fixup(QString& input) const override {
        if (pairs_)
            input = textFromValue(even(valueFromText(input)));
    }

private:
    bool pairs_;
    mutable QString clamped_from_; ///< what was typed beyond the range
    mutable QString clamped_to_;   ///< the text it was replaced by
};

namespace {

ResizeSideBox* side_box(ResizeSideBox* box, const char* name, int removable, int addable) {
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(-removable, addable);
    box->setAccelerated(true);
    return box;
}

} // namespace

ResizeMapDialog::ResizeMapDialog(int map_width, int map_height, QWidget* parent)
    : QDialog(parent), width_(map_width), height_(map_height) {
    setObjectName(QStringLiteral("ResizeMapDialog"));
    setWindowTitle(QStringLiteral("Resize Map"));

    // Each box alone may take the map down to one column or row, or up to 255; the
    // four together are checked below.
    const int even_removable = (width_ - 1) / 2 * 2;
    const int even_addable = (kMaxMapSize - width_) / 2 * 2;
    left_ = side_box(new ResizeSideBox(true, this), "ResizeLeft", even_removable, even_addable);
    right_ =
        side_box(new ResizeSideBox(false, this), "ResizeRight", width_ - 1, kMaxMapSize - width_);
    top_ =
        side_box(new ResizeSideBox(false, this), "ResizeTop", height_ - 1, kMaxMapSize - height_);
    bottom_ = side_box(new ResizeSideBox(false, this), "ResizeBottom", height_ - 1,
                       kMaxMapSize - height_);

    auto* form = new QFormLayout;
    const auto add_row = [&](const QString& caption, ResizeSideBox* box) {
        // Beside each box, why what was typed is not taken as it stands.
        auto* note = new QLabel(this);
        note->setObjectName(box->objectName() + QStringLiteral("Note"));
        note->setWordWrap(true);
        // Room for the longest note on two lines, so that none is ever cut.
        note->setMinimumWidth(note->fontMetrics().averageCharWidth() * 38);
        note->setMinimumHeight(note->fontMetrics().lineSpacing() * 2);
        notes_.insert(box, note);
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addWidget(note, 1);
        // The caption's access key goes to the box, also with the note beside it.
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        form->addRow(label, row);
    };
    add_row(QStringLiteral("Columns on the &left:"), left_);
    add_row(QStringLiteral("Columns on the &right:"), right_);
    add_row(QStringLiteral("Rows at the &top:"), top_);
    add_row(QStringLiteral("Rows at the &bottom:"), bottom_);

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

    // Every key, not only a new value: an odd count typed on the left is no value yet,
    // and a count replaced by the end of the range may leave the value as it was.
    for (ResizeSideBox* box : {left_, right_, top_, bottom_}) {
        connect(box->editor(), &QLineEdit::textChanged, this, &ResizeMapDialog::update_result);
        connect(box, &QSpinBox::valueChanged, this, &ResizeMapDialog::update_result);
    }
    update_result();
}

ResizeMapDialog::~ResizeMapDialog() = default;

void ResizeMapDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first box has the focus with its count selected: typing replaces it.
    left_->setFocus(Qt::TabFocusReason);
    left_->selectAll();
}

MapMargins ResizeMapDialog::margins() const {
    return {left_->count(), right_->count(), top_->count(), bottom_->count()};
}

void ResizeMapDialog::setMargins(const MapMargins& m) {
    // A changed value signals at once, so update_result() can run on a mix of old and new margins;
    // the last change leaves the right text. Values beyond a box's range are clamped to it.
    left_->setValue(m.left);
    right_->setValue(m.right);
    top_->setValue(m.top);
    bottom_->setValue(m.bottom);
}

QString ResizeMapDialog::note(const ResizeSideBox& box) const {
    const bool columns = &box == left_ || &box == right_;
    if (const QString typed = box.clampedFrom(); !typed.isEmpty()) {
        const int size = columns ? width_ : height_;
        const QString things = columns ? QStringLiteral("columns") : QStringLiteral("rows");
        if (box.value() == box.maximum())
            return QStringLiteral("%1 is too many: at most %2 (%3 %4 in all%5).")
                .arg(typed)
                .arg(box.maximum())
                .arg(kMaxMapSize)
                .arg(things, box.pairs() && box.maximum() != kMaxMapSize - size
                                 ? QStringLiteral(", in pairs")
                                 : QString());
        return QStringLiteral("%1 is too many to remove: at least %2 (1 %3 left%4).")
            .arg(typed)
            .arg(box.minimum())
            .arg(columns ? QStringLiteral("column") : QStringLiteral("row"),
                 box.pairs() && box.minimum() != 1 - size ? QStringLiteral(", in pairs")
                                                          : QString());
    }
    if (const std::optional<int> odd = box.oddTyped())
        return QStringLiteral("Pairs only: %1 is taken as %2 (or type %3).")
            .arg(*odd)
            .arg(box.even(*odd))
            .arg(*odd + (*odd > 0 ? 1 : -1));
    return box.pairs() ? QStringLiteral("in pairs") : QString();
}

void ResizeMapDialog::update_result() {
    for (ResizeSideBox* box : {left_, right_, top_, bottom_})
        notes_.value(box)->setText(note(*box));
    const MapMargins m = margins();
    const std::optional<QString> error = margins_error(width_, height_, m);
    if (error)
        result_->setText(*error);
    else
        result_->setText(QStringLiteral("New size: %1 columns by %2 rows.")
                             .arg(width_ + m.left + m.right)
                             .arg(height_ + m.top + m.bottom));
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!error && !m.none());
}

} // namespace qor
