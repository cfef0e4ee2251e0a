// SPDX-License-Identifier: MIT
#pragma once

#include "edit/tool.h"
#include "edit/toolview.h"
#include "model/hexsides.h"
#include "view/mapscene.h"
#include "view/textoverlay.h"
#include "view/zoomedpicture.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRectF>

#include <optional>
#include <vector>

class QTimer;

namespace qor {

class MapDocument;
class MapOverlay;
class ToolManager;
class UnderlayPicture;
enum class HexRedraw;

/// The map view: shows the document's map at a zoom, scrolled, with the selection and
/// the current tool's overlay over it, and hands the mouse to the tools.
///
/// Scroll positions are map pixels at every zoom: the map pixel shown at the view's
/// top-left corner (at 100 %; below 100 % the view starts at a whole reduced pixel).
/// The picture it shows is a ZoomedPicture; every change of the document or of the view
/// reaches it through one path, refresh(), which composes only what the change touched
/// and paints again only what changed on screen.
///
/// Pan: Space+drag, the arrow keys (one hex), Page Up and Page Down (one view), Home
/// (the top-left corner) and End (the bottom-right). Ctrl+wheel zooms around the
/// pointer; the wheel scrolls (with Shift, sideways).
class MapView final : public QAbstractScrollArea, public ToolView {
    Q_OBJECT
public:
    explicit MapView(MapDocument& document, QWidget* parent = nullptr);
    ~MapView() override;

    /// The tools that get the mouse from now on (made after the view, which they use).
    void setTools(ToolManager* tools);
    /// The underlay drawn under the map from now on (null: none); it must outlive the view
    /// or be taken away first.
    void setUnderlay(UnderlayPicture* underlay);
    /// Draws `overlay` over the map from now on, after those added before it.
    void addOverlay(const MapOverlay* overlay) { overlays_.push_back(overlay); }

    /// What the view draws: the document's map, tileset and look.
    MapScene scene() const;

    // Zoom.
    /// The current zoom in percent (100 = actual size).
    int zoomPercent() const { return picture_.zoom().percent; }
    /// Zooms to the step nearest `percent`, keeping the map point under view point
    /// `anchor` where it is (by default the view's centre).
    void setZoom(int percent, std::optional<QPoint> anchor = std::nullopt);
    void zoomIn();
    void zoomOut();
    /// The largest zoom step that shows the whole map, centred: where the view is wider
    /// (or higher) than the map, the map stands in its middle, with even margins, until
    /// the zoom changes or another map comes.
    void fitMap();
    /// Where the map picture starts in the view: (0, 0), or the margin that centres the
    /// map on an axis after Fit Map.
    QPoint mapInset() const { return inset_; }

    // Scrolling and coordinates.
    /// The scroll position: the map pixel at the view's top-left corner at 100 %.
    QPoint scrollPosition() const { return position_; }
    /// Scrolls to `position`, clamped into the scroll ranges, in one redraw.
    void scrollTo(QPoint position);
    /// Scrolls so that `map_point` is at the centre of the view, as far as the ranges allow.
    void centreOn(QPointF map_point);
    /// The part of the map the view shows, in map pixels.
    QRectF visibleMapArea() const;
    /// The map point under the top-left corner of view pixel `view_point`; its floor is
    /// the map pixel shown there.
    QPointF viewToMap(QPoint view_point) const;
    /// The hex drawn under view pixel `view_point`, if any.
    std::optional<HexCoord> hexUnder(QPoint view_point) const;
    /// Map pixels the view spans at the zoom (at least the view's size at 100 %).
    QSize mapSpan() const { return picture_.span(); }

