// SPDX-License-Identifier: MIT
#pragma once

#include "edit/problemfixes.h"
#include "model/checkcatalogue.h"
#include "model/mapproblem.h"

#include <QDockWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QMenu;
class QToolButton;
class QTreeView;

namespace qor {

class ProblemListModel;

/// The Problems panel: the problems of the map check in a list that sorts by any column
/// (severity, hex, problem, check), the number of each severity in its title, the fixes
/// of the chosen problem, "Fix All of This Kind", and a menu that switches checks on and
/// off for the map. A double click (or Enter) on a problem asks to go to it. It only
/// shows what it is given; the map check controller does the work.
class ProblemsDock final : public QDockWidget {
    Q_OBJECT
public:
    explicit ProblemsDock(QWidget* parent = nullptr);

    /// The model the list shows (the controller fills it).
    ProblemListModel& model() { return *model_; }
    /// Shows the counts of errors, warnings and notes in the title.
    void setCounts(const std::array<int, 3>& counts);
    /// Ticks the checks switched on in the Checks menu.
    void setSwitches(const CheckSwitches& on);
    /// How the panel learns the fixes a problem offers.
    void setFixes(std::function<std::vector<FixKind>(const MapProblem&)> fixes);

    /// The problem chosen in the list, if any.
    std::optional<MapProblem> chosen() const;
    /// Chooses the problem equal to `p` when it is listed (after the list was filled
    /// again).
    void choose(const MapProblem& p);

    QTreeView* list() const { return list_; }
    QToolButton* fixButton() const { return fix_button_; }
    QToolButton* fixAllButton() const { return fix_all_button_; }
    QToolButton* checksButton() const { return checks_button_; }

signals:
    /// Go to the problem's hex (double click, Enter).
    void goTo(const MapProblem& p);
    /// The chosen problem changed (nothing: none chosen).
    void chosenChanged(const std::optional<MapProblem>& p);
    void fixRequested(const MapProblem& p, FixKind kind);
    /// Fix every problem of p's check with p's usual fix.
    void fixAllRequested(const MapProblem& p);
    /// The user switched a check on or off for the map.
    void switchRequested(CheckId id, bool on);

private:
    void updateButtons();
    void fillFixMenu(QMenu* menu, const MapProblem& p);
    void showContextMenu(const QPoint& at);

    ProblemListModel* model_ = nullptr;
    QTreeView* list_ = nullptr;
    QToolButton* fix_button_ = nullptr;
    QToolButton* fix_all_button_ = nullptr;
    QToolButton* checks_button_ = nullptr;
    QMenu* checks_menu_ = nullptr;
    std::function<std::vector<FixKind>(const MapProblem&)> fixes_;
};

} // namespace qor
