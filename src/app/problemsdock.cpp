// SPDX-License-Identifier: MIT
#include "app/problemsdock.h"

#include "app/problemlistmodel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSet>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace qor {

namespace {

/// `text` with "&" before its first letter not in `used`, which it then joins, so that
/// every item of a menu has a letter of its own.
QString accelerated(const QString& text, QSet<QChar>& used) {
    // The comparison is on lower-case letters, so "C" and "c" count as one. With c already in the
    // set, "Coast" becomes "C&oast" and o joins the set; digits and spaces are passed over.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i).toLower();
        if (c.isLetter() && !used.contains(c)) {
            used.insert(c);
            return text.left(i) + u'&' + text.mid(i);
        }
    }
    // With every letter taken, or none in the text, the item simply gets no letter, and the set
    // stays as it was.
    return text;
}

// Only 1 takes the singular: 1 gives "1 error", 2 gives "2 errors". Both words must be Latin-1.
QString counted(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1StringView(n == 1 ? one : many));
}

} // namespace

ProblemsDock::ProblemsDock(QWidget* parent) : QDockWidget(QStringLiteral("Problems"), parent) {
    setObjectName(QStringLiteral("ProblemsDock"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* buttons = new QHBoxLayout;
    fix_button_ = new QToolButton(body);
    fix_button_->setObjectName(QStringLiteral("FixProblem"));
    fix_button_->setText(QStringLiteral("Fix"));
    // The main part of the button gives the first fix offered, its arrow opens the menu with all
    // of them. updateButtons() fills that menu anew for each choice.
    fix_button_->setPopupMode(QToolButton::MenuButtonPopup);
    fix_button_->setMenu(new QMenu(fix_button_));
    fix_button_->setToolTip(QStringLiteral("Fix the chosen problem (one step of Undo)"));
    fix_all_button_ = new QToolButton(body);
    fix_all_button_->setObjectName(QStringLiteral("FixAllOfKind"));
    fix_all_button_->setText(QStringLiteral("Fix All of This Kind"));
    fix_all_button_->setToolTip(
        QStringLiteral("Fix every problem of the chosen problem's check the same way, as one "
                       "step of Undo"));
    checks_button_ = new QToolButton(body);
    checks_button_->setObjectName(QStringLiteral("ChecksMenu"));
    checks_button_->setText(QStringLiteral("Checks"));
    checks_button_->setPopupMode(QToolButton::InstantPopup);
    checks_button_->setToolTip(QStringLiteral("Switch checks on and off for this map"));
    checks_menu_ = new QMenu(checks_button_);
    checks_menu_->setObjectName(QStringLiteral("ChecksMenu1"));
    QSet<QChar> letters;
    // The items are added in CheckId order, and setSwitches() relies on it: item i stands for
    // CheckId(i). One set of letters serves the whole loop, so no two checks share a letter.
    for (int i = 0; i < kCheckCount; ++i) {
        const CheckInfo& info = check_info(CheckId(i));
        QAction* item = checks_menu_->addAction(QStringLiteral("%1 (%2)").arg(
            accelerated(QLatin1StringView(info.title), letters), QLatin1StringView(info.key)));
        item->setObjectName(QStringLiteral("Check_") + QLatin1StringView(info.key));
        item->setCheckable(true);
        item->setChecked(true);
        // triggered, unlike toggled, is not emitted by setChecked(). So setSwitches() can tick
        // items without sending the change back as a request from the user.
        connect(item, &QAction::triggered, this,
                [this, id = info.id](bool on) { emit switchRequested(id, on); });
    }
    checks_button_->setMenu(checks_menu_);
    buttons->addWidget(fix_button_);
    buttons->addWidget(fix_all_button_);
    buttons->addStretch();
    buttons->addWidget(checks_button_);
    layout->addLayout(buttons);

    model_ = new ProblemListModel(this);
    list_ = new QTreeView(body);
    list_->setObjectName(QStringLiteral("ProblemList"));
    list_->setModel(model_);
    list_->setRootIsDecorated(false);
    // Lets the view measure one row for all of them, which matters with very long lists; every row
    // must then really have the same height.
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Enabling sorting sorts at once by whatever section the header has current, so the wanted
    // first order, by place, is set after it.
    list_->setSortingEnabled(true);
    list_->sortByColumn(ProblemListModel::PlaceColumn, Qt::AscendingOrder);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The spare width goes to the message column; a stretched last section would compete with it.
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(ProblemListModel::MessageColumn, QHeaderView::Stretch);
    // Room for the longest place, "10012 north-west".
    list_->header()->resizeSection(
        ProblemListModel::PlaceColumn,
        list_->fontMetrics().horizontalAdvance(QStringLiteral("10012 north-west")) + 24);
    layout->addWidget(list_);
    setWidget(body);

    connect(list_, &QTreeView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit goTo(model_->problem(index.row()));
    });
    // A click makes the row current first and selects it after: both count.
    const auto follow = [this] {
        updateButtons();
        emit chosenChanged(chosen());
    };
    // setModel() made this selection model, so the connections must come after it. A single click
    // can emit chosenChanged twice, first with nothing, while the new current row is not yet
    // selected.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, follow);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, follow);
    // A reset clears the selection without the selection model's signals, so `follow` does not run
    // and the buttons need this connection. It is made after setModel(), so the selection is
    // already cleared when the slot runs.
    connect(model_, &QAbstractItemModel::modelReset, this, &ProblemsDock::updateButtons);
    connect(list_, &QWidget::customContextMenuRequested, this, &ProblemsDock::showContextMenu);
    connect(fix_button_, &QToolButton::clicked, this, [this] {
        const std::optional<MapProblem> p = chosen();
        if (!p || !fixes_)
            return;
        // The fixes are asked for again at the click, not remembered from updateButtons(), and an
        // empty answer must not reach front().
        const std::vector<FixKind> offered = fixes_(*p);
        if (!offered.empty())
            emit fixRequested(*p, offered.front());
    });
    connect(fix_all_button_, &QToolButton::clicked, this, [this] {
        if (const std::optional<MapProblem> p = chosen())
            emit fixAllRequested(*p);
    });
    // Puts the title and the buttons into their empty state, as no problem is listed and no fixes
    // function is set yet.
    setCounts({0, 0, 0});
    updateButtons();
}

// The order is errors, warnings, notes. Kinds with no problems are left out: {2, 0, 1} gives
// "Problems: 2 errors, 1 note".
void ProblemsDock::setCounts(const std::array<int, 3>& n) {
    if (n[0] + n[1] + n[2] == 0) {
        setWindowTitle(QStringLiteral("Problems: none"));
        return;
    }
    QStringList parts;
    if (n[0] > 0)
        parts << counted(n[0], "error", "errors");
    if (n[1] > 0)
        parts << counted(n[1], "warning", "warnings");
    if (n[2] > 0)
        parts << counted(n[2], "note", "notes");
    setWindowTitle(QStringLiteral("Problems: ") + parts.join(QStringLiteral(", ")));
}

void ProblemsDock::setSwitches(const CheckSwitches& on) {
    const QList<QAction*> items = checks_menu_->actions();
    for (int i = 0; i < kCheckCount && i < items.size(); ++i)
        items[i]->setChecked(on.isOn(CheckId(i)));
}

// The function may be empty, in which case no fixes are offered. The buttons are updated at once,
// since a problem may already be chosen.
void ProblemsDock::setFixes(std::function<std::vector<FixKind>(const MapProblem&)> fixes) {
    fixes_ = std::move(fixes);
    updateButtons();
}

// The current row alone is not enough: it can be current without being selected. The result is a
// copy, so it stays valid when the list is filled again.
std::optional<MapProblem> ProblemsDock::chosen() const {
    const QModelIndex current = list_->selectionModel()->currentIndex();
    if (!current.isValid() || !list_->selectionModel()->isSelected(current))
        return std::nullopt;
    return model_->problem(current.row());
}

void ProblemsDock::choose(const MapProblem& p) {
    // A problem no longer listed leaves the present choice alone.
    const int row = model_->rowOf(p);
    if (row < 0)
        return;
    // Any column would do, as the Rows flag extends the selection to the whole row. Setting the
    // row both current and selected is what chosen() needs.
    const QModelIndex index = model_->index(row, 0);
    list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    list_->scrollTo(index);
}

void ProblemsDock::fillFixMenu(QMenu* menu, const MapProblem& p) {
    if (!fixes_)
        return;
    QSet<QChar> letters;
    // Letters already in the menu are collected first, such as g from "&Go to Hex", so that no fix
    // added below takes one of them. updateButtons() passes a cleared menu, which starts with
    // none.
    for (const QAction* item : menu->actions())
        if (const qsizetype amp = item->text().indexOf(u'&');
            amp >= 0 && amp + 1 < item->text().size())
            letters.insert(item->text().at(amp + 1).toLower());
    for (const FixKind kind : fixes_(p)) {
        QAction* item = menu->addAction(accelerated(fix_text(kind), letters));
        // The problem and the kind are captured by value: the item is triggered long after `p`, a
        // reference to a caller's local, may be gone.
        connect(item, &QAction::triggered, this, [this, p, kind] { emit fixRequested(p, kind); });
    }
}

void ProblemsDock::updateButtons() {
    const std::optional<MapProblem> p = chosen();
    // Without a chosen problem or a fixes function this stays empty, which disables both buttons
    // below.
    const std::vector<FixKind> offered = p && fixes_ ? fixes_(*p) : std::vector<FixKind>{};
    // Removes the fixes of the problem chosen before; fillFixMenu() only adds.
    fix_button_->menu()->clear();
    if (p)
        fillFixMenu(fix_button_->menu(), *p);
    fix_button_->setEnabled(!offered.empty());
    // The button is named after the first fix offered, the one a plain click asks for.
    fix_button_->setText(offered.empty() ? QStringLiteral("Fix") : fix_text(offered.front()));
    fix_all_button_->setEnabled(!offered.empty());
}

void ProblemsDock::showContextMenu(const QPoint& at) {
    // The menu is for the row under the pointer, whatever chosen() says; on empty space there is
    // none.
    const QModelIndex index = list_->indexAt(at);
    if (!index.isValid())
        return;
    // A copy, not the model's reference: exec() below runs an event loop, in which the list may be
    // filled again.
    const MapProblem p = model_->problem(index.row());
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ProblemMenu"));
    connect(menu.addAction(QStringLiteral("&Go to Hex")), &QAction::triggered, this,
            [this, p] { emit goTo(p); });
    fillFixMenu(&menu, p);
    if (fixes_ && !fixes_(p).empty())
        connect(menu.addAction(QStringLiteral("Fi&x All of This Kind")), &QAction::triggered, this,
                [this, p] { emit fixAllRequested(p); });
    menu.addSeparator();
    connect(
        menu.addAction(
            QStringLiteral("&Switch Off \"%1\"").arg(QLatin1StringView(check_info(p.check).title))),
        &QAction::triggered, this, [this, p] { emit switchRequested(p.check, false); });
    // The position came in viewport coordinates, so the viewport maps it to the screen, not the
    // list, whose header would shift it. exec() returns once the menu is closed, so the menu can
    // live on the stack.
    menu.exec(list_->viewport()->mapToGlobal(at));
}

} // namespace qor
