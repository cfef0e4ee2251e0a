// SPDX-License-Identifier: MIT
#include "view/zoomedpicture.h"

#include "view/zoomscale.h"

namespace qor {

namespace {

/// The reduced pixel that holds map pixel `p` at `zoom`: each coordinate times the zoom,
/// rounded down (QPoint's own division would round to the nearest).
QPoint reduced_point(QPoint p, const ZoomLevel& zoom) {
    return {p.x() * zoom.num / zoom.den, p.y() * zoom.num / zoom.den};
}

} // namespace

void ZoomedPicture::setView(const ZoomLevel& zoom, QSize view_size) {
    zoom_ = zoom;
    view_size_ = view_size.expandedTo(QSize(0, 0));
    span_ = {map_span(view_size_.width(), zoom_), map_span(view_size_.height(), zoom_)};
    if (reduces()) {
        // The reduced view needs no picture at full size.
        picture_.release();
        reduced_.setZoom(zoom_);
    } else {
        picture_.resize(span_);
    }
}

const QImage& ZoomedPicture::image() const {
    return zoom_.percent == 100 ? picture_.image() : shown_;
}

QRect ZoomedPicture::redraw(const MapScene& scene, QPoint position) {
    position_ = position;
    // Below 100 % the reduced tiles are composed afresh as they are shown.
    if (reduces()) {
        reduced_.clear();
    } else {
        picture_.setOrigin(position);
        picture_.redraw(scene);
    }
    return show(scene);
}

QRect ZoomedPicture::scrollTo(const MapScene& scene, QPoint position) {
    position_ = position;
    // Below 100 % the tiles in view are put together again.
    if (!reduces())
        picture_.scrollTo(scene, position);
    return show(scene);
}

QRect ZoomedPicture::hexesChanged(const MapScene& scene, const std::vector<HexCoord>& hexes,
                                  bool clicked) {
    if (reduces()) {
        reduced_.invalidate(area_of_hexes(hexes));
        return show(scene);
    }
    if (clicked && zoom_.percent == 100) {
        picture_.redrawHexes(scene, hexes);
        return show(scene);
    }
    const QRect area = picture_.redrawAround(scene, hexes);
    return area.isEmpty() ? QRect() : show(scene, area);
}

QRect ZoomedPicture::show(const MapScene& scene, const QRect& changed) {
    if (zoom_.percent == 100) {
        shown_ = QImage();
        return changed.isNull() ? QRect(QPoint(0, 0), view_size_) : changed;
    }
    if (shown_.size() != view_size_ || shown_.format() != QImage::Format_RGB32) {
        shown_ = QImage(view_size_, QImage::Format_RGB32);
        shown_.fill(Qt::white);
    }
    if (reduces()) {
        reduced_.setZoom(zoom_);
        reduced_.paint(shown_, scene, reduced_point(position_, zoom_));
        return shown_.rect();
    }
    QRect area = shown_.rect();
    if (!changed.isNull()) {
        // The view pixels that show the changed map pixels.
        const auto first = [&](int v) { return v * zoom_.num / zoom_.den; };
        const auto beyond = [&](int v) { return (v * zoom_.num + zoom_.den - 1) / zoom_.den; };
        area = QRect(QPoint(first(changed.left()), first(changed.top())),
                     QPoint(beyond(changed.right() + 1) - 1, beyond(changed.bottom() + 1) - 1)) &
               shown_.rect();
    }
    enlarge_nearest(picture_.image(), shown_, zoom_.scale(), area);
    return area;
}

bool ZoomedPicture::lookAhead(const MapScene& scene, int most) {
    if (!reduces() || shown_.isNull())
        return false;
    const QRect shown(reduced_point(position_, zoom_), shown_.size());
    return reduced_.lookAhead(scene, shown, most);
}

} // namespace qor
