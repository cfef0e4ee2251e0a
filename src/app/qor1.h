// SPDX-License-Identifier: MIT
#pragma once

#include "app/applicationhooks.h"
#include "app/dialogprovider.h"
#include "edit/hexblock.h"
#include "edit/hexcommand.h"
#include "edit/hexselection.h"
#include "edit/tools.h"
#include "model/qorvars.h"

#include <QMainWindow>

#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPainter;
class QScrollBar;
class QSettings;
class QTimer;
class QToolBar;
class QToolButton;
class QUndoStack;

namespace qor {

class HexEditCommand;
class HexStroke;
class Autosave;
class HelpWindow;
class MapImage;
class MapOverview;
class OverviewDock;
class MapStatusBar;
class ReducedTiles;
class TForm2;
struct RecoveryCopy;

/// The editor's main window. It owns the editor state and every control; the map, the
/// tileset, drawing and editing are core code that it calls with that state. Every
/// question to the user goes through the DialogProvider given at construction.
///
/// The methods are split by concern: construction and layout (qor1.cpp), the menu
/// (qor1_menu.cpp), start-up (qor1_startup.cpp), files and new maps (qor1_files.cpp),
/// the view, options and export (qor1_view.cpp), the hex grid and the overview
/// panel (qor1_overview.cpp), the tools (qor1_tools.cpp), undo,
/// drags, fill, pick and the status bar (qor1_edit.cpp), the autosave with the recovery
/// at start-up (qor1_autosave.cpp), what the window remembers (qor1_settings.cpp), recent
/// files (qor1_recent.cpp), the help windows (qor1_help.cpp), printing (qor1_print.cpp),
/// the selection tool (qor1_selection.cpp), the clipboard with the paste preview
/// (qor1_clipboard.cpp), turning, mirroring and cropping to the selection
/// (qor1_transform.cpp), and zoom and pan with the View menu (qor1_zoom.cpp).
class TForm1 final : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(DialogProvider& dialogs, ApplicationHooks hooks = ApplicationHooks::system(),
                    QWidget* parent = nullptr);
    ~TForm1() override;

    /// Start-up: state, command line (`args` without the program name), tileset folder,
    /// the window shown, the tileset loaded with its progress on the map picture, tool
    /// 1, then the map named on the command line. A failing step shows its error and
    /// skips the steps after it.
    void FormCreate(const QStringList& args);

    QORvars& state() { return s_; }
    const QORvars& state() const { return s_; }

    /// Full redraws of the map picture since the window was made (for tests).
    int fullRedraws() const { return full_redraws_; }
    /// The hexes of the last redraw after a hex command, in their order (for tests).
    const std::vector<HexCoord>& lastHexRedraw() const { return last_hex_redraw_; }

    // Files and new maps (qor1_files.cpp). The bool results say whether it completed.
    bool Load_Map(const QString& path);
    bool last_chance_save();
    bool Save1Click();
    bool SaveAs1Click();
    void Open1Click();
    void A4SizedMap1Click();
    void VeskStandardMap1Click();
    void CustomSize1Click();
    void Tileset1Click();
    void Exit1Click();

    // View, options and export (qor1_view.cpp).
    void Refresh_map();
    void Resize_window();
    void HScrollChange(int position);
    void VScrollChange(int position);
    void HexNumbering1Click();
    void Font1Click();
    void UnderwaterFeatures1Click();
    void UnderwaterRoads1Click();
    void WaterLevel1Click();
    void Export1Click();
    void About1Click();

    // Map operations (qor1_mapops.cpp).
    /// Map > Resize...: asks for the columns and rows to add or remove on each side,
    /// confirms before removing hexes that hold anything, then resizes in one step.
    void Resize1Click();
    /// Applies the margins to the map as one undo step named `step` ("Resize Map",
    /// "Crop to Selection"), after asking when hexes that hold anything would go. The
    /// view keeps the same hexes on screen where it can; the map becomes unsaved.
    /// Returns whether the map changed; refused margins show their error.
    bool resizeMapBy(const MapMargins& margins, const QString& step);
    // The hex grid and the overview panel (qor1_overview.cpp).
    void HexGrid1Click();
    OverviewDock* overviewDock() const { return overview_; }
    // Printing (qor1_print.cpp).
    /// File > Print > Quick, Semi-Quick or Safe: the print dialog for the map, then the
    /// printer or a PDF file. Nothing without a map.
    void Print1Click(PrintMode mode);

