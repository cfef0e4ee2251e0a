// SPDX-License-Identifier: MIT
// Zoom and pan: the View menu, which part of the map the view shows, the conversions
// between the map picture widget's pixels and map pixels, and the zoomed picture.
//
// Scroll positions stay in map pixels at every zoom. At 100 % and above the map
// picture (`map_image`) holds the visible map pixels and is enlarged sharply for the
// screen; below 100 % the view is put together from reduced tiles of the map.
#include "app/qor1.h"

#include "app/mapimage.h"
#include "model/hexgeometry.h"
#include "view/reducedtiles.h"
#include "view/refresharea.h"
#include "view/viewbuffer.h"
#include "view/viewscroll.h"
#include "view/zoomlevels.h"
#include "view/zoomscale.h"

#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>

namespace qor {

namespace {

// Scroll bar steps at 100 %, kept the same on screen at every zoom.
constexpr int kPageStep = 255;
constexpr int kSideStep = 51;

int scaled_step(int view_pixels, const ZoomLevel& zoom) {
    return std::max(1, int(std::lround(double(view_pixels) * zoom.den / zoom.num)));
}

} // namespace

QMenu* TForm1::createViewMenu(QMenuBar* bar) {
    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("View1"));
    view->menuAction()->setObjectName(QStringLiteral("View1"));
    addItem(view, "ZoomIn1", QStringLiteral("Zoom &In"))
        ->setShortcuts(
            {QKeySequence(QStringLiteral("Ctrl+=")), QKeySequence(QStringLiteral("Ctrl++"))});
    addItem(view, "ZoomOut1", QStringLiteral("Zoom &Out"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+-")));
    addItem(view, "ActualSize1", QStringLiteral("&Actual Size"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+0")));
    addItem(view, "FitMap1", QStringLiteral("&Fit Map"));
    QAction* separator = view->addSeparator();
    separator->setObjectName(QStringLiteral("N6"));
    connect(action("ZoomIn1"), &QAction::triggered, this, &TForm1::ZoomIn1Click);
    connect(action("ZoomOut1"), &QAction::triggered, this, &TForm1::ZoomOut1Click);
    connect(action("ActualSize1"), &QAction::triggered, this, &TForm1::ActualSize1Click);
    connect(action("FitMap1"), &QAction::triggered, this, &TForm1::FitMap1Click);

    reduced_ = std::make_unique<ReducedTiles>();
    // While the editor is idle, the tiles around a reduced view are composed ahead, so a
    // scroll finds the part it brings into view ready.
    lookahead_timer_ = new QTimer(this);
    lookahead_timer_->setInterval(0);
    connect(lookahead_timer_, &QTimer::timeout, this, &TForm1::lookAheadSome);
    connect(Map_Image, &MapImage::zoomWheeled, this, [this](int steps, QPoint position) {
        setZoom(zoom_step(zoom_percent_, steps).percent, position);
    });
    connect(Map_Image, &MapImage::panStarted, this,
            [this] { pan_origin_ = QPoint(s_.h_position, s_.v_position); });
    connect(Map_Image, &MapImage::panDragged, this, [this](QPoint offset) {
        const ZoomLevel zoom = zoom_level(zoom_percent_);
        scrollTo(pan_origin_ - QPoint(int(std::lround(double(offset.x()) * zoom.den / zoom.num)),
                                      int(std::lround(double(offset.y()) * zoom.den / zoom.num))));
    });
    connect(Map_Image, &MapImage::panKey, this, &TForm1::panKey);
    return view;
}

int TForm1::zoomPercent() const {
    return zoom_percent_;
}

void TForm1::ZoomIn1Click() {
    setZoom(zoom_step(zoom_percent_, 1).percent);
}

void TForm1::ZoomOut1Click() {
    setZoom(zoom_step(zoom_percent_, -1).percent);
}

void TForm1::ActualSize1Click() {
    setZoom(100);
}

void TForm1::FitMap1Click() {
    const QSize map = export_size(s_.map_width(), s_.map_height());
    setZoom(fit_zoom(map, Map_Image->size()).percent);
    centreViewOn(QRectF(QPointF(0, 0), QSizeF(map)).center());
}

void TForm1::setZoom(int percent, std::optional<QPoint> anchor) {
    const ZoomLevel zoom = zoom_level(percent);
    if (zoom.percent == zoom_percent_)
        return;
    const QPoint at = anchor.value_or(Map_Image->rect().center());
    const QPointF kept = widgetToMap(at);
    zoom_percent_ = zoom.percent;
    applyViewSize();
    updateScrollSteps();
    // The new scroll position puts `kept` under `at` again. Below 100 % the view starts
    // at a whole reduced pixel: the smallest position that gives the wanted one.
    const QPointF wanted = kept - QPointF(at) * zoom.den / zoom.num;
    if (zoom.num < zoom.den) {
        const auto position = [&](double map) {
            const long reduced = std::lround(map * zoom.num / zoom.den);
            return int((reduced * zoom.den + zoom.num - 1) / zoom.num);
        };
        s_.h_position = std::max(0, position(wanted.x()));
        s_.v_position = std::max(0, position(wanted.y()));
    } else {
        s_.h_position = std::max(0, int(std::lround(wanted.x())));
        s_.v_position = std::max(0, int(std::lround(wanted.y())));
    }
    syncScrollBars();
    Refresh_map();
    emit viewChanged();
    if (Map_Image->underMouse())
        mapMoved(Map_Image->mapFromGlobal(QCursor::pos()));
}

void TForm1::applyViewSize() {
    const ZoomLevel zoom = zoom_level(zoom_percent_);
    s_.view_width = map_span(Map_Image->width(), zoom);
    s_.view_height = map_span(Map_Image->height(), zoom);
    if (zoom.num >= zoom.den) {
        Resize_Map_Image(s_);
    } else {
        // The reduced view needs no map picture at full size.
        s_.map_image = QImage();
        reduced_->setZoom(zoom);
    }
}

void TForm1::updateScrollSteps() {
    const ZoomLevel zoom = zoom_level(zoom_percent_);
    HScroll->setSingleStep(scaled_step(kSideStep, zoom));
    VScroll->setSingleStep(scaled_step(1, zoom));
    HScroll->setPageStep(scaled_step(kPageStep, zoom));
    VScroll->setPageStep(scaled_step(kPageStep, zoom));
}

QPointF TForm1::viewOrigin() const {
    const ZoomLevel zoom = zoom_level(zoom_percent_);
    if (zoom.num >= zoom.den)
        return QPointF(s_.h_position, s_.v_position);
    // The reduced view starts at a whole reduced pixel.
    const auto start = [&](int position) {
        return double(position * zoom.num / zoom.den) * zoom.den / zoom.num;
    };
    return {start(s_.h_position), start(s_.v_position)};
}

QRectF TForm1::visibleMapArea() const {
    return {widgetToMap(QPoint(0, 0)),
            widgetToMap(QPoint(Map_Image->width(), Map_Image->height()))};
}

void TForm1::centreViewOn(QPointF map_point) {
    const QRectF shown = visibleMapArea();
    const QPointF corner = map_point - QPointF(shown.width() / 2, shown.height() / 2);
    scrollTo(QPoint(int(std::lround(corner.x())), int(std::lround(corner.y()))));
}

QPointF TForm1::widgetToMap(QPoint widget_point) const {
    const ZoomLevel zoom = zoom_level(zoom_percent_);
    return viewOrigin() + QPointF(widget_point) * zoom.den / zoom.num;
}

QPointF TForm1::mapToWidget(QPointF map_point) const {
    const ZoomLevel zoom = zoom_level(zoom_percent_);
    return (map_point - viewOrigin()) * zoom.num / zoom.den;
}

const QImage& TForm1::shownPicture() const {
    return Map_Image->surface();
}

QRect TForm1::showPicture(const QRect& changed) {
    const ZoomLevel zoom = zoom_level(zoom_percent_);
    if (zoom.percent == 100) {
        shown_ = QImage();
        Map_Image->setSurface(s_.map_image);
        return changed.isNull() ? Map_Image->rect() : changed;
    }
    if (shown_.size() != Map_Image->size() || shown_.format() != QImage::Format_RGB32) {
        shown_ = QImage(Map_Image->size(), QImage::Format_RGB32);
        shown_.fill(Qt::white);
    }
    QRect area = shown_.rect();
    if (zoom.num < zoom.den) {
        reduced_->setZoom(zoom);
        const QPoint origin(s_.h_position * zoom.num / zoom.den,
                            s_.v_position * zoom.num / zoom.den);
        reduced_->paint(shown_, s_, origin);
        lookahead_timer_->start();
    } else {
        if (!changed.isNull()) {
            // The widget pixels that show the changed map pixels.
            const auto first = [&](int v) { return v * zoom.num / zoom.den; };
            const auto beyond = [&](int v) { return (v * zoom.num + zoom.den - 1) / zoom.den; };
            area =
                QRect(QPoint(first(changed.left()), first(changed.top())),
                      QPoint(beyond(changed.right() + 1) - 1, beyond(changed.bottom() + 1) - 1)) &
                shown_.rect();
        }
        enlarge_nearest(s_.map_image, shown_, zoom, area);
    }
    Map_Image->setSurface(shown_);
    return area;
}

void TForm1::lookAheadSome() {
    const ZoomLevel zoom = zoom_level(zoom_percent_);
    // A few tiles at a time keep the editor answering.
    constexpr int kTilesAtOnce = 2;
    const QRect shown(
        QPoint(s_.h_position * zoom.num / zoom.den, s_.v_position * zoom.num / zoom.den),
        shown_.size());
    if (zoom.num >= zoom.den || shown_.isNull() || !reduced_->lookAhead(s_, shown, kTilesAtOnce))
        lookahead_timer_->stop();
}

void TForm1::scrollTo(QPoint position) {
    const QPoint old_origin(s_.h_position, s_.v_position);
    {
        const QSignalBlocker block_h(HScroll);
        const QSignalBlocker block_v(VScroll);
        HScroll->setValue(position.x());
        VScroll->setValue(position.y());
    }
    s_.h_position = HScroll->value();
    s_.v_position = VScroll->value();
    if (QPoint(s_.h_position, s_.v_position) != old_origin)
        scrolled(old_origin);
}

void TForm1::scrolled(QPoint old_origin) {
    // Below 100 % the tiles in view are put together again; otherwise what stays in
    // view moves and only what came into view is composed.
    if (zoom_percent_ >= 100)
        Scroll_map(s_, old_origin);
    showPicture();
    Map_Image->update();
    emit viewChanged();
}

void TForm1::panKey(int key) {
    const QPoint at(s_.h_position, s_.v_position);
    const int page = std::max(1, int(visibleMapArea().height()));
    // The arrow keys move one hex sideways or up and down, in map pixels.
    switch (key) {
    case Qt::Key_Left:
        scrollTo(at - QPoint(kColumnPitch, 0));
        break;
    case Qt::Key_Right:
        scrollTo(at + QPoint(kColumnPitch, 0));
        break;
    case Qt::Key_Up:
        scrollTo(at - QPoint(0, kRowPitch));
        break;
    case Qt::Key_Down:
        scrollTo(at + QPoint(0, kRowPitch));
        break;
    case Qt::Key_PageUp:
        scrollTo(at - QPoint(0, page));
        break;
    case Qt::Key_PageDown:
        scrollTo(at + QPoint(0, page));
        break;
    case Qt::Key_Home:
        // The map's top-left corner.
        scrollTo(QPoint(0, 0));
        break;
    case Qt::Key_End:
        // The map's bottom-right corner.
        scrollTo(QPoint(HScroll->maximum(), VScroll->maximum()));
        break;
    default:
        break;
    }
}

void TForm1::redrawPressed(const std::vector<HexCoord>& hexes) {
    if (zoom_percent_ == 100) {
        Refresh_hexes(s_, hexes);
    } else if (zoom_percent_ > 100) {
        // Enlarged, the hexes and their neighbours are composed as a full redraw would.
        showPicture(Refresh_area(s_, hexes));
    } else {
        reduced_->invalidate(area_of_hexes(hexes));
        showPicture();
    }
    last_hex_redraw_ = hexes;
    Map_Image->update();
}

} // namespace qor
