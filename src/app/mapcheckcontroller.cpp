// SPDX-License-Identifier: MIT
#include "app/mapcheckcontroller.h"

#include "app/dialogprovider.h"
#include "app/filecontroller.h"
#include "app/mapview.h"
#include "app/menuitems.h"
#include "app/problemlistmodel.h"
#include "app/problemsdock.h"
#include "edit/fixcommand.h"
#include "edit/mapdocument.h"
#include "model/checksfile.h"
#include "model/hexgeometry.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace qor {

namespace {

// Keeps a map's problem list in step with its document. Document signals don't check anything
// themselves: they record what is stale, either the whole map (full_) or single hexes (waiting_),
// and start a zero-length timer. When it fires, settle() runs a whole check or a partial recheck,
// and publish() hands the result to the panel and the map badges. A hidden panel stops this path,
// and the stale marks stay until it is shown. Fixes change the document and then settle at once
// instead of waiting for the timer.
CheckWater water_of(const MapLook& look) {
    return {look.water_level, look.underwater_features, look.underwater_roads};
}

} // namespace

MapCheckController::MapCheckController(MapDocument& document, MapView& view, FileController& files,
                                       DialogProvider& dialogs, QMainWindow& window)
    : QObject(&window), document_(document), view_(view), dialogs_(dialogs), badges_(view) {
    dock_ = new ProblemsDock(&window);
    dock_->setAllowedAreas(Qt::AllDockWidgetAreas);
    window.addDockWidget(Qt::BottomDockWidgetArea, dock_);
    dock_->hide();
    view_.addOverlay(&badges_);
    // terrain_ is read when the panel asks, so the fixes offered follow the roles found by the
    // latest whole check, not those at construction.
    dock_->setFixes([this](const MapProblem& p) {
        return fixes_for(p, document_.map(), document_.tiles(), terrain_);
    });

    // The events of one move of a stroke come in together: one check after them.
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &MapCheckController::settle);

    connect(&document_, &MapDocument::hexesChanged, this,
            [this](const std::vector<HexCoord>& hexes, HexRedraw) { hexesChanged(hexes); });
    connect(&document_, &MapDocument::mapReplaced, this, &MapCheckController::mapReplaced);
    // A whole check also empties waiting_, so hexes queued before the resize, which may now lie
    // outside the map, are never rechecked.
    connect(&document_, &MapDocument::mapResized, this, [this] {
        full_ = true;
        schedule();
    });
    connect(&document_, &MapDocument::lookChanged, this, [this] {
        // Of the look, only the water level and the two underwater options reach the checks. Any
        // other change, such as the grid, leaves this comparison equal and costs no check.
        if (water_of(document_.look()) == water_)
            return;
        full_ = true;
        schedule();
    });
    connect(&document_, &MapDocument::filePathChanged, this, &MapCheckController::filePathChanged);
    // Saved: the file holds the map as it stands, sets left out and all.
    connect(&document_, &MapDocument::modifiedChanged, this, [this](bool modified) {
        // Only the step to unmodified matters here. Neither full_ nor waiting_ is set, so settle()
        // just publishes the shorter list.
        if (modified || !read_)
            return;
        read_.reset();
        checker_.clearReadProblems();
        schedule();
    });
    connect(&files, &FileController::mapRead, this, [this](const MapLoadWarnings& warnings) {
        read_ = warnings;
        checker_.setReadProblems(warnings);
        schedule();
    });

    connect(dock_, &ProblemsDock::goTo, this, &MapCheckController::goTo);
    connect(dock_, &ProblemsDock::fixRequested, this, &MapCheckController::fix);
    connect(dock_, &ProblemsDock::fixAllRequested, this, &MapCheckController::fixAll);
    connect(dock_, &ProblemsDock::switchRequested, this, &MapCheckController::setSwitch);
    connect(dock_, &ProblemsDock::chosenChanged, this, [this](const std::optional<MapProblem>& p) {
        badges_.setChosen(p);
        view_.updateOverlay();
    });
    // Qt also sends false when the dock is merely tabbed behind another, so active() decides
    // whether it was really closed.
    connect(dock_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible) {
            schedule();
            return;
        }
        if (!active()) {
            // Closed: no marks, and no checking until it opens again.
            badges_.setProblems({});
            badges_.setChosen(std::nullopt);
            view_.updateOverlay();
        }
    });
}

MapCheckController::~MapCheckController() = default;

void MapCheckController::addMapItems(QMenu* map) {
    QAction* item = add_item(map, "CheckMap1", QStringLiteral("Check &Map"));
    item->setShortcut(QKeySequence(Qt::Key_F7));
    item->setStatusTip(
        QStringLiteral("List what is wrong with the map in the Problems panel, as it changes"));
    connect(item, &QAction::triggered, this, &MapCheckController::checkMap);
}

// The panel must be shown first, because settle() does nothing while it is hidden. Showing it may
// start the timer, which settle() stops, so the check runs once.
void MapCheckController::checkMap() {
    dock_->show();
    dock_->raise();
    full_ = true;
    settle();
}

bool MapCheckController::active() const {
    // isHidden() rather than isVisible(): a panel behind another tab, or in a minimized window,
    // still counts as open and keeps being checked.
    return !dock_->isHidden();
}

CheckContext MapCheckController::context() const {
    return CheckContext(document_.map(), document_.tiles(), terrain_, water_);
}

