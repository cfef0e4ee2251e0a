// SPDX-License-Identifier: MIT
// The hex grid switch and the overview panel: the reduced map kept up to date piece by
// piece, its frame following the view, and presses in it moving the view.
#include "app/qor1.h"

#include "app/overviewdock.h"
#include "edit/hexcommand.h"
#include "view/mapoverview.h"
#include "view/refresharea.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

namespace qor {

namespace {

/// Everything besides the cells that changes how the map is composed: when it differs,
/// the overview is composed anew.
QString map_look(const QORvars& s) {
    return QStringLiteral("%1x%2 n%3 g%4 w%5 r%6 f%7 %8 %9 %10 %11")
        .arg(s.map_width())
        .arg(s.map_height())
        .arg(s.hex_numbering)
        .arg(s.hex_grid)
        .arg(s.water_level)
        .arg(s.underwater_roads)
        .arg(s.underwater_features)
        .arg(s.map_font.font.toString(), s.map_font.color.name())
        .arg(s.tiles.ground_mask.cacheKey())
        .arg(s.tileset_folder);
}

} // namespace

void TForm1::createViewItems(QMenu* view) {
    QAction* grid = addItem(view, "HexGrid1", QStringLiteral("Hex &Grid"));
    grid->setCheckable(true);
    grid->setStatusTip(QStringLiteral("Outline every hex; Map > Export includes the grid too"));
    connect(grid, &QAction::triggered, this, [this] { HexGrid1Click(); });

    overview_ = new OverviewDock(this);
    overview_->setAllowedAreas(Qt::AllDockWidgetAreas);
    addDockWidget(Qt::RightDockWidgetArea, overview_);
    overview_->hide();
    overview_map_ = std::make_unique<MapOverview>();
    overview_timer_ = new QTimer(this);
    overview_timer_->setInterval(0);
    connect(overview_timer_, &QTimer::timeout, this, &TForm1::overviewComposeSome);
    connect(overview_, &OverviewDock::moveRequested, this, &TForm1::overviewCentreOn);
    // The frame follows every zoom, scroll and resize of the view.
    connect(this, &TForm1::viewChanged, this, &TForm1::overviewFollowView);
    connect(overview_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            overviewFollowView();
    });

    QAction* item = overview_->toggleViewAction();
    item->setObjectName(QStringLiteral("Overview1"));
    item->setText(QStringLiteral("O&verview"));
    view->addAction(item);
}

void TForm1::HexGrid1Click() {
    s_.hex_grid = !s_.hex_grid;
    action("HexGrid1")->setChecked(s_.hex_grid);
    Refresh_map();
}

QRectF TForm1::overviewVisibleArea() const {
    return visibleMapArea();
}

void TForm1::overviewCentreOn(QPointF map_point) {
    centreViewOn(map_point);
}

void TForm1::overviewFollowView() {
    if (!overview_ || !overview_->isVisible())
        return;
    const QString look = map_look(s_);
    if (look != overview_look_) {
        overview_look_ = look;
        overview_map_->reset(s_);
    }
    overview_->setVisibleArea(overviewVisibleArea());
    if (!overview_map_->complete())
        overview_timer_->start();
}

void TForm1::overviewComposeSome() {
    if (!overview_->isVisible() || !overview_map_->compose_next_band(s_))
        overview_timer_->stop();
    overview_->setPicture(overview_map_->picture(), overview_map_->map_size());
}

void TForm1::overviewMapReplaced() {
    // Composed anew the next time the panel follows the view.
    overview_look_.clear();
    overviewFollowView();
}

void TForm1::overviewHexesChanged(const std::vector<HexCoord>& hexes) {
    if (!overview_ || overview_look_.isEmpty())
        return;
    if (!overview_->isVisible()) {
        // Hidden: nothing is composed now; all of it when the panel is shown again.
        overview_look_.clear();
        return;
    }
    overview_map_->update_area(s_, area_of_hexes(hexes));
    overview_->setPicture(overview_map_->picture(), overview_map_->map_size());
}

} // namespace qor