    // Recent files (qor1_recent.cpp) and help windows (qor1_help.cpp).
    /// Opens a listed map after the save prompt; a file that is gone is taken off the
    /// list with a message.
    void openRecentFile(const QString& path);
    void ClearRecentFiles1Click();
    void UserGuide1Click();
    void KeyboardShortcuts1Click();

    // Tools (qor1_tools.cpp).
    void TB_Click(int n);
    void Level_ButtonClick();
    void Tag_ButtonClick();
    void clear_ButtonClick();
    void reset_toolbox();
    void OldToolboxClick();
    void Setup_Menus();
    void Clear_Menus();
    void Tile_Menu_Click(TileMenu menu, int picture_index);
    /// A plain press on the map picture: acts as a click and begins a drag stroke that
    /// lasts until the button is released.
    void Map_ImageMouseDown(Qt::MouseButton button, QPoint position);

    // Undo, redo, drags, fill, pick and the status bar (qor1_edit.cpp).
    void Undo1Click();
    void Redo1Click();
    /// Ends the road or river line: the next road click starts a new one (Escape).
    void EndRoadLine();
    /// The history of map changes since the map was made or opened.
    QUndoStack* undoStack() const { return undo_stack_; }

    // Selection, clipboard and paste preview (qor1_selection.cpp, qor1_clipboard.cpp,
    // qor1_transform.cpp).
    void Select_ButtonClick();
    void SelectAll1Click();
    /// Escape: cancels the paste preview, else clears the selection, else ends the road
    /// or river line.
    void EscapeClick();
    void Cut1Click();
    void Copy1Click();
    /// Reads the block on the clipboard and shows it under the pointer; a press places it.
    void Paste1Click();
    void Delete1Click();
    void Rotate1801Click();
    void MirrorLeftRight1Click();
    void MirrorTopBottom1Click();
    void CropToSelection1Click();
    /// The selected hexes (of a map of the current size).
    const HexSelection& selection() const { return selection_; }
    /// The block shown under the pointer before it is placed, if any.
    const std::optional<HexBlock>& pasteBlock() const { return paste_block_; }
    /// Where the paste preview would put the block's first hex now, if anywhere.
    std::optional<HexCoord> pasteTarget() const { return paste_at_; }

    // Zoom and pan (qor1_zoom.cpp).
    /// The part of the map picture shown in the view, in map pixels (at 100 %: x =
    /// h_position, y = v_position, the view size).
    QRectF visibleMapArea() const;
    /// Scrolls so that `map_point` (map pixels) is at the centre of the view, as far as
    /// the scroll ranges allow.
    void centreViewOn(QPointF map_point);
    /// The current zoom in percent (100 = actual size).
    int zoomPercent() const;
    /// The map point under the top-left corner of widget pixel `widget_point` of the
    /// map picture; its floor is the map pixel shown there (at 100 %: the scroll
    /// position plus the point).
    QPointF widgetToMap(QPoint widget_point) const;
    /// The point of the map picture widget where map point `map_point` is shown (the
    /// inverse of widgetToMap(); outlines in map pixels map to outlines in the widget).
    QPointF mapToWidget(QPointF map_point) const;
    /// Zooms to the step nearest `percent`, keeping the map point under widget point
    /// `anchor` of the map picture where it is (by default the view's centre).
    void setZoom(int percent, std::optional<QPoint> anchor = std::nullopt);
    void ZoomIn1Click();
    void ZoomOut1Click();
    void ActualSize1Click();
    /// The largest zoom step that shows the whole map, centred.
    void FitMap1Click();
    /// The picture the map widget shows, in its pixels (at 100 % the map picture itself).
    const QImage& shownPicture() const;

signals:
    /// The zoom, the scroll position or the view size changed.
    void viewChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction (qor1.cpp, qor1_menu.cpp).
    void createToolBar();
    void createToolPanels();
    void createMapView();
    void createMenu();
    QAction* addItem(QMenu* menu, const char* name, const QString& caption);
    QMenu* addSubMenu(QMenu* parent, const char* name, const QString& caption);
    void connectMenu();
    void createRecentFilesMenu(QMenu* file);
    void updateRecentFilesMenu();
    /// Puts a map just opened or saved first in the recent files.
    void rememberFile(const QString& path);

