// SPDX-License-Identifier: MIT
#include "app/underlayaligndialog.h"

#include "model/hexgeometry.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

namespace qor {

namespace {

// Keeps a list of pairs, each a position on the image and the hex it belongs to, and works out
// from them how the image lies under the map. Map clicks enter through addPick(), which takes them
// back to image coordinates with the current fit; the buttons and the table's spin boxes edit the
// same list. Changes to the points or to the refine setting end in refit(), which computes the
// alignment, rewrites the table and the text, and then emits alignmentChanged(). While armed_
// names a point, the next click moves that point instead of adding one.
enum Column { Number, ImageX, ImageY, HexColumn, HexRow, Off, ColumnCount };

// Leaves out Qt::ItemIsEditable, so the cell can be chosen but not typed in. The table owns the
// item once setItem() has it, and deletes it when a later fill replaces it.
QTableWidgetItem* fixed_item(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

UnderlayAlignDialog::UnderlayAlignDialog(const QImage& image, int map_width, int map_height,
                                         const QTransform& start, std::vector<UnderlayPoint> points,
                                         QWidget* parent)
    : QDialog(parent), image_(image), map_width_(map_width), map_height_(map_height), start_(start),
      points_(std::move(points)) {
    setObjectName(QStringLiteral("AlignUnderlay"));
    setWindowTitle(QStringLiteral("Align Underlay"));
    setModal(false);

    auto* how = new QLabel(
        QStringLiteral("Click the centre of a hex on the image. The point takes the hex under "
                       "the pointer on the map's grid; where the image does not lie right "
                       "yet, set the column and row it really is. Two points place, scale and "
                       "turn the image; three or more, far apart, also straighten a scan that "
                       "is skewed or stretched."),
        this);
    how->setWordWrap(true);

    table_ = new QTableWidget(0, ColumnCount, this);
    table_->setObjectName(QStringLiteral("UnderlayPoints"));
    table_->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Image x"),
                                       QStringLiteral("Image y"), QStringLiteral("Column"),
                                       QStringLiteral("Row"), QStringLiteral("Off by")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setMinimumHeight(160);

    remove_ = new QPushButton(QStringLiteral("&Remove Point"), this);
    remove_->setObjectName(QStringLiteral("RemovePoint"));
    again_ = new QPushButton(QStringLiteral("&Click Again"), this);
    again_->setObjectName(QStringLiteral("ClickAgain"));
    again_->setToolTip(QStringLiteral("The next click on the map places the chosen point again"));
    refine_box_ = new QCheckBox(QStringLiteral("R&efine by the hex edges on the image"), this);
    refine_box_->setObjectName(QStringLiteral("RefineAlignment"));
    refine_box_->setChecked(refine_);
    refine_box_->setToolTip(
        QStringLiteral("Moves the fit until the edges between hexes of different ground, and "
                       "the map's outline, lie where the image changes colour"));
    // currentRow() is read at the click and is -1 with no row chosen, which the index checks of
    // removePoint() and clickAgain() turn away.
    connect(remove_, &QPushButton::clicked, this, [this] { removePoint(table_->currentRow()); });
    connect(again_, &QPushButton::clicked, this, [this] { clickAgain(table_->currentRow()); });
    connect(refine_box_, &QCheckBox::toggled, this, &UnderlayAlignDialog::setRefine);
    // This also fires when the current cell moves within one row, so a listener to
    // alignmentChanged() can't take it to mean that the fit is a new one.
    connect(table_, &QTableWidget::currentCellChanged, this, [this] {
        remove_->setEnabled(table_->currentRow() >= 0);
        again_->setEnabled(table_->currentRow() >= 0);
        emit alignmentChanged(); // the chosen point is marked on the map
    });

    fit_ = new QLabel(this);
    fit_->setObjectName(QStringLiteral("UnderlayFit"));
    fit_->setWordWrap(true);
    fit_->setMinimumWidth(420);

    picking_ = new QLabel(this);
    picking_->setObjectName(QStringLiteral("UnderlayPicking"));
    picking_->setWordWrap(true);
    picking_->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(remove_);
    row->addWidget(again_);
    row->addStretch();
    row->addWidget(refine_box_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(how);
    layout->addWidget(table_);
    layout->addLayout(row);
    layout->addWidget(fit_);
    layout->addWidget(picking_);
    layout->addWidget(buttons);
    // Has to come last, as it fills table_ and writes to fit_. Nobody outside can be connected
    // yet, so the first result is read through alignment() rather than learned from the signal.
    refit();
}

int UnderlayAlignDialog::currentPoint() const {
    return table_->currentRow();
}

void UnderlayAlignDialog::setPicking(bool picking) {
    picking_->setText(QStringLiteral("Another tool is chosen: clicks on the map no longer add "
                                     "points. Choose Map > Underlay > Align Underlay... to go "
                                     "on."));
    picking_->setVisible(!picking);
}

// Tries the centre of each hex and compares squared distances, which order the same way as the
// distances: an offset of (3, 4) counts as 25. A best_distance of -1 means none yet. On a tie the
// lower column wins, then the lower row, and a map without hexes gives {1, 1}.
HexCoord UnderlayAlignDialog::nearestHex(QPointF map_point) const {
    HexCoord best{1, 1};
    double best_distance = -1;
    for (int c = 1; c <= map_width_; ++c) {
        for (int r = 1; r <= map_height_; ++r) {
            const QPointF d = hex_centre(c, r) - map_point;
            const double distance = d.x() * d.x() + d.y() * d.y();
            if (best_distance < 0 || distance < best_distance) {
                best = {c, r};
                best_distance = distance;
            }
        }
    }
    return best;
}

void UnderlayAlignDialog::addPick(QPointF map_point, std::optional<HexCoord> hex) {
    bool invertible = false;
    // The click is undone through the fit the user saw when clicking, so this must come before
    // refit() replaces it. If the fit doubles the image and moves it by 10, map x 50 is image x
    // (50 - 10) / 2 = 20. Without an inverse the click is dropped and an armed point stays armed.
    const QTransform to_image = alignment_.image_to_map.inverted(&invertible);
    if (!invertible)
        return;
    const QPointF on_image = to_image.map(map_point);
    if (armed_ >= 0 && armed_ < int(points_.size())) {
        // Clicked again: the point moves, its hex stays.
        points_[std::size_t(armed_)].image = on_image;
        // Cleared before refit(), so that the table loses its "(click)" mark and the next click
        // adds a point again.
        armed_ = -1;
    } else {
        // A click off the map brings no hex and takes the nearest one.
        points_.push_back({on_image, hex ? *hex : nearestHex(map_point)});
    }
    refit();
}

void UnderlayAlignDialog::removePoint(int index) {
    if (index < 0 || index >= int(points_.size()))
        return;
    points_.erase(points_.begin() + index);
    // Points after the erased one move down by one, so an armed index could name another point:
    // with 2 armed and 0 removed, that point is now 1.
    armed_ = -1;
    refit();
}

// No point has moved yet, so the table is only marked and nothing is fitted. The point stays armed
// until a click places it, a point is removed or another one is armed.
void UnderlayAlignDialog::clickAgain(int index) {
    if (index < 0 || index >= int(points_.size()))
        return;
    armed_ = index;
    fillTable();
    emit alignmentChanged();
}

void UnderlayAlignDialog::setPointHex(int index, HexCoord hex) {
    if (index < 0 || index >= int(points_.size()) || points_[std::size_t(index)].hex == hex)
        return;
    points_[std::size_t(index)].hex = hex;
    refit();
}

void UnderlayAlignDialog::setRefine(bool refine) {
    if (refine == refine_)
        return;
    refine_ = refine;
    // A call from code must bring the check box into step without its toggled signal calling back
    // here.
    const QSignalBlocker block(refine_box_);
    refine_box_->setChecked(refine);
    refit();
}

void UnderlayAlignDialog::refit() {
    // Each fit begins from start_, not from the fit before, so that earlier results don't add up.
    // The table and the text read alignment_ and listeners may too, hence the order: fit, show,
    // signal.
    alignment_ = align_underlay(image_, points_, start_, map_width_, map_height_, refine_);
    fillTable();
    fit_->setText(fitText());
    emit alignmentChanged();
}

QString UnderlayAlignDialog::fitText() const {
    const int n = int(points_.size());
    if (!alignment_.ok())
        return alignment_.error + QStringLiteral("; the image stays where it was.");
    if (n == 0)
        return QStringLiteral("No points yet: click the centre of a hex on the image.");
    if (n == 1)
        return QStringLiteral("One point moves the image; a second point, far from the "
                              "first, also scales and turns it.");
    QString text = alignment_.kind == AffineFit::Kind::Affine
                       ? QStringLiteral("Affine fit from %1 points").arg(n)
                       : QStringLiteral("Position, scale and rotation from %1 points").arg(n);
    text += QStringLiteral(": the points are off by %1 map pixels (RMS).")
                .arg(alignment_.rms, 0, 'f', 2);
    // Reached with two points or more only, as the shorter cases have returned above.
    if (alignment_.refined)
        text += QStringLiteral(" Refined by the hex edges on the image: hexes moved by up to "
                               "%1 map pixels.")
                    .arg(alignment_.moved, 0, 'f', 1);
    else if (refine_)
        text += QStringLiteral(" The hex edges on the image gave nothing better.");
    return text;
}

void UnderlayAlignDialog::fillTable() {
    const int current = table_->currentRow();
    // Changing rows and the current cell would emit currentCellChanged, and with it an extra
    // alignmentChanged() for each fill. The buttons' state, normally set by that signal, is
    // therefore set by hand at the end.
    const QSignalBlocker block(table_);
    // Rows belong to indices, not to points: after a removal the last row goes and the others are
    // rewritten with the points that moved up.
    table_->setRowCount(int(points_.size()));
    for (int i = 0; i < int(points_.size()); ++i) {
        const UnderlayPoint& p = points_[std::size_t(i)];
        const QString number =
            i == armed_ ? QStringLiteral("%1 (click)").arg(i + 1) : QString::number(i + 1);
        table_->setItem(i, Number, fixed_item(number));
        // Shown half a pixel lower than stored, so that the centre of a pixel reads as its index:
        // 10.5 shows as 10.0.
        table_->setItem(i, ImageX, fixed_item(QString::number(p.image.x() - 0.5, 'f', 1)));
        table_->setItem(i, ImageY, fixed_item(QString::number(p.image.y() - 0.5, 'f', 1)));
        // A point for which the fit gave no residual shows 0.00.
        const double off =
            i < int(alignment_.residuals.size()) ? alignment_.residuals[std::size_t(i)] : 0;
        table_->setItem(i, Off, fixed_item(QString::number(off, 'f', 2)));
        for (const auto& [column, value, last] :
             {std::tuple{int(HexColumn), p.hex.col, map_width_},
              std::tuple{int(HexRow), p.hex.row, map_height_}}) {
            // The boxes stay while their row does, so that typing in one goes on.
            auto* box = qobject_cast<QSpinBox*>(table_->cellWidget(i, column));
            if (!box) {
                box = new QSpinBox(table_);
                box->setObjectName(column == HexColumn ? QStringLiteral("PointColumn")
                                                       : QStringLiteral("PointRow"));
                box->setFrame(false);
                // Typing 12 gives one change to 12 when the entry is finished, not a fit for 1 on
                // the way.
                box->setKeyboardTracking(false);
                // The row is captured, not the point, so a box that stays after a removal edits
                // whichever point its row now shows. The column is copied into c because a C++17
                // lambda can't capture a structured binding by name.
                connect(box, &QSpinBox::valueChanged, this, [this, i, c = column](int v) {
                    if (i >= int(points_.size()))
                        return;
                    HexCoord hex = points_[std::size_t(i)].hex;
                    (c == HexColumn ? hex.col : hex.row) = v;
                    // This runs refit() and so fillTable() again from within the box's own signal;
                    // reusing the box there keeps it from being deleted while it is still
                    // emitting.
                    setPointHex(i, hex);
                });
                table_->setCellWidget(i, column, box);
            }
            // Without this, setting the range or the value would call setPointHex() and start
            // another fit in the middle of the fill.
            const QSignalBlocker quiet(box);
            box->setRange(1, std::max(1, last));
            box->setValue(value);
        }
    }
    if (current >= 0 && current < table_->rowCount())
        table_->setCurrentCell(current, 0);
    remove_->setEnabled(table_->currentRow() >= 0);
    again_->setEnabled(table_->currentRow() >= 0);
}

} // namespace qor
