// SPDX-License-Identifier: MIT
#pragma once

#include "app/problembadges.h"
#include "edit/problemfixes.h"
#include "model/checkcatalogue.h"
#include "model/checkcontext.h"
#include "model/checkterrain.h"
#include "model/mapchecker.h"
#include "model/maploadwarnings.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class QMainWindow;
class QMenu;
class QTimer;

namespace qor {

class DialogProvider;
class FileController;
class MapDocument;
class MapView;
class ProblemsDock;

/// Map > Check Map (F7): the map check in the editor. It opens the Problems panel and
/// checks the whole map; from then on, while the panel is open, it follows every change
/// of the map live, checking again only what the changed hexes can change (once the
/// events of a stroke's move are in), and marks the problems on the map view. It goes to
/// a problem, makes its fixes as steps of the history, and keeps the checks switched off
/// for the map in the map's checks file (MAP.qor.checks beside it: a map saved under
/// another name takes them along; a map without a file keeps them until it has one).
///
/// The problems of reading the map's file (sets the tileset lacks, left out by the
/// reader) are listed from the file's read until the map is saved or replaced.
class MapCheckController final : public QObject {
    Q_OBJECT
public:
    MapCheckController(MapDocument& document, MapView& view, FileController& files,
                       DialogProvider& dialogs, QMainWindow& window);
    ~MapCheckController() override;

    /// Adds Map > Check Map (F7) to `map`.
    void addMapItems(QMenu* map);
    /// Map > Check Map: opens the panel and checks the whole map.
    void checkMap();

    ProblemsDock* dock() const { return dock_; }
    const ProblemBadges& badges() const { return badges_; }
    /// The problems listed, of the checks switched on.
    std::vector<MapProblem> problems() const { return checker_.problems(switches_); }
    const CheckSwitches& switches() const { return switches_; }
    /// Switches a check on or off for the map (and writes the checks file).
    void setSwitch(CheckId id, bool on);
    /// The roles of the tileset's sets the checks use.
    const CheckTerrain& terrain() const { return terrain_; }

    /// Goes to the problem: the view centres on its hex, which is selected.
    void goTo(const MapProblem& p);
    /// Makes fix `kind` of `p` as one step of the history.
    void fix(const MapProblem& p, FixKind kind);
    /// Fixes every listed problem of p's check with p's usual fix, as one step.
    void fixAll(const MapProblem& p);

    /// Checks what is waiting now rather than when the events are in (for tests).
    void settle();

private:
    bool active() const;
    CheckContext context() const;
    void fullCheck();
    void hexesChanged(const std::vector<HexCoord>& hexes);
    void schedule();
    void publish();
    void mapReplaced();
    void filePathChanged();
    void storeSwitches();

    MapDocument& document_;
    MapView& view_;
    DialogProvider& dialogs_;
    ProblemsDock* dock_ = nullptr;
    ProblemBadges badges_;
    QTimer* timer_ = nullptr;
    CheckTerrain terrain_;
    MapChecker checker_;
    CheckSwitches switches_;
    CheckWater water_;
    bool checked_ = false; ///< the checker holds the map as it stands (but what waits)
    bool full_ = false;    ///< a whole check waits
    std::vector<HexCoord> waiting_;
    std::optional<MapLoadWarnings> read_;
    bool replacing_ = false; ///< a new or opened map: its own checks file
    QString stored_for_;     ///< the map path the switches belong to
};

} // namespace qor
