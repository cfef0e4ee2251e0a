// SPDX-License-Identifier: MIT
#include "app/problemlistmodel.h"

#include "app/problembadges.h"
#include "model/checkcatalogue.h"
#include "model/hexsidegeometry.h"
#include "model/problemtext.h"

#include <algorithm>

namespace qor {

ProblemListModel::ProblemListModel(QObject* parent) : QAbstractTableModel(parent) {}

void ProblemListModel::setProblems(std::vector<MapProblem> problems, const Tileset& tiles,
                                   const CheckTerrain& terrain) {
    beginResetModel();
    problems_ = std::move(problems);
    tiles_ = &tiles;
    terrain_ = terrain;
    endResetModel();
}

int ProblemListModel::rowOf(const MapProblem& p) const {
    // The list is in problem_less() order.
    const auto it = std::lower_bound(problems_.begin(), problems_.end(), p, problem_less);
    return it != problems_.end() && *it == p ? int(it - problems_.begin()) : -1;
}

int ProblemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(problems_.size());
}

int ProblemListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProblemListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(problems_.size()))
        return {};
    const MapProblem& p = problems_[std::size_t(index.row())];
    const int row = index.row();
    if (role == SortRole) {
        // The rows stand in place order, so the row number sorts by place.
        switch (index.column()) {
        case SeverityColumn:
            return qlonglong(p.severity) << 32 | row;
        case PlaceColumn:
            return row;
        case MessageColumn:
            return problem_text(p, *tiles_, terrain_);
        case CheckColumn:
            return qlonglong(p.check) << 32 | row;
        }
        return {};
    }
    if (role == Qt::DecorationRole && index.column() == SeverityColumn)
        return severity_icon(p.severity);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case SeverityColumn:
            return severity_text(p.severity);
        case PlaceColumn:
            if (p.place.kind == ProblemPlace::Kind::Edge)
                return place_text(p.place) + u' ' + side_name(p.place.side);
            return p.place.kind == ProblemPlace::Kind::Map ? QStringLiteral("map")
                                                           : place_text(p.place);
        case MessageColumn:
            return problem_text(p, *tiles_, terrain_);
        case CheckColumn:
            return check_key(p.check);
        }
    }
    if (role == Qt::ToolTipRole)
        return QStringLiteral("%1 [%2]").arg(problem_line(p, *tiles_, terrain_),
                                             QLatin1StringView(check_info(p.check).title));
    return {};
}

QVariant ProblemListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case SeverityColumn:
        return QStringLiteral("Severity");
    case PlaceColumn:
        return QStringLiteral("Hex");
    case MessageColumn:
        return QStringLiteral("Problem");
    case CheckColumn:
        return QStringLiteral("Check");
    }
    return {};
}

} // namespace qor
