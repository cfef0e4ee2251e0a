// SPDX-License-Identifier: MIT
#include "app/problemlistmodel.h"

#include "app/problembadges.h"
#include "model/checkcatalogue.h"
#include "model/hexsidegeometry.h"
#include "model/problemtext.h"

#include <algorithm>
#include <numeric>

namespace qor {

// Shows the problems of the map check as a sortable table without ever moving the problems
// themselves. They stay in place order in problems_, while arrange() builds two index lists: one
// from row to problem, one from problem to row. setProblems() and sort() both end in arrange(),
// each inside the model signals that views need. rowOf() searches the place order and then
// translates the result to a row, so it works under any sorting.
ProblemListModel::ProblemListModel(QObject* parent) : QAbstractTableModel(parent) {}

// The problems must arrive sorted by problem_less, since rowOf() searches them by halves and
// arrange() takes their order as place order. Only a pointer to the tileset is kept, so it must
// outlive its use here. The sort column and direction chosen earlier still apply.
void ProblemListModel::setProblems(std::vector<MapProblem> problems, const Tileset& tiles,
                                   const CheckTerrain& terrain) {
    beginResetModel();
    problems_ = std::move(problems);
    tiles_ = &tiles;
    terrain_ = terrain;
    arrange();
    endResetModel();
}

// Reorders the rows while selections and other persistent indexes stay with their problems. A
// column outside the table changes nothing.
void ProblemListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Rows are about to change meaning, so each index's problem is noted while order_ is still the
    // old one.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> problems_before;
    for (const QModelIndex& index : before)
        problems_before.push_back(order_[std::size_t(index.row())]);
    sort_column_ = column;
    sort_order_ = order;
    arrange();
    QModelIndexList after;
    for (std::size_t i = 0; i < problems_before.size(); ++i)
        after.append(
            index(row_of_[std::size_t(problems_before[i])], before[qsizetype(i)].column()));
    // Must come before layoutChanged, when views start to use their indexes again.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// For three problems, order_ {2, 0, 1} puts problem 2 in the first row, and row_of_ becomes {1, 2,
// 0}: problem 0 is in row 1.
void ProblemListModel::arrange() {
    const int n = int(problems_.size());
    order_.resize(std::size_t(n));
    std::iota(order_.begin(), order_.end(), 0);
    // The problems stand in place order: a stable sort by another key keeps that order
    // among equals.
    switch (sort_column_) {
    case SeverityColumn:
        std::stable_sort(order_.begin(), order_.end(), [this](int a, int b) {
            return problems_[std::size_t(a)].severity < problems_[std::size_t(b)].severity;
        });
        break;
    case CheckColumn:
        std::stable_sort(order_.begin(), order_.end(), [this](int a, int b) {
            return problems_[std::size_t(a)].check < problems_[std::size_t(b)].check;
        });
        break;
    case MessageColumn: {
        // The texts are made once per problem, not in every comparison, and case folded so that
        // capitals do not affect the order.
        std::vector<QString> texts;
        texts.reserve(std::size_t(n));
        for (const MapProblem& p : problems_)
            texts.push_back(problem_text(p, *tiles_, terrain_).toCaseFolded());
        std::stable_sort(order_.begin(), order_.end(), [&texts](int a, int b) {
            return texts[std::size_t(a)] < texts[std::size_t(b)];
        });
        break;
    }
    // The place column needs no sort, as the numbers 0 to n - 1 already are the place order.
    default:
        break;
    }
    // The whole list is turned round, so problems with equal keys stand in reverse place order
    // when descending.
    if (sort_order_ == Qt::DescendingOrder)
        std::reverse(order_.begin(), order_.end());
    row_of_.resize(std::size_t(n));
    for (int row = 0; row < n; ++row)
        row_of_[std::size_t(order_[std::size_t(row)])] = row;
}

// Gives -1 when the list does not hold the problem. lower_bound finds only where it would stand,
// so the equality test decides.
int ProblemListModel::rowOf(const MapProblem& p) const {
    const auto it = std::lower_bound(problems_.begin(), problems_.end(), p, problem_less);
    if (it == problems_.end() || !(*it == p))
        return -1;
    return row_of_[std::size_t(it - problems_.begin())];
}

// A table's cells have no children, so a valid parent has no rows.
int ProblemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(problems_.size());
}

int ProblemListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProblemListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(problems_.size()))
        return {};
    const MapProblem& p = problem(index.row());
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
    // The tooltip is the same in every column of a row.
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
