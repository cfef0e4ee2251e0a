// SPDX-License-Identifier: MIT
#pragma once

#include "edit/mapresize.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QSpinBox;

namespace qor {

/// Map > Resize...: columns and rows to add (positive) or remove (negative) on each of
/// the four sides, the size that results, and a line saying why the left side moves in
/// pairs. OK is offered only for a change that margins_error accepts.
class ResizeMapDialog final : public QDialog {
    Q_OBJECT
public:
    ResizeMapDialog(int map_width, int map_height, QWidget* parent = nullptr);

    MapMargins margins() const;
    void setMargins(const MapMargins& m);

private:
    void update_result();

    int width_;
    int height_;
    QSpinBox* left_ = nullptr;
    QSpinBox* right_ = nullptr;
    QSpinBox* top_ = nullptr;
    QSpinBox* bottom_ = nullptr;
    QLabel* result_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace qor