    // Printing (qor1_print.cpp).
    void connectPrintMenu();
    /// File > Print is enabled while a map is open.
    void updatePrintMenu();
    void printToPdf(const PrintOptions& options);
    void printToPrinter(PrintOptions options);

    // Start-up (qor1_startup.cpp).
    bool Loadgraphics(const QString& folder);
    void writeProgress(const QString& text, int line);

    // What the window remembers between runs (qor1_settings.cpp).
    QString rememberedTilesetFolder() const;
    void restoreWindowPlace();
    void restoreViewOptions();
    /// Sets the remembered zoom (once the tileset and the first map are loaded).
    void restoreZoom();
    void rememberSettings();

    // Zoom and pan (qor1_zoom.cpp).
    QMenu* createViewMenu(QMenuBar* bar);
    /// The map pixels the view spans at the zoom, and the map picture's size with them.
    void applyViewSize();
    void updateScrollSteps();
    /// The map point at the map widget's top-left corner.
    QPointF viewOrigin() const;
    /// Brings the shown picture up to date after the map picture changed in `changed`
    /// (its pixels; empty: all of it, or the tiles when reduced). Returns the widget
    /// rectangle that changed.
    QRect showPicture(const QRect& changed = QRect());
    /// Scrolls to `position` (clamped into the scroll ranges) in one redraw.
    void scrollTo(QPoint position);
    /// The scroll position moved from `old_origin`: redraw what it needs, report.
    void scrolled(QPoint old_origin);
    void panKey(int key);
    /// Redraws the hexes a press changed (the first part of a stroke).
    void redrawPressed(const std::vector<HexCoord>& hexes);

    // Undo, drags, fill, pick and the status bar (qor1_edit.cpp).
    void createEditing();
    void createEditMenu(QMenuBar* bar);
    void mapPressed(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers);
    void mapMoved(QPoint position);
    void mapReleased(Qt::MouseButton button);
    void pickAt(Qt::MouseButton button, QPoint position);
    std::optional<HexCoord> hexAt(QPoint position) const;
    void redrawChanged(const std::vector<HexCoord>& hexes);
    /// Every change of the map (a step pushed, undone or redone) ends here, and nothing
    /// else does: not a press that changed nothing, not a new or opened map.
    void mapEdited();
    /// The map was replaced as a whole (new, opened): a fresh history, saved.
    void startHistory();
    /// The map was written: this state of the history is the saved one.
    void markSaved();
    void savedStateChanged();
    void updateCaption();
    void updateStatus();
    /// Tool, tool bar or road line changed: status and road mark follow.
    void toolChanged();
    QPolygonF roadMark() const;

    // The hex grid and the overview panel (qor1_overview.cpp).
    void createViewItems(QMenu* view);
    /// The part of the map the view shows, in map pixels.
    QRectF overviewVisibleArea() const;
    void overviewCentreOn(QPointF map_point);
    /// The frame follows the view; a changed look of the map composes the panel anew.
    void overviewFollowView();
    void overviewComposeSome();
    /// Composes a few of the reduced tiles around the view ahead of a scroll; stops the
    /// look-ahead timer once none is missing.
    void lookAheadSome();
    void overviewMapReplaced();
    void overviewHexesChanged(const std::vector<HexCoord>& hexes);

    // Selection (qor1_selection.cpp).
    void createSelection();
    void createSelectionMenus();
    std::optional<HexCoord> hexUnder(QPoint widget) const;
    /// A press while the selection tool or a paste preview is active; true when taken.
    bool selectionPressed(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers);
    /// A move during a selection drag or a paste preview; true when taken.
    bool selectionMoved(QPoint position);
    void selectionReleased(Qt::MouseButton button);
    /// The selection (and the paste preview) start again empty when the map changes size.
    void fitSelectionToMap();
    void setSelection(const HexSelection& selection);
    void paintSelection(QPainter& painter) const;
    void updateSelectionActions();
    /// Pushes a change already made on the map as one undo step, redrawn and followed
    /// by the saved state and the autosave. False (nothing pushed) for no step.
    bool pushStep(std::unique_ptr<HexEditCommand> step);

    // Clipboard and paste preview (qor1_clipboard.cpp).
    void copySelection();
    bool clipboardHasBlock() const;
    void movePastePreview(QPoint position);
    void placePaste();
    void cancelPaste();
    void setPasteBlock(HexBlock block);

