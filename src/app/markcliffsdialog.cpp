// SPDX-License-Identifier: MIT
#include "app/markcliffsdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qor {

// Edits a CliffRequest in two widgets: the constructor fills the spin box and the combo box from
// the initial request, and request() reads them back, so the widgets are the only place the answer
// is kept. OK and Cancel just end the dialog, so the caller has to look at its result before using
// request().
MarkCliffsDialog::MarkCliffsDialog(const QStringList& sets, const CliffRequest& initial,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("MarkCliffsDialog"));
    setWindowTitle(QStringLiteral("Mark Cliffs"));

    difference_ = new QSpinBox(this);
    difference_->setObjectName(QStringLiteral("CliffDifference"));
    // The range comes before the value because a spin box clamps what it is given: under its
    // default range of 0 to 99, an initial difference of 100 would become 99.
    difference_->setRange(1, kMaxLevelDifference);
    difference_->setValue(initial.level_difference);
    set_ = new QComboBox(this);
    set_->setObjectName(QStringLiteral("CliffSet"));
    set_->addItems(sets);
    // The index counts in the order of `sets`, so the items have to be in place first.
    set_->setCurrentIndex(initial.set);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Level difference of at least:"), difference_);
    form->addRow(QStringLiteral("Mark with &hexside:"), set_);

    auto* hint = new QLabel(QStringLiteral("Every edge between two hexes whose levels differ "
                                           "by that much or more, and that has no hexside "
                                           "yet, gets the hexside. One step of Undo."),
                            this);
    hint->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(buttons);
}

CliffRequest MarkCliffsDialog::request() const {
    // With no sets to choose from, the combo box has no current item and the index is -1.
    return {difference_->value(), set_->currentIndex()};
}

} // namespace qor