    // Pictures.
    /// The picture the view shows, in its pixels (at 100 % the full-size picture itself).
    const QImage& shownPicture() const { return picture_.image(); }
    /// The visible map at full size (empty below 100 %).
    const ViewPicture& fullSizePicture() const { return picture_.fullSize(); }
    /// Composes everything in view afresh.
    void redraw();
    /// Full redraws since the view was made (for tests).
    int fullRedraws() const { return full_redraws_; }
    /// The hexes of the last redraw after a click, in their order (for tests).
    const std::vector<HexCoord>& lastHexRedraw() const { return last_hex_redraw_; }
    /// Tiles held below 100 % (for tests).
    const ReducedTiles& reducedTiles() const { return picture_.tiles(); }
    /// The map's texts, painted over the picture.
    TextOverlay& textOverlay() { return texts_; }

    // Messages written on the view before a map is shown (the loading of a tileset).
    /// Makes the view white.
    void clearMessages();
    /// Writes `text` as message line `line`: the heading (line 0) at the top, line n
    /// from y 10 * n + 5 on, in messageFont().
    void writeMessage(const QString& text, int line);
    /// The small font of the messages.
    static QFont messageFont();

    // ToolView.
    std::optional<HexCoord> hexAt(QPointF map_point) const override;
    QPointF mapToView(QPointF map_point) const override;
    double viewScale() const override { return picture_.zoom().factor(); }
    std::optional<QPointF> pointerOnMap() const override;
    QPointF viewCentre() const override;
    BlockPicture blockPicture(const HexBlock& block) const override;
    void updateOverlay() override;

signals:
    /// The zoom, the scroll position or the view's size changed.
    void viewChanged();
    /// The pointer is over another hex now (nothing: off the map or off the view).
    void hoverChanged(std::optional<HexCoord> hex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    /// The second press of a double click goes to the tools as a press.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    /// What the view's own pictures draw: scene(), its labels written at a size read on
    /// screen when zoomed out, instead of reduced with the hexes.
    MapScene shownScene() const;

    /// What changed, for refresh().
    enum class Change { All, Scroll, Hexes, ClickedHexes };
    /// Brings the pictures up to date after a change and shows the result: the one path
    /// from every change of the document or the view to the screen.
    void refresh(Change change, const std::vector<HexCoord>& hexes = {});
    /// Paints again the view pixels `changed`, and composes ahead below 100 %.
    void repaintView(const QRect& changed);
    /// Scroll ranges for the map and view size; the position is clamped into them. No
    /// range on an axis where the map is centred.
    void syncScrollBars();
    /// The margin that centres the map after Fit Map, for the zoom and view size now.
    void updateInset();
    void updateScrollSteps();
    /// The map point at the view's top-left corner.
    QPointF viewOrigin() const;
    void panKey(int key);
    void endPan();
    void hover(QPoint view_point);
    /// Hands the tools a move to where the pointer is now, after the view moved under it.
    void followPointer();
    void hexesChanged(const std::vector<HexCoord>& hexes, HexRedraw how);
    void mapResized(int columns, int rows);
    void lookAheadSome();
    ToolEvent toolEvent(QMouseEvent* event) const;

    MapDocument& document_;
    ToolManager* tools_ = nullptr;
    UnderlayPicture* underlay_ = nullptr;
    std::vector<const MapOverlay*> overlays_;
    QPoint position_;
    bool centred_ = false; ///< Fit Map centres the map until the zoom changes
    QPoint inset_;         ///< view pixels left of and above the map picture
    ZoomedPicture picture_;
    TextOverlay texts_;
    QTimer* lookahead_timer_ = nullptr;
    QPainterPath selection_outline_; ///< map pixels, made when the selection changes
    std::optional<HexCoord> hover_;
    bool space_down_ = false;
    bool panning_ = false;
    QPoint pan_start_;  ///< the pointer where a pan drag began
    QPoint pan_origin_; ///< the scroll position where it began
    int wheel_remainder_ = 0;
    int zoom_remainder_ = 0;
    int full_redraws_ = 0;
    std::vector<HexCoord> last_hex_redraw_;
};

} // namespace qor
