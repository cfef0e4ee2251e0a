// SPDX-License-Identifier: MIT
#pragma once

#include "edit/markcliffs.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QSpinBox;

namespace qor {

/// Map > Mark Cliffs...: the level difference from which an edge between two hexes is
/// a cliff (1 to 100) and the hexside set to mark it with.
class MarkCliffsDialog final : public QDialog {
    Q_OBJECT
public:
    /// The sets offered are `sets` (by index); `initial` is shown first.
    MarkCliffsDialog(const QStringList& sets, const CliffRequest& initial,
                     QWidget* parent = nullptr);

    CliffRequest request() const;

private:
    QSpinBox* difference_ = nullptr;
    QComboBox* set_ = nullptr;
};

} // namespace qor
