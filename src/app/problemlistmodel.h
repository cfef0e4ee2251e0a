// SPDX-License-Identifier: MIT
#pragma once

#include "model/checkterrain.h"
#include "model/mapproblem.h"

#include <QAbstractTableModel>

#include <vector>

namespace qor {

struct Tileset;

/// The problems of the map check as a table for the Problems panel: severity, hex,
/// message and check, one row each. The checker gives them in place order; sort() shows
/// them by severity (then place), by place, by message, or by check (then place), either
/// way, without reading a message more than once a sort: a busy map has tens of thousands
/// of problems, and the list is filled again after every edit. The messages are written
/// only for the rows shown.
class ProblemListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { SeverityColumn, PlaceColumn, MessageColumn, CheckColumn, ColumnCount };

    explicit ProblemListModel(QObject* parent = nullptr);

    /// The problems to show, in problem_less() order, named from `tiles` and `terrain`
    /// (which must outlive them); they are shown sorted as the last sort() asked.
    void setProblems(std::vector<MapProblem> problems, const Tileset& tiles,
                     const CheckTerrain& terrain);
    /// The problem shown in `row`.
    const MapProblem& problem(int row) const {
        return problems_[std::size_t(order_[std::size_t(row)])];
    }
    /// The row that shows a problem equal to `p`; -1 when there is none.
    int rowOf(const MapProblem& p) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void arrange();

    std::vector<MapProblem> problems_; ///< in problem_less() order
    std::vector<int> order_;           ///< row -> index into problems_
    std::vector<int> row_of_;          ///< index into problems_ -> row
    const Tileset* tiles_ = nullptr;
    CheckTerrain terrain_;
    int sort_column_ = PlaceColumn;
    Qt::SortOrder sort_order_ = Qt::AscendingOrder;
};

} // namespace qor
