// SPDX-License-Identifier: MIT
#pragma once

#include "edit/mapresize.h"

#include <QDialog>
#include <QHash>

class QDialogButtonBox;
class QLabel;

namespace qor {

class ResizeSideBox;

/// Map > Resize...: columns and rows to add (positive) or remove (negative) on each of
/// the four sides, the size that results, and a line saying why the left side moves in
/// pairs. OK is offered only for a change that margins_error accepts.
///
/// Beside each box a note says why a typed count is not taken as it stands: a count
/// beyond what the map can take is replaced at once by the most the box allows (typing
/// 200 where 155 is the most shows 155 and "200 is too many: at most 155 ..."), and an
/// odd count on the left is taken as the even count next to it towards zero, which the
/// note names while it is typed ("Pairs only: 3 is taken as 2 (or type 4).").
class ResizeMapDialog final : public QDialog {
    Q_OBJECT
public:
    ResizeMapDialog(int map_width, int map_height, QWidget* parent = nullptr);
    ~ResizeMapDialog() override;

    /// The counts as they stand, an odd count typed on the left taken as its even one.
    MapMargins margins() const;
    void setMargins(const MapMargins& m);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void update_result();
    QString note(const ResizeSideBox& box) const;

    int width_;
    int height_;
    ResizeSideBox* left_ = nullptr;
    ResizeSideBox* right_ = nullptr;
    ResizeSideBox* top_ = nullptr;
    ResizeSideBox* bottom_ = nullptr;
    QHash<const ResizeSideBox*, QLabel*> notes_;
    QLabel* result_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace qor
