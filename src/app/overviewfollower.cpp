// SPDX-License-Identifier: MIT
#include "app/overviewfollower.h"

#include "app/mapview.h"
#include "app/overviewdock.h"
#include "edit/mapdocument.h"
#include "view/viewpicture.h"

#include <QPainter>
#include <QTimer>

namespace qor {

// Feeds the overview dock from the document and the view. A replaced, resized or restyled map goes
// to startOver(), which clears composed_; followView() then resets the overview and starts the
// timer, and each timeout lets composeSome() add a band and hand the picture to the dock. Edited
// hexes take the shorter way through hexesChanged(). Work stops while the dock is hidden, and its
// visibilityChanged signal picks it up again.
OverviewFollower::OverviewFollower(MapDocument& document, MapView& view, OverviewDock& dock)
    : QObject(&dock), document_(document), view_(view), dock_(dock) {
    timer_ = new QTimer(this);
    // An interval of 0 fires once the event loop has dealt with its waiting events, so input is
    // handled between two bands.
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &OverviewFollower::composeSome);
    connect(&dock, &OverviewDock::moveRequested, &view, &MapView::centreOn);
    // The frame follows every zoom, scroll and resize of the view.
    connect(&view, &MapView::viewChanged, this, &OverviewFollower::followView);
    connect(&dock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            followView();
    });
    connect(&document, &MapDocument::mapReplaced, this, &OverviewFollower::startOver);
    connect(&document, &MapDocument::mapResized, this, &OverviewFollower::startOver);
    connect(&document, &MapDocument::lookChanged, this, &OverviewFollower::startOver);
    // The texts are painted over the composed overview, as over the view.
    dock.setOverlay([this](QPainter& painter, const QTransform& map_to_panel) {
        // Qt applies the left transform first: map pixels go to the panel, then through whatever
        // the painter already had.
        texts_.paint(painter, document_.map().texts(), map_to_panel * painter.transform(),
                     QRectF(QPointF(0, 0), QSizeF(overview_.map_size())));
    });
    connect(&document, &MapDocument::textsChanged, dock.pictureWidget(),
            qOverload<>(&QWidget::update));
    connect(&document, &MapDocument::hexesChanged, this,
            [this](const std::vector<HexCoord>& hexes) { hexesChanged(hexes); });
}

void OverviewFollower::startOver() {
    composed_ = false;
    followView();
}

void OverviewFollower::followView() {
    if (!dock_.isVisible())
        return;
    if (!composed_) {
        // Set when composing begins, not when it ends, so a scroll in between moves the frame
        // without starting the picture over.
        composed_ = true;
        overview_.reset(view_.scene());
    }
    dock_.setVisibleArea(view_.visibleMapArea());
    // Also resumes a picture left half done when the panel was hidden, keeping the bands it has.
    if (!overview_.complete())
        timer_->start();
}

void OverviewFollower::composeSome() {
    // The visibility test comes first, so a hidden panel stops the timer without composing another
    // band.
    if (!dock_.isVisible() || !overview_.compose_next_band(view_.scene()))
        timer_->stop();
    dock_.setPicture(overview_.picture(), overview_.map_size());
}

void OverviewFollower::hexesChanged(const std::vector<HexCoord>& hexes) {
    // Nothing to patch: the next followView() on a visible panel composes the whole map, these
    // hexes included.
    if (!composed_)
        return;
    if (!dock_.isVisible()) {
        // Hidden: nothing is composed now; all of it when the panel is shown again.
        composed_ = false;
        return;
    }
    overview_.update_area(view_.scene(), area_of_hexes(hexes));
    dock_.setPicture(overview_.picture(), overview_.map_size());
}

} // namespace qor