void MapCheckController::fullCheck() {
    // terrain_ and water_ have to be renewed before context() is called, since it passes both to
    // the checker. Partial rechecks go on using these values.
    terrain_ = CheckTerrain::of(document_.tiles());
    water_ = water_of(document_.look());
    checker_.checkAll(context());
    if (read_)
        checker_.setReadProblems(*read_);
    checked_ = true;
    full_ = false;
    waiting_.clear();
}

void MapCheckController::hexesChanged(const std::vector<HexCoord>& hexes) {
    if (!active()) {
        // Nothing follows the map while the panel is closed: it checks afresh when it opens.
        checked_ = false;
        // The hexes aren't queued, so waiting_ doesn't grow while the panel is closed; the cleared
        // flag forces a whole check later.
        return;
    }
    waiting_.insert(waiting_.end(), hexes.begin(), hexes.end());
    schedule();
}

void MapCheckController::schedule() {
    if (active())
        timer_->start();
}

void MapCheckController::settle() {
    timer_->stop();
    if (!active())
        return;
    // A partial recheck builds on earlier results, so it needs a finished whole check. For
    // example, signals with 3 and then 2 hexes before the timer fires give one recheck of 5
    // entries; repeated hexes are not filtered out.
    if (full_ || !checked_) {
        fullCheck();
    } else if (!waiting_.empty()) {
        checker_.recheck(context(), waiting_);
        waiting_.clear();
    }
    publish();
}

void MapCheckController::publish() {
    // The choice is taken before the list is replaced and offered again afterwards. The badges
    // then read it back from the panel, so both mark the same problem.
    const std::optional<MapProblem> chosen = dock_->chosen();
    std::vector<MapProblem> listed = checker_.problems(switches_);
    badges_.setProblems(listed);
    dock_->model().setProblems(std::move(listed), document_.tiles(), terrain_);
    dock_->setCounts(checker_.counts(switches_));
    dock_->setSwitches(switches_);
    if (chosen)
        dock_->choose(*chosen);
    badges_.setChosen(dock_->chosen());
    view_.updateOverlay();
}

void MapCheckController::goTo(const MapProblem& p) {
    // A problem of the map as a whole has no hex to go to, and a listed hex may lie outside the
    // map after a resize.
    if (p.place.kind == ProblemPlace::Kind::Map || !document_.map().contains(p.place.hex))
        return;
    const HexCoord hex = p.place.hex;
    view_.centreOn(hex_centre(hex.col, hex.row));
    HexSelection selection(document_.map().map_width(), document_.map().map_height());
    selection.set(hex, true);
    document_.setSelection(selection);
    dock_->choose(p);
}

void MapCheckController::fix(const MapProblem& p, FixKind kind) {
    push_fixes(document_, terrain_, {p}, kind, fix_text(kind));
    settle();
}

void MapCheckController::fixAll(const MapProblem& p) {
    const std::vector<FixKind> offered = fixes_for(p, document_.map(), document_.tiles(), terrain_);
    if (offered.empty())
        return;
    // The list comes from the last check and holds only checks switched on. With 5 listed and 2 of
    // p's check, those 2 get the first fix offered for p.
    std::vector<MapProblem> same = problems();
    std::erase_if(same, [&p](const MapProblem& q) { return q.check != p.check; });
    push_fixes(document_, terrain_, same, offered.front(),
               QStringLiteral("Fix All: ") + fix_text(offered.front()));
    settle();
}

void MapCheckController::setSwitch(CheckId id, bool on) {
    if (switches_.isOn(id) == on)
        return;
    switches_.set(id, on);
    if (!document_.filePath().isEmpty())
        storeSwitches();
    // Switches only filter results the checker already holds, so publishing is enough and no
    // recheck is needed.
    if (active())
        publish();
    else
        dock_->setSwitches(switches_);
}

void MapCheckController::storeSwitches() {
    if (const std::optional<QString> error =
            write_checks_file(checks_file_for(document_.filePath()), switches_))
        dialogs_.warning(*error);
}

void MapCheckController::mapReplaced() {
    // This must come before the new map's filePathChanged signal. Otherwise the new path would
    // look like a save under another name, and the old map's switches would be written beside it.
    replacing_ = true;
    read_.reset();
    checker_.clearReadProblems();
    full_ = true;
    schedule();
}

void MapCheckController::filePathChanged() {
    const QString path = document_.filePath();
    if (replacing_) {
        // A new or opened map: the checks its own file switches off, if it has one.
        replacing_ = false;
        stored_for_ = path;
        // Reset first, so a map with no checks file, or an unreadable one, doesn't inherit the
        // previous map's switches.
        switches_ = {};
        const QString side = path.isEmpty() ? QString() : checks_file_for(path);
        if (!side.isEmpty() && QFileInfo::exists(side)) {
            const ChecksReadResult read = read_checks_file(side);
            if (read.switches)
                switches_ = *read.switches;
            else
                dialogs_.warning(read.error +
                                 QStringLiteral(" Every check runs; the checks file is left as "
                                                "it is."));
        }
        dock_->setSwitches(switches_);
        schedule();
        return;
    }
    // Saved under another name: the switches go along.
    if (path != stored_for_ && !path.isEmpty() && !switches_.allOn())
        storeSwitches();
    stored_for_ = path;
}

} // namespace qor
