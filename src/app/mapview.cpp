// SPDX-License-Identifier: MIT
#include "app/mapview.h"

#include "app/bandscrollbar.h"
#include "app/blockpicture.h"
#include "app/mapoverlay.h"
#include "edit/hexoutline.h"
#include "edit/mapdocument.h"
#include "edit/toolmanager.h"
#include "model/hexgeometry.h"
#include "view/messagelines.h"
#include "view/pankeys.h"
#include "view/scrollrange.h"
#include "view/underlaypicture.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QTransform>
#include <QWheelEvent>

#include <cmath>

namespace qor {

namespace {

// Scroll bar steps at 100 %, kept the same on screen at every zoom.
constexpr int kPageStep = 255;
constexpr int kSideStep = 51;
/// Map pixels scrolled by one notch of the mouse wheel at 100 %: one row of hexes.
constexpr int kWheelStep = 51;

// Converts a length in view pixels to map pixels at the zoom num/den: at 1/2, 51 becomes 102; at
// 2/1 it becomes 25.5, rounded to 26. The minimum of 1 keeps a step of one view pixel from
// rounding to 0 at a large zoom, where the bar's arrows would stop moving the map.
int scaled_step(int view_pixels, const ZoomLevel& zoom) {
    return std::max(1, int(std::lround(double(view_pixels) * zoom.den / zoom.num)));
}

} // namespace

// The view holds a reference to the document, which must outlive it. Document signals lead either
// to refresh(), which composes the picture again, or to a plain viewport update for what
// paintEvent() draws on top of it.
MapView::MapView(MapDocument& document, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document) {
    // The frame is the sunken bevel around the map picture.
    setObjectName(QStringLiteral("Bevel2"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setObjectName(QStringLiteral("Map_Image"));
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button down feed the status bar.
    viewport()->setMouseTracking(true);
    // The bars are replaced before any range or step is set, since Qt deletes the old ones and
    // later calls reach the bars through horizontalScrollBar() and verticalScrollBar().
    setHorizontalScrollBar(new BandScrollBar(Qt::Horizontal, "HScroll"));
    setVerticalScrollBar(new BandScrollBar(Qt::Vertical, "VScroll"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setRange(0, 0);
    updateScrollSteps();

    // While the editor is idle, the tiles around a reduced view are composed ahead, so a
    // scroll finds the part it brings into view ready.
    lookahead_timer_ = new QTimer(this);
    // An interval of 0 fires whenever the event loop has nothing else waiting. repaintView()
    // starts the timer and lookAheadSome() stops it once nothing is left to compose.
    lookahead_timer_->setInterval(0);
    connect(lookahead_timer_, &QTimer::timeout, this, &MapView::lookAheadSome);

    connect(&document, &MapDocument::hexesChanged, this, &MapView::hexesChanged);
    // The position and centring are reset first because updateInset() and syncScrollBars() read
    // them. The point (-1, -1) lies outside the view, so hover() drops the hex of the old map.
    connect(&document, &MapDocument::mapReplaced, this, [this] {
        position_ = QPoint(0, 0);
        centred_ = false;
        updateInset();
        hover(QPoint(-1, -1));
        syncScrollBars();
        refresh(Change::All);
        emit viewChanged();
    });
    connect(&document, &MapDocument::mapResized, this, &MapView::mapResized);
    connect(&document, &MapDocument::lookChanged, this, [this] { refresh(Change::All); });
    // Texts are painted over the composed picture in paintEvent(), so a repaint is enough and no
    // tile is composed again.
    connect(&document, &MapDocument::textsChanged, viewport(), qOverload<>(&QWidget::update));
    // The outline is kept in map pixels and placed by a transform at each paint, so scrolling and
    // zooming need no new outline, only a changed selection does.
    connect(&document, &MapDocument::selectionChanged, this, [this] {
        selection_outline_ = hexes_outline(document_.selection());
        viewport()->update();
    });
}

MapView::~MapView() = default;

// Null is accepted: the paint, mouse and leave handlers test tools_ before they use it.
void MapView::setTools(ToolManager* tools) {
    tools_ = tools;
    if (tools_)
        connect(tools_, &ToolManager::toolChanged, viewport(), qOverload<>(&QWidget::update));
}

void MapView::setUnderlay(UnderlayPicture* underlay) {
    underlay_ = underlay;
    viewport()->update();
}

MapScene MapView::scene() const {
    return {document_.map(), document_.tiles(), document_.look()};
}

// The picture is composed from this scene wherever picture_ takes one (redraw, scroll, changed
// hexes, look-ahead, messages), so its parts agree on how labels are sized.
MapScene MapView::shownScene() const {
    MapScene s = scene();
    s.look.labels_at_screen_size = true;
    return s;
}

// Zoom -----------------------------------------------------------------------------

void MapView::setZoom(int percent, std::optional<QPoint> anchor) {
    // The comparison uses the step that zoom_level() returned, not the number asked for. A request
    // that ends at the present step changes nothing, and a map centred by fitMap() stays centred.
    const ZoomLevel zoom = zoom_level(percent);
    if (zoom.percent == zoomPercent())
        return;
    const QPoint at = anchor.value_or(viewport()->rect().center());
    // This must be read before anything below changes: viewToMap() depends on the zoom, the
    // position and the inset, all of which are about to be replaced.
    const QPointF kept = viewToMap(at);
    // The map is centred only at the step Fit Map chose.
    centred_ = false;
    // With centred_ false the inset becomes 0 on both axes at any zoom, so this may run before
    // setView(), and the formula for the wanted position needs no inset.
    updateInset();
    picture_.setView(zoom, viewport()->size());
    updateScrollSteps();
    // The new scroll position puts `kept` under `at` again. Below 100 % the view starts
    // at a whole reduced pixel: the smallest position that gives the wanted one.
    const QPointF wanted = kept - QPointF(at) * zoom.den / zoom.num;
    if (picture_.reduces()) {
        // Example at 3/4 with 101 wanted: 101 * 3 / 4 = 75.75 rounds to reduced pixel 76, and (76
        // * 4 + 2) / 3 = 102. Position 102 truncates back to 76 in viewOrigin(), while 101 would
        // give 75, so rounding down here would start the view one reduced pixel early.
        const auto position = [&](double map) {
            const long reduced = std::lround(map * zoom.num / zoom.den);
            return int((reduced * zoom.den + zoom.num - 1) / zoom.num);
        };
        position_ = {std::max(0, position(wanted.x())), std::max(0, position(wanted.y()))};
    } else {
        position_ = {std::max(0, int(std::lround(wanted.x()))),
                     std::max(0, int(std::lround(wanted.y())))};
    }
    // Clamps the position to the range of the new zoom, so it must come before refresh(), which
    // composes at position_. Close to the map's edge the kept point may therefore move away from
    // the anchor.
    syncScrollBars();
    refresh(Change::All);
    emit viewChanged();
    if (viewport()->underMouse())
        followPointer();
}

void MapView::zoomIn() {
    setZoom(zoom_step(zoomPercent(), 1).percent);
}

void MapView::zoomOut() {
    setZoom(zoom_step(zoomPercent(), -1).percent);
}

// Sets the zoom first, then the inset that depends on it, then the scroll ranges that depend on
// both. Only after that can the visible area be measured to choose the final position, which needs
// a second syncScrollBars().
void MapView::fitMap() {
    const QSize map = export_size(document_.map().map_width(), document_.map().map_height());
    picture_.setView(fit_zoom(map, viewport()->size()), viewport()->size());
    updateScrollSteps();
    centred_ = true;
    position_ = QPoint(0, 0);
    updateInset();
    syncScrollBars();
    // Where even the smallest step does not show the whole map, the view shows its
    // middle on that axis.
    const QRectF shown = visibleMapArea();
    // The top-left corner that puts the map's middle in the view's middle: for a map 3000 pixels
    // wide with 2000 visible, 1500 - 1000 = 500.
    const QPointF corner = QRectF(QPointF(0, 0), QSizeF(map)).center() -
                           QPointF(shown.width() / 2, shown.height() / 2);
    // An axis with an inset shows the whole map and stays at 0. On the other axis a corner below 0
    // or past the end is clamped by the scroll bar in the next call.
    position_ = {inset_.x() > 0 ? 0 : int(std::lround(corner.x())),
                 inset_.y() > 0 ? 0 : int(std::lround(corner.y()))};
    syncScrollBars();
    refresh(Change::All);
    emit viewChanged();
    if (viewport()->underMouse())
        followPointer();
}

// Works out the white margin that centres the map, or 0 when the map is empty or not centred. It
// reads the zoom and the viewport size, so it runs after a change to either that should keep the
// map centred, and before syncScrollBars(), which gives an axis with a margin no scroll range.
void MapView::updateInset() {
    const QPoint old = inset_;
    inset_ = QPoint(0, 0);
    if (centred_ && !document_.map().empty()) {
        // The map picture's size on screen at the zoom.
        const ZoomLevel& zoom = picture_.zoom();
        const QSize map = export_size(document_.map().map_width(), document_.map().map_height());
        // Rounded up, so a partly covered last pixel counts as part of the map: 1001 map pixels at
        // 1/2 take (1001 + 1) / 2 = 501 view pixels.
        const QSize shown((map.width() * zoom.num + zoom.den - 1) / zoom.den,
                          (map.height() * zoom.num + zoom.den - 1) / zoom.den);
        inset_ = centring_inset(shown, viewport()->size());
    }
    // The margins are painted white only when all of the view is painted again.
    if (inset_ != old)
        viewport()->update();
}

// The bars count in map pixels, so the steps must be set again after each zoom change to stay
// equal on screen. The vertical arrows move by a single view pixel, or one map pixel where that
// would be less.
void MapView::updateScrollSteps() {
    const ZoomLevel& zoom = picture_.zoom();
    horizontalScrollBar()->setSingleStep(scaled_step(kSideStep, zoom));
    verticalScrollBar()->setSingleStep(scaled_step(1, zoom));
    horizontalScrollBar()->setPageStep(scaled_step(kPageStep, zoom));
    verticalScrollBar()->setPageStep(scaled_step(kPageStep, zoom));
}

// Scrolling and coordinates ---------------------------------------------------------

void MapView::syncScrollBars() {
    const QSize span = picture_.span();
    const ScrollRange range = scroll_maxima(
        document_.map().map_width(), document_.map().map_height(), span.width(), span.height());
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // With their signals blocked the bars do not call scrollContentsBy(), which would compose the
    // picture in the middle of the change. The callers refresh once themselves when all is set.
    const QSignalBlocker block_h(h);
    const QSignalBlocker block_v(v);
    // The ranges come before the values, because a value is clamped to whatever range the bar has
    // at that moment.
    h->setRange(0, inset_.x() > 0 ? 0 : range.h_max);
    v->setRange(0, inset_.y() > 0 ? 0 : range.v_max);
    h->setValue(position_.x());
    v->setValue(position_.y());
    // Reads back what the bars accepted, so position_ and the bars agree even when the wanted
    // position was out of range.
    position_ = {h->value(), v->value()};
}

// Moves both axes and then refreshes once; with the signals left on, a diagonal move would compose
// the picture twice. Any position may be passed: the bars clamp it, and if nothing changed after
// clamping there is no repaint and no viewChanged().
void MapView::scrollTo(QPoint position) {
    const QPoint old = position_;
    {
        const QSignalBlocker block_h(horizontalScrollBar());
        const QSignalBlocker block_v(verticalScrollBar());
        horizontalScrollBar()->setValue(position.x());
        verticalScrollBar()->setValue(position.y());
    }
    position_ = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    if (position_ != old) {
        refresh(Change::Scroll);
        emit viewChanged();
    }
}

// Reached when a bar changes with its signals on, such as by a drag or by wheelEvent(). The
// distances passed in are not needed, as the bars hold the absolute position.
void MapView::scrollContentsBy(int, int) {
    // The bars moved (dragged, clicked, set): they hold the position.
    const QPoint old = position_;
    position_ = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    if (position_ != old) {
        refresh(Change::Scroll);
        emit viewChanged();
    }
}

// Near the map's edge the point ends up off centre, because scrollTo() keeps the position within
// the scroll range.
void MapView::centreOn(QPointF map_point) {
    const QRectF shown = visibleMapArea();
    const QPointF corner = map_point - QPointF(shown.width() / 2, shown.height() / 2);
    scrollTo(QPoint(int(std::lround(corner.x())), int(std::lround(corner.y()))));
}

QPointF MapView::viewOrigin() const {
    const ZoomLevel& zoom = picture_.zoom();
    if (zoom.num >= zoom.den)
        return QPointF(position_);
    // The reduced view starts at a whole reduced pixel.
    const auto start = [&](int position) {
        // The integer division drops to a whole reduced pixel and the rest is done in double. At
        // 3/4, position 101 gives 303 / 4 = 75, then 75 * 4 / 3 = 100, so the view really starts
        // at map pixel 100. Using position_ itself would put hexes and outlines slightly beside
        // the picture.
        return double(position * zoom.num / zoom.den) * zoom.den / zoom.num;
    };
    return {start(position_.x()), start(position_.y())};
}

QRectF MapView::visibleMapArea() const {
    // In map pixels, margins included: with an inset of 40 at 100 % the left edge is -40, so the
    // rectangle may reach beyond the map.
    return {viewToMap(QPoint(0, 0)), viewToMap(QPoint(viewport()->width(), viewport()->height()))};
}

// The exact inverse of mapToView(); a change to one must be made in the other. At 1/2 with the
// origin at 100 and no inset, view x 30 is map x 100 + 30 * 2 = 160, and back (160 - 100) / 2 =
// 30.
QPointF MapView::viewToMap(QPoint view_point) const {
    const ZoomLevel& zoom = picture_.zoom();
    return viewOrigin() + QPointF(view_point - inset_) * zoom.den / zoom.num;
}

QPointF MapView::mapToView(QPointF map_point) const {
    const ZoomLevel& zoom = picture_.zoom();
    return (map_point - viewOrigin()) * zoom.num / zoom.den + QPointF(inset_);
}

std::optional<HexCoord> MapView::hexAt(QPointF map_point) const {
    // Floor, not a plain cast, which rounds towards 0: a point at -0.5, in the margin, must become
    // -1 and not pixel 0 of the map.
    const QPoint pixel(int(std::floor(map_point.x())), int(std::floor(map_point.y())));
    return hex_at(pixel, document_.map().map_width(), document_.map().map_height(),
                  document_.tiles().ground_mask);
}

std::optional<HexCoord> MapView::hexUnder(QPoint view_point) const {
    return hexAt(viewToMap(view_point));
}

std::optional<QPointF> MapView::pointerOnMap() const {
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    if (!viewport()->rect().contains(at))
        return std::nullopt;
    return viewToMap(at);
}

QPointF MapView::viewCentre() const {
    return viewToMap(viewport()->rect().center());
}

void MapView::panKey(int key) {
    // A page is the visible height in map pixels, at least 1, so it covers more of the map at a
    // small zoom. A key without a target leaves the view where it is.
    const int page = std::max(1, int(visibleMapArea().height()));
    const QPoint last(horizontalScrollBar()->maximum(), verticalScrollBar()->maximum());
    if (const std::optional<QPoint> target = pan_key_target(key, position_, page, last))
        scrollTo(*target);
}

// Pictures ---------------------------------------------------------------------------

void MapView::redraw() {
    refresh(Change::All);
}

// Composes the picture for one kind of change and repaints just the rectangle that the picture
// reports as changed. position_ must already be clamped when this is called. The hex list matters
// only for the two hex cases.
void MapView::refresh(Change change, const std::vector<HexCoord>& hexes) {
    const MapScene now = shownScene();
    switch (change) {
    case Change::All:
        ++full_redraws_;
        repaintView(picture_.redraw(now, position_));
        return;
    case Change::Scroll:
        repaintView(picture_.scrollTo(now, position_));
        return;
    case Change::Hexes:
        repaintView(picture_.hexesChanged(now, hexes, false));
        return;
    case Change::ClickedHexes:
        repaintView(picture_.hexesChanged(now, hexes, true));
        last_hex_redraw_ = hexes;
        return;
    }
}

void MapView::repaintView(const QRect& changed) {
    // The rectangle is in the picture's own pixels, and the picture is drawn at the inset, so it
    // is shifted by the same amount.
    if (!changed.isEmpty())
        viewport()->update(changed.translated(inset_));
    // Started even when nothing needed repainting, since a scroll or an edit may have left tiles
    // around the view to compose. Only a reduced picture uses look-ahead.
    if (picture_.reduces())
        lookahead_timer_->start();
}

void MapView::lookAheadSome() {
    // A few tiles at a time keep the editor answering.
    constexpr int kTilesAtOnce = 2;
    // A false result means there is nothing more to compose; the timer then rests until the next
    // repaintView().
    if (!picture_.lookAhead(shownScene(), kTilesAtOnce))
        lookahead_timer_->stop();
}

void MapView::hexesChanged(const std::vector<HexCoord>& hexes, HexRedraw how) {
    refresh(how == HexRedraw::AsClicked ? Change::ClickedHexes : Change::Hexes, hexes);
}

// Both counts may be negative, moving the position back. The result can lie outside the new map
// until syncScrollBars() clamps it, so nothing may be composed before that.
void MapView::mapResized(int columns, int rows) {
    // The same hexes stay on screen where the new scroll range allows.
    position_ += QPoint(columns * kColumnPitch, rows * kRowPitch);
    // The remembered hex is a coordinate of the map before the resize. Dropping it makes the next
    // pointer move report its hex afresh, even if the numbers are the same.
    hover(QPoint(-1, -1));
    updateInset();
    syncScrollBars();
    refresh(Change::All);
    emit viewChanged();
}

void MapView::clearMessages() {
    picture_.fullSize().clear();
    repaintView(picture_.show(shownScene()));
}

QFont MapView::messageFont() {
    return message_font();
}

void MapView::writeMessage(const QString& text, int line) {
    QImage& image = picture_.fullSize().image();
    if (image.isNull())
        return;
    write_message_line(image, text, line, palette().color(QPalette::WindowText));
    picture_.show(shownScene());
    // repaint() paints at once, where update() would wait for the event loop, so the line shows
    // even while the caller is still busy. It covers the whole viewport, so the rectangle returned
    // by show() is not needed.
    viewport()->repaint();
}

BlockPicture MapView::blockPicture(const HexBlock& block) const {
    return block_picture(document_.tiles(), document_.look(), block);
}

void MapView::updateOverlay() {
    viewport()->update();
}

// Events -----------------------------------------------------------------------------

void MapView::paintEvent(QPaintEvent* event) {
    // Layers go on from the bottom up: white, underlay and map picture, texts, selection outline,
    // the overlays in list order, then the current tool's overlay. Changing the order changes what
    // hides what. The viewport is marked opaque, so Qt does not clear it and the white fill must
    // come first.
    QPainter painter(viewport());
    // Beyond the picture (only while a resize is catching up) the view shows white.
    painter.fillRect(event->rect(), Qt::white);
    if (const QImage& picture = shownPicture(); !picture.isNull()) {
        // The underlay, when shown, goes under the picture, which is drawn over it; both
        // in the picture's own pixels, which start at the centring inset.
        const QSize map = export_size(document_.map().map_width(), document_.map().map_height());
        // The map's rectangle in the picture's pixels. mapToView() adds the inset, which is taken
        // off again here because the painter is already translated by it.
        const QRectF map_area(mapToView(QPointF(0, 0)) - QPointF(inset_),
                              mapToView(QPointF(map.width(), map.height())) - QPointF(inset_));
        painter.save();
        painter.translate(inset_);
        // A true result means the picture was painted together with the underlay; otherwise it is
        // drawn plainly below, after restore(), and so at the inset in view pixels.
        const bool under =
            underlay_ && underlay_->paintWithMap(painter, event->rect().translated(-inset_),
                                                 picture_.zoom(), viewOrigin(), picture, map_area);
        painter.restore();
        if (!under)
            painter.drawImage(inset_, picture);
    }
    const QPointF map_origin = mapToView(QPointF(0, 0));
    // The transform scales map pixels and then shifts them to the map's origin in the view: at
    // scale 0.5 with the origin at -50, map x 300 lands at 100.
    texts_.paint(painter, document_.map().texts(),
                 QTransform(viewScale(), 0, 0, viewScale(), map_origin.x(), map_origin.y()),
                 visibleMapArea());
    if (!selection_outline_.isEmpty()) {
        // Map pixels onto the view, whatever its scroll position and scale.
        const QPointF origin = mapToView(QPointF(0, 0));
        // Saved and restored so that the map transform and the antialiasing do not carry over to
        // the overlays, which paint in view pixels.
        painter.save();
        painter.setTransform(QTransform(viewScale(), 0, 0, viewScale(), origin.x(), origin.y()));
        painter.setRenderHint(QPainter::Antialiasing);
        paint_outline(painter, selection_outline_, QColor(255, 255, 255));
        painter.restore();
    }
    for (const MapOverlay* overlay : overlays_)
        overlay->paintOverlay(painter);
    if (tools_)
        tools_->paintOverlay(painter);
}

void MapView::resizeEvent(QResizeEvent*) {
    // The picture, the composed area and the scroll ranges follow the view.
    picture_.setView(picture_.zoom(), viewport()->size());
    // The new size must be set before this, and the scroll ranges follow the inset. The zoom stays
    // as it is: a map centred by fitMap() is centred again but not fitted again.
    updateInset();
    syncScrollBars();
    refresh(Change::All);
    emit viewChanged();
}

// The point is given even where there is no hex, so a tool can follow a drag beyond the map or the
// view; hex is then empty or in_view false.
ToolEvent MapView::toolEvent(QMouseEvent* event) const {
    const QPoint at = event->position().toPoint();
    ToolEvent tool_event;
    tool_event.map_point = viewToMap(at);
    tool_event.hex = hexAt(tool_event.map_point);
    tool_event.in_view = viewport()->rect().contains(at);
    tool_event.button = event->button();
    tool_event.modifiers = event->modifiers();
    tool_event.double_click = event->type() == QEvent::MouseButtonDblClick;
    return tool_event;
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (space_down_ && event->button() == Qt::LeftButton) {
        panning_ = true;
        pan_start_ = event->position().toPoint();
        // The whole drag is measured from this position, so rounding to map pixels does not add up
        // from move to move. The tools are not told of a press that starts a pan.
        pan_origin_ = position_;
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (tools_)
        tools_->press(toolEvent(event));
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (panning_) {
        const ZoomLevel& zoom = picture_.zoom();
        const QPoint offset = at - pan_start_;
        // Subtracted so that the map goes with the pointer: at 1/2, a drag of 30 pixels to the
        // right lowers the position by 60 map pixels.
        scrollTo(pan_origin_ - QPoint(int(std::lround(double(offset.x()) * zoom.den / zoom.num)),
                                      int(std::lround(double(offset.y()) * zoom.den / zoom.num))));
        return;
    }
    // While a button is down the view gets the moves outside it too.
    if (tools_)
        tools_->move(toolEvent(event));
    hover(at);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (panning_ && event->button() == Qt::LeftButton) {
        panning_ = false;
        viewport()->setCursor(space_down_ ? Qt::OpenHandCursor : Qt::ArrowCursor);
        return;
    }
    if (tools_)
        tools_->release(toolEvent(event));
}

// Emits only when the hex differs from the last one, so moves within a hex cost no signal. A point
// outside the viewport counts as no hex, which is how callers clear it with (-1, -1).
void MapView::hover(QPoint view_point) {
    const std::optional<HexCoord> hex =
        viewport()->rect().contains(view_point) ? hexUnder(view_point) : std::nullopt;
    if (hex == hover_)
        return;
    hover_ = hex;
    emit hoverChanged(hex);
}

bool MapView::viewportEvent(QEvent* event) {
    // Tools are told of every leave, also when the pointer was over no hex, while hoverChanged()
    // is sent only if a hex was being reported.
    if (event->type() == QEvent::Leave && tools_)
        tools_->leave();
    if (event->type() == QEvent::Leave && hover_) {
        hover_.reset();
        emit hoverChanged(std::nullopt);
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void MapView::wheelEvent(QWheelEvent* event) {
    // One notch is 120 units; touch pads send smaller amounts that add up.
    const QPoint delta = event->angleDelta();
    // Accepted even when the amount is less than a notch, so that a parent widget does not also
    // act on the same turn.
    event->accept();
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        zoom_remainder_ += delta.y();
        // The division rounds towards 0 and the rest keeps its sign: three turns of 50 make 150,
        // which is one notch with 30 left over. Zooming and scrolling keep separate remainders, so
        // part of a scroll never completes a zoom step.
        const int notches = zoom_remainder_ / 120;
        zoom_remainder_ -= notches * 120;
        if (notches != 0)
            setZoom(zoom_step(zoomPercent(), notches).percent, event->position().toPoint());
        return;
    }
    const bool sideways =
        event->modifiers().testFlag(Qt::ShiftModifier) || (delta.y() == 0 && delta.x() != 0);
    // With Shift a plain wheel still reports its turn in y, so y is used for the sideways bar too;
    // x serves only when y is 0.
    wheel_remainder_ += delta.y() != 0 ? delta.y() : delta.x();
    const int steps = wheel_remainder_ / 120;
    wheel_remainder_ -= steps * 120;
    if (steps == 0)
        return;
    // A notch moves the same distance on screen at every zoom.
    QScrollBar* bar = sideways ? horizontalScrollBar() : verticalScrollBar();
    // A turn away from the user is positive and moves towards the map's start, hence the minus.
    // One notch at 50 % is 51 * 100 / 50 = 102 map pixels, which is 51 on screen. The bar's signal
    // brings the change to scrollContentsBy(), so the view has moved before followPointer() looks
    // under the pointer.
    bar->setValue(bar->value() - steps * kWheelStep * 100 / zoomPercent());
    followPointer();
}

void MapView::followPointer() {
    // The view moved under the pointer, so another hex is under it: a stroke, a drag or
    // the paste preview goes on there, and the status names it.
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    // No button caused this move, but the buttons and modifiers held now are passed along, so a
    // tool sees a stroke in progress as still going on.
    QMouseEvent moved(QEvent::MouseMove, QPointF(at), QPointF(QCursor::pos()), Qt::NoButton,
                      QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
    mouseMoveEvent(&moved);
}

void MapView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
        if (!event->isAutoRepeat()) {
            space_down_ = true;
            if (!panning_)
                viewport()->setCursor(Qt::OpenHandCursor);
        }
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Arrows on the keypad carry KeypadModifier and still pan. With any other modifier the key
        // is ignored below and offered to the parent widget.
        if ((event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier)
            break;
        panKey(event->key());
        return;
    default:
        break;
    }
    event->ignore();
}

void MapView::keyReleaseEvent(QKeyEvent* event) {
    // A held key can send repeated releases; acting on those would end the pan while the space bar
    // is still down.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        endPan();
        return;
    }
    event->ignore();
}

void MapView::focusOutEvent(QFocusEvent* event) {
    // The release of the space bar may go to another window: stop panning.
    endPan();
    QAbstractScrollArea::focusOutEvent(event);
}

// Clears the key and the drag together, so the next moves go to the tools again even if the mouse
// button is still down. It does no harm when no pan is under way, as at a plain loss of focus.
void MapView::endPan() {
    space_down_ = false;
    panning_ = false;
    viewport()->unsetCursor();
}

} // namespace qor
