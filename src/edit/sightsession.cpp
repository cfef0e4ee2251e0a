// SPDX-License-Identifier: MIT
#include "edit/sightsession.h"

#include "edit/mapdocument.h"

#include <QTimer>

namespace qor {

SightSession::SightSession(MapDocument& document, QObject* parent)
    : QObject(parent), document_(document) {
    viewshed_timer_ = new QTimer(this);
    viewshed_timer_->setSingleShot(true);
    // With an interval of 0 the timer fires once control is back in the event loop, so several
    // changes made in one go cost one viewshed.
    viewshed_timer_->setInterval(0);
    connect(viewshed_timer_, &QTimer::timeout, this, &SightSession::settleViewshed);
    connect(&document, &MapDocument::hexesChanged, this,
            [this](const std::vector<HexCoord>& hexes, HexRedraw) { hexesChanged(hexes); });
    // A new map, another size: the line's hexes may be gone.
    connect(&document, &MapDocument::mapReplaced, this, [this] {
        // The line goes first because remake() works out the profile at once for the hexes still
        // set.
        clearLine();
        remake();
    });
    connect(&document, &MapDocument::mapResized, this, [this] {
        clearLine();
        remake();
    });
    remake();
}

SightSession::~SightSession() = default;

void SightSession::setOptions(const SightOptions& options) {
    if (options == options_)
        return;
    options_ = options;
    // Sent before the profile is remade: a directly connected slot still sees the old profile
    // here, and lineChanged follows with the new one.
    emit optionsChanged();
    updateProfile();
    scheduleViewshed();
}

// A hex off the map counts as none. Without an observer the target is dropped too, while a target
// off the map leaves the observer in place.
void SightSession::setLine(std::optional<HexCoord> observer, std::optional<HexCoord> target) {
    if (observer && !terrain_.contains(*observer))
        observer.reset();
    if (!observer || (target && !terrain_.contains(*target)))
        target.reset();
    // Compared before observer_ is overwritten. The viewshed does not depend on the target, so
    // moving only the target remakes just the profile.
    const bool new_observer = observer != observer_;
    if (!new_observer && target == target_)
        return;
    observer_ = observer;
    target_ = target;
    updateProfile();
    if (new_observer)
        scheduleViewshed();
}

void SightSession::setViewshedShown(bool shown) {
    if (shown == viewshed_shown_)
        return;
    viewshed_shown_ = shown;
    scheduleViewshed();
}

void SightSession::setViewshedReverse(bool reverse) {
    if (reverse == viewshed_reverse_)
        return;
    viewshed_reverse_ = reverse;
    scheduleViewshed();
}

void SightSession::remake() {
    terrain_ = SightTerrain(document_.map(), document_.tiles());
    updateProfile();
    scheduleViewshed();
}

void SightSession::hexesChanged(const std::vector<HexCoord>& hexes) {
    // The terrain can be updated hex by hex only while it has the map's size; otherwise it is
    // built anew.
    if (terrain_.map_width() != document_.map().map_width() ||
        terrain_.map_height() != document_.map().map_height()) {
        remake();
        return;
    }
    terrain_.update(document_.map(), document_.tiles(), hexes);
    updateProfile();
    scheduleViewshed();
}

// Sends lineChanged on every call, also when the line has gone or the profile came out the same.
void SightSession::updateProfile() {
    if (observer_ && target_)
        profile_ = sight_profile(terrain_, *observer_, *target_, options_);
    else
        profile_.reset();
    emit lineChanged();
}

// Taking the viewshed away happens at once, while working it out waits for the timer; until then
// the previous one stays in viewshed_. With the viewshed switched on but no observer, the signal
// is sent even if there was nothing to drop.
void SightSession::scheduleViewshed() {
    if (!viewshed_shown_ || !observer_) {
        const bool had = viewshed_.has_value();
        viewshed_.reset();
        viewshed_timer_->stop();
        viewshed_due_ = false;
        if (had || viewshed_shown_)
            emit viewshedChanged();
        return;
    }
    viewshed_due_ = true;
    // Starting a running timer restarts it, so repeated calls end in one timeout.
    viewshed_timer_->start();
}

// Can run ahead of the timer: stopping it and clearing viewshed_due_ keeps the same request from
// being worked out twice.
void SightSession::settleViewshed() {
    viewshed_timer_->stop();
    if (!viewshed_due_)
        return;
    viewshed_due_ = false;
    if (!viewshed_shown_ || !observer_)
        return;
    viewshed_ = compute_viewshed(terrain_, *observer_, options_, viewshed_reverse_);
    emit viewshedChanged();
}

} // namespace qor