    // Turning and cropping (qor1_transform.cpp).
    void transformClick(BlockTransform t);
    bool canTransform(BlockTransform t) const;
    /// Draws the hexes a step writes on undo and redo.
    std::function<void(const std::vector<HexCoord>&)> redrawer();

    // Autosave and recovery (qor1_autosave.cpp).
    void startAutosave();
    void offerRecovery();
    bool openRecoveredMap(const RecoveryCopy& copy);
    /// Every change of the map (or of its saved flag by an edit) calls this: while the
    /// map has unsaved changes a recovery copy follows a few seconds later.
    void mapChanged();
    /// The map needs no recovery copy any more: saved, replaced or closed.
    void mapSettled();

    // Map operations (qor1_mapops.cpp).
    /// After the map was replaced by a step of its own (resize, crop) or its undo: the
    /// scroll bars, the pointer's hex, the picture and the status follow.
    void mapReplaced();

    // Helpers.
    bool makeNewMap(int columns, int rows);
    void setCaption(const QString& file_name);
    void syncScrollBars();
    void scrollBy(int steps, bool sideways);
    void setToolBarButtons(QToolButton* down);
    QAction* action(const char* name) const;

    QORvars s_;
    DialogProvider& dialogs_;
    ApplicationHooks hooks_;

    QWidget* client_ = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* Level_Button = nullptr;
    QToolButton* Tag_Button = nullptr;
    QToolButton* clear_Button = nullptr;
    QToolButton* Select_Button = nullptr;
    std::array<QToolButton*, 4> tile_buttons_{}; ///< Grounds, Features, Roads, Zones
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Preview_Image = nullptr;
    QGroupBox* Toolbox = nullptr;
    std::array<QToolButton*, 14> tb_{};
    QButtonGroup* toolbox_group_ = nullptr;
    QFrame* Bevel2 = nullptr;
    MapImage* Map_Image = nullptr;
    QScrollBar* HScroll = nullptr;
    QScrollBar* VScroll = nullptr;
    QLabel* Load_font = nullptr;
    TForm2* Form2 = nullptr;
    MapStatusBar* status_ = nullptr;
    QUndoStack* undo_stack_ = nullptr;
    std::unique_ptr<HexStroke> stroke_;
    std::optional<HexCoord> hover_;
    QString caption_ = QStringLiteral("QOR"); ///< the caption without the modified marker
    QMenu* RecentFiles1 = nullptr;
    HelpWindow* guide_window_ = nullptr;
    HelpWindow* shortcuts_window_ = nullptr;

    std::array<QMenu*, 4> tile_menus_{};
    std::array<std::vector<QAction*>, 4> tile_menu_items_{};

    std::unique_ptr<QSettings> settings_; ///< null: nothing is remembered
    QString loaded_tileset_folder_;       ///< the last folder whose tileset loaded
    std::unique_ptr<Autosave> autosave_;
    /// The file the map was loaded from or last saved to (absolute); empty for a new map.
    QString map_path_;
    bool closing_without_prompt_ = false;
    /// The settings of the last print in this run; the next print dialog starts there.
    std::optional<PrintOptions> last_print_;
    int full_redraws_ = 0;
    int zoom_percent_ = 100;
    std::unique_ptr<ReducedTiles> reduced_; ///< the reduced map below 100 %
    QImage shown_;                          ///< the zoomed picture (not at 100 %)
    QPoint pan_origin_;                     ///< the scroll position where a pan drag began
    std::vector<HexCoord> last_hex_redraw_;

    OverviewDock* overview_ = nullptr;
    std::unique_ptr<MapOverview> overview_map_;
    QTimer* overview_timer_ = nullptr;
    QTimer* lookahead_timer_ = nullptr; ///< see lookAheadSome()
    QString overview_look_;             ///< how the overview's map was composed; empty: not yet

    HexSelection selection_;
    QPainterPath selection_outline_; ///< map pixels, made when the selection changes
    /// A selection drag: where it began, what it adds to (or removes from), and how.
    std::optional<HexCoord> drag_start_;
    HexSelection drag_base_;
    bool drag_removes_ = false;
    std::optional<HexBlock> paste_block_;
    QImage paste_picture_; ///< the block composed like the view, clear outside its hexes
    QPoint paste_offset_;  ///< the picture's corner against its first hex's picture
    std::optional<HexCoord> paste_at_;
    QPoint paste_pointer_;       ///< where the pointer last held the preview, in view pixels
    QPainterPath paste_outline_; ///< map pixels, at paste_at_
};

} // namespace qor
