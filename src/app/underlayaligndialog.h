// SPDX-License-Identifier: MIT
#pragma once

#include "model/underlay.h"
#include "view/underlayalign.h"

#include <QDialog>
#include <QImage>
#include <QTransform>

#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace qor {

/// Map > Underlay > Align Underlay...: the reference points that lay the image under
/// the map. It stays open beside the map (not modal): each click on the map adds a point
/// where it was clicked on the image, for the hex under the pointer; its column and row
/// can be changed in the table. Each change fits the transform again
/// (align_underlay()) and says so: alignmentChanged(). The table shows how far each
/// point lies from its hex's centre after the fit, and the RMS; a point can be removed,
/// or chosen and clicked again. OK keeps the result, Cancel the alignment it opened with.
class UnderlayAlignDialog final : public QDialog {
    Q_OBJECT
public:
    /// For `image` under a map of map_width by map_height hexes, lying by `start` now,
    /// aligned by `points` so far.
    UnderlayAlignDialog(const QImage& image, int map_width, int map_height, const QTransform& start,
                        std::vector<UnderlayPoint> points, QWidget* parent = nullptr);

    /// A click on the map at `map_point` over `hex` (nothing off the map): a new point,
    /// or the chosen one again after Click Again.
    void addPick(QPointF map_point, std::optional<HexCoord> hex);
    /// Takes away point `index` (from 0).
    void removePoint(int index);
    /// The next click places point `index` again.
    void clickAgain(int index);
    /// Sets the hex of point `index`.
    void setPointHex(int index, HexCoord hex);
    /// Whether the fit is refined by the hex edges on the image (on at first).
    void setRefine(bool refine);

    const std::vector<UnderlayPoint>& points() const { return points_; }
    const UnderlayAlignment& alignment() const { return alignment_; }
    /// The point that the next click places again; -1: the next click adds one.
    int armedPoint() const { return armed_; }
    /// The point chosen in the table; -1: none.
    int currentPoint() const;
    /// Says whether clicks on the map reach the dialog (they do not while another tool
    /// is chosen).
    void setPicking(bool picking);
    /// The text that says how well the points fit.
    QString fitText() const;

signals:
    /// The points or the transform changed.
    void alignmentChanged();

private:
    void refit();
    void fillTable();
    HexCoord nearestHex(QPointF map_point) const;

    QImage image_;
    int map_width_;
    int map_height_;
    QTransform start_;
    std::vector<UnderlayPoint> points_;
    UnderlayAlignment alignment_;
    int armed_ = -1;
    bool refine_ = true;
    QTableWidget* table_ = nullptr;
    QLabel* fit_ = nullptr;
    QLabel* picking_ = nullptr;
    QCheckBox* refine_box_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* again_ = nullptr;
};

} // namespace qor
