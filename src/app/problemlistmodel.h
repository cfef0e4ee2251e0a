// SPDX-License-Identifier: MIT
#pragma once

#include "model/checkterrain.h"
#include "model/mapproblem.h"

#include <QAbstractTableModel>

#include <vector>

namespace qor {

struct Tileset;

/// The problems of the map check as a table for the Problems panel: severity, hex,
/// message and check, one row each, in the checker's order (by place). The messages are
/// written only for the rows shown. Sorting goes through a proxy on SortRole: by
/// severity then place, by place, by message, or by check then place.
class ProblemListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { SeverityColumn, PlaceColumn, MessageColumn, CheckColumn, ColumnCount };
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit ProblemListModel(QObject* parent = nullptr);

    /// The problems to show, named from `tiles` and `terrain` (which must outlive them).
    void setProblems(std::vector<MapProblem> problems, const Tileset& tiles,
                     const CheckTerrain& terrain);
    const std::vector<MapProblem>& problems() const { return problems_; }
    const MapProblem& problem(int row) const { return problems_[std::size_t(row)]; }
    /// The row of a problem equal to `p`; -1 when there is none.
    int rowOf(const MapProblem& p) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<MapProblem> problems_;
    const Tileset* tiles_ = nullptr;
    CheckTerrain terrain_;
};

} // namespace qor
