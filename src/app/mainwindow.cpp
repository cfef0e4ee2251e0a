// SPDX-License-Identifier: MIT
#include "app/mainwindow.h"

#include "app/commandline.h"
#include "app/editcontroller.h"
#include "app/filecontroller.h"
#include "app/helpcommands.h"
#include "app/hexsidecommands.h"
#include "app/mapcheckcontroller.h"
#include "app/mapview.h"
#include "app/menuitems.h"
#include "app/overviewdock.h"
#include "app/overviewfollower.h"
#include "app/printcommands.h"
#include "app/progressbox.h"
#include "app/settingskeeper.h"
#include "app/sightcommands.h"
#include "app/statusbar.h"
#include "app/textcommands.h"
#include "app/tilesetlocation.h"
#include "app/toolpanels.h"
#include "app/underlaycontroller.h"
#include "app/windowsettings.h"
#include "edit/mapdocument.h"
#include "edit/statustext.h"
#include "edit/toolmanager.h"
#include "model/answerparse.h"
#include "model/hexgeometry.h"
#include "model/newmap.h"
#include "tileset/loadgraphics.h"
#include "view/mapexport.h"
#include "view/scrollrange.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QToolBar>

namespace qor {

namespace {

// The client area at the design size: the map view is then 353 by 353.
constexpr int kDesignClientWidth = 458;
// Less kMapLeft and kMapTop, 458 - 89 and 402 - 33 both leave 369 pixels: the 353 of the map view
// and 16 for a scroll bar.
constexpr int kDesignClientHeight = 402;
constexpr int kMinimumWindowSize = 128;
/// The standard map, which the first window shows whole where the screen allows.
constexpr int kStandardColumns = 15;
constexpr int kStandardRows = 17;

// Fixed places of the map view in the client area: it grows towards the right and
// bottom edges. Its frame (the bevel) lies one pixel outside the map picture on the
// left and top and under the client's edges on the right and bottom, so that the
// picture starts at 89, 33 and the scroll bars end at the client's edges.
constexpr int kMapLeft = 89;
constexpr int kMapTop = 33;

} // namespace

// Builds the parts in the order in which they need each other: the document, the view on it, the
// tools on both, then the controllers that take these by reference. The menu follows, as it asks
// the controllers for their items. settings_ is made from the member hooks_, because the argument
// has been moved from by then; without a settings hook it is null and the window remembers
// nothing.
MainWindow::MainWindow(DialogProvider& dialogs, ApplicationHooks hooks, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), hooks_(std::move(hooks)),
      settings_(hooks_.settings ? hooks_.settings() : nullptr) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("QOR"));
    document_ = new MapDocument(this);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    view_ = new MapView(*document_, client_);
    tools_ = std::make_unique<ToolManager>(*document_, *view_);
    // View and tools refer to each other: the tools are built on the view and handed to it here.
    // The destructor takes this link apart again.
    view_->setTools(tools_.get());
    panels_ = new ToolPanels(client_, *document_, *tools_);
    status_ = new MapStatusBar(this);
    setStatusBar(status_);
    files_ = new FileController(*document_, dialogs_, hooks_, this);
    edits_ = new EditController(*document_, *tools_, dialogs_, status_, this);
    printing_ = new PrintCommands(*document_, dialogs_, this);
    underlay_ = new UnderlayController(*document_, *view_, *tools_, dialogs_, this);
    texts_ = new TextCommands(*document_, *tools_, *view_, *panels_->toolBar(), *status_, dialogs_,
                              *this);
    overview_ = new OverviewDock(this);
    overview_->setAllowedAreas(Qt::AllDockWidgetAreas);
    addDockWidget(Qt::RightDockWidgetArea, overview_);
    overview_->hide();
    new OverviewFollower(*document_, *view_, *overview_);
    checks_ = new MapCheckController(*document_, *view_, *files_, dialogs_, *this);
    help_ = new HelpCommands(*this, *panels_);
    sight_ = new SightCommands(*document_, *tools_, *view_, *status_, *this);
    createMenu();

    // Escape: the paste preview, a selection drag, the selection or the road line.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("EndRoadLine"));
    escape->setWhatsThis(
        QStringLiteral("Cancel the paste, clear the selection or end the road line"));
    connect(escape, &QShortcut::activated, tools_.get(), &ToolManager::escape);

    connect(document_, &MapDocument::modifiedChanged, this, &MainWindow::updateCaption);
    connect(document_, &MapDocument::filePathChanged, this, &MainWindow::updateCaption);
    // These signals share one slot, which reads the whole status anew instead of being told what
    // changed.
    for (auto signal : {&MapDocument::edited, &MapDocument::mapReplaced, &MapDocument::lookChanged})
        connect(document_, signal, this, &MainWindow::updateStatus);
    connect(tools_.get(), &ToolManager::toolChanged, this, &MainWindow::updateStatus);
    connect(tools_.get(), &ToolManager::pointerTextChanged, this, &MainWindow::updateStatus);
    connect(tools_.get(), &ToolManager::notice, status_, &MapStatusBar::showNotice);
    connect(underlay_, &UnderlayController::notice, status_, &MapStatusBar::showNotice);
    connect(view_, &MapView::viewChanged, this, &MainWindow::updateStatus);
    // The hex is kept because updateStatus() also runs on signals that do not carry it. It is
    // empty when the pointer is over no hex.
    connect(view_, &MapView::hoverChanged, this, [this](std::optional<HexCoord> hex) {
        hover_ = hex;
        updateStatus();
    });

    setMinimumSize(kMinimumWindowSize, kMinimumWindowSize);
    // The design size is that of the client area, so the heights of the menu bar and the status
    // bar come on top. Their size hints are used because the window has not been laid out yet.
    resize(kDesignClientWidth,
           kDesignClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    if (const QScreen* screen = this->screen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // The client area has no layout object; its children are placed by layOut(), which must run
    // again whenever the client area changes size.
    client_->installEventFilter(this);
    layOut();
    keepSettings();
}

// Takes the window apart while its parts still exist. The settings are written first, since
// currentSettings() reads the document, the view and the overview.
MainWindow::~MainWindow() {
    // The settings as the window ends; then the keeper goes, so that what the window's
    // end still changes (its panels hidden) is not taken for a change.
    if (keeper_)
        keeper_->writeNow();
    delete keeper_;
    keeper_ = nullptr;
    // What goes first must not call back into a window that is half gone: the text
    // commands watch the view's events, so they go before the view does.
    delete texts_;
    texts_ = nullptr;
    // tools_ is a member and is destroyed before the child widgets are, so the view has to drop
    // its pointer to it now.
    view_->setTools(nullptr);
    // These objects outlive the body of this destructor and may still send signals. Cutting the
    // connections keeps such signals from reaching slots that use members already gone.
    for (QObject* sender : {static_cast<QObject*>(document_), static_cast<QObject*>(view_),
                            static_cast<QObject*>(tools_.get())})
        sender->disconnect(this);
    // Called without arguments, this cuts the undo stack off from every receiver, not only from
    // this window.
    document_->undoStack().disconnect();
}

// Gives null when no item has that name. toggleLook() and restoreViewOptions() use the result
// unchecked, so their names must match those in createMenu().
QAction* MainWindow::action(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

// Layout ------------------------------------------------------------------------------

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize)
        layOut();
    // The resize is only observed; the event goes on as usual.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::layOut() {
    const int w = client_->width();
    const int h = client_->height();
    panels_->toolBar()->setGeometry(0, 0, w, 29);
    const int frame = view_->frameWidth();
    // With a client area 458 wide and a frame of 1, the view starts at 88 and is 371 wide, so it
    // ends at 459, one pixel past the edge. The lower bound of 1 keeps the size positive when the
    // client area is smaller than the margins.
    view_->setGeometry(kMapLeft - frame, kMapTop - frame, std::max(1, w - kMapLeft + 2 * frame),
                       std::max(1, h - kMapTop + 2 * frame));
}

// Start-up ----------------------------------------------------------------------------

void MainWindow::startUp(const QStringList& args) {
    // Place and look come back before the window is shown, so that it does not appear in one state
    // and then jump to another.
    restoreWindowPlace();
    restoreViewOptions();

    CommandLineContext context;
    context.default_folder = default_tileset_folder();
    context.exists = [](const QString& arg) { return QFileInfo::exists(arg); };
    // Handed over as a function, so the dialog opens only if the parser calls for it.
    context.choose_tileset_file = [this] { return dialogs_.openFile(FileKind::Tileset); };
    const StartupArguments start = parse_command_line(args, context);
    // No folder on the command line: the last tileset used, else the bundled one.
    QString folder = start.tileset_folder;
    if (folder.isEmpty())
        folder = rememberedTilesetFolder();
    if (folder.isEmpty())
        folder = context.default_folder;

    view_->clearMessages();
    // Show the window now, so that the loading messages are seen as they are written.
    show();
    // The map takes the keys first: panning works without a click on it.
    view_->setFocus();
    // Lets the window appear without handling keys or clicks, which could otherwise act on it
    // before a tileset is loaded.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    view_->viewport()->repaint();

    // When the load fails the window stays open, but the map named on the command line is not
    // opened and autosave does not start.
    const bool loaded = loadTileset(folder);
    panels_->start(loaded);
    if (loaded && !start.map_file.isEmpty())
        files_->open(start.map_file);
    // Until the first press on the map: how to paint.
    if (loaded)
        status_->showHint(how_to_paint_text());
    // Comes after the map is opened, so that the remembered zoom has the last word.
    restoreZoom();
    // What was restored is in place: from now on every change of it is written.
    if (keeper_)
        keeper_->start();
    if (loaded)
        files_->startAutosave();
}

// Loads into a new Tileset and hands it to the document only on success, so the document never
// gets a half-filled one from here. The tile menus are rebuilt after that, once the new tiles are
// in place.
bool MainWindow::loadTileset(const QString& folder) {
    auto tiles = std::make_shared<Tileset>();
    document_->setTilesetFolder(folder);
    view_->clearMessages();
    LoadProgress progress;
    progress.write = [this](const QString& text, int line) { view_->writeMessage(text, line); };
    // Paints at once: the load does not return to the event loop, so an ordinary update() would
    // show nothing until it is over.
    progress.repaint = [this] { view_->viewport()->repaint(); };
    const std::optional<QString> error = Loadgraphics(folder, *tiles, progress);
    view_->viewport()->repaint();
    if (error) {
        dialogs_.error(*error);
        return false;
    }
    document_->setTiles(std::move(tiles));
    // Set only after a successful load. currentSettings() saves this folder, so one that failed to
    // load is not remembered for the next start.
    loaded_tileset_folder_ = folder;
    panels_->buildTileMenus();
    return true;
}

// Caption and status --------------------------------------------------------------------

void MainWindow::updateCaption() {
    const QString& path = document_->filePath();
    const QString caption = path.isEmpty() ? QStringLiteral("QOR")
                                           : QStringLiteral("QOR - ") + QFileInfo(path).fileName();
    // Qt shows the "[*]" placeholder as the platform's modified marker; the saved
    // caption is the plain text.
    if (document_->isModified()) {
        // The title must hold the placeholder before the window is marked as modified, or Qt
        // prints a warning; the other branch therefore goes in the opposite order. A changed
        // board.qor gives "QOR - board.qor[*]".
        setWindowTitle(caption + QStringLiteral("[*]"));
        setWindowModified(true);
    } else {
        setWindowModified(false);
        setWindowTitle(caption);
    }
}

void MainWindow::updateStatus() {
    status_->setMapText(map_status_text(*document_, tools_->toolName()));
    // An empty map has no zoom to report, which is passed on as -1.
    status_->setZoom(document_->map().empty() ? -1 : view_->zoomPercent());
    // The hexside tool names the edge under the pointer instead of the hex.
    const QString tool_text = tools_->pointerText();
    // The tool's own text comes first, then the hex under the pointer; with neither, the field is
    // emptied.
    status_->setHexText(!tool_text.isEmpty() ? tool_text
                        : hover_ ? hex_status_text(document_->map(), document_->tiles(), *hover_)
                                 : QString());
}

// The window stays open when offerSave() returns false, and nothing has been hidden or settled by
// then. offerSave() is not called at all when the file controller is already closing without a
// prompt.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!files_->closingWithoutPrompt() && !files_->offerSave(SaveBefore::Closing)) {
        event->ignore();
        return;
    }
    help_->hideAbout();
    files_->settle();
    event->accept();
}

// The map's look and the export ---------------------------------------------------------

void MainWindow::toggleLook(const char* item, bool MapLook::*option) {
    // One function serves the on-off options through a pointer to member. The look is copied,
    // changed and set as a whole, and the check mark is taken from the new value rather than from
    // the click, so the document decides what is on.
    MapLook look = document_->look();
    look.*option = !(look.*option);
    action(item)->setChecked(look.*option);
    document_->setLook(look);
}

// A cancelled dialog keeps the font, but the look is set again either way.
void MainWindow::chooseMapFont() {
    MapLook look = document_->look();
    if (const std::optional<MapFont> font = dialogs_.chooseFont(look.font))
        look.font = *font;
    document_->setLook(look);
}

void MainWindow::askWaterLevel() {
    // The box starts with the level in use.
    const auto answer = dialogs_.inputText(
        QStringLiteral("Water Level"), QStringLiteral("Enter Desired Water level - 0 is normal."),
        QString::number(document_->look().water_level));
    if (!answer)
        return;
    const int level = parse_leading_int(*answer);
    // Tested before the look is touched: a refused level leaves the old one in use, and the
    // question is not asked again.
    if (const auto message = water_level_error(level)) {
        dialogs_.information(*message);
        return;
    }
    MapLook look = document_->look();
    look.water_level = level;
    document_->setLook(look);
}

void MainWindow::exportMap() {
    // The export shows what the view shows: the grid too when it is on.
    dialogs_.setExportNote(document_->look().hex_grid ? QStringLiteral("with the hex grid")
                                                      : QString());
    // Opens after the note is set. With the grid off the note is empty, so one from an earlier
    // export does not linger.
    const std::optional<QString> path = dialogs_.saveFile(FileKind::Export);
    if (!path)
        return;
    // The view goes to the top-left of the map first.
    view_->scrollTo(QPoint(0, 0));
    ProgressBox progress(this, "ExportProgress", QStringLiteral("Export Map..."),
                         QStringLiteral("Exporting the map..."));
    const std::optional<QString> error = Export_Map(view_->scene(), *path, progress.report());
    // There are three ends: a failure is shown, a cancelled export says nothing although it may
    // carry an error, and a finished one reports its path to the dialogs.
    if (error && !progress.cancelled())
        dialogs_.error(*error);
    else if (!error)
        dialogs_.fileUsed(FileKind::Export, *path);
}

// Menus -------------------------------------------------------------------------------

void MainWindow::createMenu() {
    // Items appear in the order of these calls, so the controllers' calls stand where their items
    // belong.
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const auto on = [this](QAction* item, auto handler) {
        connect(item, &QAction::triggered, this, handler);
    };

    QMenu* file = add_menu(bar, "File1", QStringLiteral("&File"));
    QMenu* new_menu = add_sub_menu(file, "New1", QStringLiteral("&New"));
    on(add_item(new_menu, "A4SizedMap1", QStringLiteral("&A4 Sized Map")),
       [this] { files_->newA4Map(); });
    QAction* standard =
        add_item(new_menu, "VeskStandardMap1", QStringLiteral("&Vesk Standard Map"));
    standard->setShortcut(QKeySequence::New);
    on(standard, [this] { files_->newStandardMap(); });
    on(add_item(new_menu, "CustomSize1", QStringLiteral("&Custom Size...")),
       [this] { files_->newCustomMap(); });
    QAction* open = add_item(file, "Open1", QStringLiteral("&Open..."));
    open->setShortcut(QKeySequence::Open);
    on(open, [this] { files_->openDialog(); });
    files_->createRecentFilesMenu(file);
    QAction* save = add_item(file, "Save1", QStringLiteral("&Save"));
    save->setShortcut(QKeySequence::Save);
    on(save, [this] { files_->save(); });
    QAction* save_as = add_item(file, "SaveAs1", QStringLiteral("Save &As..."));
    save_as->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    on(save_as, [this] { files_->saveAs(); });
    add_separator(file, "N1", false);
    QMenu* print = add_sub_menu(file, "Print1", QStringLiteral("&Print..."));
    print->menuAction()->setEnabled(false);
    add_item(print, "Quick1", QStringLiteral("&Quick"));
    add_item(print, "Safe1", QStringLiteral("&Safe"));
    add_item(print, "SemiQuick1", QStringLiteral("Se&mi-Quick"));
    // Called after the three items are added, as it is given only the menu that holds them.
    printing_->connectMenu(print);
    texts_->addFileItems(file, nullptr);
    add_separator(file, "N4");
    QAction* exit = add_item(file, "Exit1", QStringLiteral("E&xit"));
    exit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    on(exit, [this] { close(); });

    edits_->createEditMenu(bar);

    QMenu* map = add_menu(bar, "Map1", QStringLiteral("&Map"));
    on(add_item(map, "Tileset1", QStringLiteral("&Tileset...")),
       [this] { files_->changeTileset(); });
    QAction* export_item = add_item(map, "Export1", QStringLiteral("&Export..."));
    export_item->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    on(export_item, &MainWindow::exportMap);
    add_separator(map, "N6");
    // Made here to hold its place in the menu; the edit controller receives it further down.
    QAction* resize = add_item(map, "Resize1", QStringLiteral("&Resize..."));
    add_separator(map, "N2");
    // The inner handler captures name and field by value because it outlives this function. The
    // outer lambda may capture by reference, since it is used only while the menu is built.
    const auto option = [&](const char* name, const QString& caption, bool MapLook::*field) {
        QAction* item = add_item(map, name, caption);
        item->setCheckable(true);
        on(item, [this, name, field] { toggleLook(name, field); });
    };
    option("HexNumbering1", QStringLiteral("&Hex Numbering"), &MapLook::hex_numbering);
    on(add_item(map, "Font1", QStringLiteral("&Font...")), &MainWindow::chooseMapFont);
    add_separator(map, "N3");
    option("UnderwaterFeatures1", QStringLiteral("Underwater Feat&ures"),
           &MapLook::underwater_features);
    option("UnderwaterRoads1", QStringLiteral("Underwater R&oads"), &MapLook::underwater_roads);
    on(add_item(map, "WaterLevel1", QStringLiteral("&Water Level...")), &MainWindow::askWaterLevel);
    edits_->addMapItems(map, resize);
    (new HexsideCommands(*document_, dialogs_, status_, this))->addMapItems(map);
    checks_->addMapItems(map);
    add_separator(map, "N8");
    underlay_->addMenu(map);

    createViewMenu(bar);

    help_->createMenu(bar);
}

QMenu* MainWindow::createViewMenu(QMenuBar* bar) {
    QMenu* view = add_menu(bar, "View1", QStringLiteral("&View"));
    QAction* zoom_in = add_item(view, "ZoomIn1", QStringLiteral("Zoom &In"));
    // On many keyboards the plus shares a key with "=", so Ctrl+= zooms in without Shift.
    zoom_in->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+=")), QKeySequence(QStringLiteral("Ctrl++"))});
    connect(zoom_in, &QAction::triggered, view_, &MapView::zoomIn);
    QAction* zoom_out = add_item(view, "ZoomOut1", QStringLiteral("Zoom &Out"));
    zoom_out->setShortcut(QKeySequence(QStringLiteral("Ctrl+-")));
    connect(zoom_out, &QAction::triggered, view_, &MapView::zoomOut);
    QAction* actual = add_item(view, "ActualSize1", QStringLiteral("&Actual Size"));
    actual->setShortcut(QKeySequence(QStringLiteral("Ctrl+0")));
    connect(actual, &QAction::triggered, view_, [this] { view_->setZoom(100); });
    connect(add_item(view, "FitMap1", QStringLiteral("&Fit Map")), &QAction::triggered, view_,
            &MapView::fitMap);
    add_separator(view, "N6");

    // Not made with option() from createMenu(), which adds to the Map menu.
    QAction* grid = add_item(view, "HexGrid1", QStringLiteral("Hex &Grid"));
    grid->setCheckable(true);
    grid->setStatusTip(QStringLiteral("Outline every hex; Map > Export includes the grid too"));
    connect(grid, &QAction::triggered, this,
            [this] { toggleLook("HexGrid1", &MapLook::hex_grid); });
    // The dock supplies this action itself. Its check mark follows the dock even when that is
    // closed by its own button, so no handler is needed here.
    QAction* overview = overview_->toggleViewAction();
    overview->setObjectName(QStringLiteral("Overview1"));
    overview->setText(QStringLiteral("O&verview"));
    view->addAction(overview);
    sight_->addViewItems(view);
    return view;
}

// What the window remembers between runs -------------------------------------------------

QString MainWindow::rememberedTilesetFolder() const {
    if (!settings_)
        return {};
    const QString folder = WindowSettings::read(*settings_).tileset_folder;
    // A folder that has since been moved or deleted counts as none, and startUp() goes on to the
    // default one.
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

void MainWindow::restoreWindowPlace() {
    if (!settings_)
        return;
    const WindowSettings remembered = WindowSettings::read(*settings_);
    // restoreGeometry() returns false for data it cannot use; the window is then sized as on a
    // first start.
    if (!remembered.geometry.isEmpty() && restoreGeometry(remembered.geometry))
        return;
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    // The client area around the map view at the design size: tool panels, tool bar and
    // scroll bars take what the map view does not.
    const QSize around =
        QSize(kDesignClientWidth, kDesignClientHeight) - QSize(kDesignViewWidth, kDesignViewHeight);
    const QSize client = export_size(kStandardColumns, kStandardRows) + around;
    const QRect frame = first_window_frame(client + QSize(0, menuBar()->sizeHint().height()),
                                           screen->availableGeometry());
    resize(frame.size());
    move(frame.topLeft());
}

void MainWindow::restoreViewOptions() {
    if (!settings_)
        return;
    const WindowSettings remembered = WindowSettings::read(*settings_);
    MapLook look = document_->look();
    look.hex_numbering = remembered.hex_numbering;
    if (remembered.map_font)
        look.font = *remembered.map_font;
    look.hex_grid = remembered.hex_grid;
    document_->setLook(look);
    // The items exist since the constructor. setChecked() emits toggled but not triggered, and the
    // handlers hang on triggered, so this does not flip the options back.
    action("HexNumbering1")->setChecked(look.hex_numbering);
    action("HexGrid1")->setChecked(look.hex_grid);
    if (!remembered.docks.isEmpty())
        restoreState(remembered.docks);
    // Follows restoreState(), which may itself show or hide the dock, so that this setting
    // decides.
    overview_->setOpen(remembered.overview);
}

void MainWindow::restoreZoom() {
    if (settings_)
        view_->setZoom(WindowSettings::read(*settings_).zoom_percent);
}

void MainWindow::keepSettings() {
    if (!settings_)
        return;
    // The keeper gets a function, not a copy, so what it writes is read from the window at that
    // moment. It is only connected here; startUp() starts it once the restored values are in
    // place.
    keeper_ = new SettingsKeeper(
        *settings_, [this] { return currentSettings(); }, this);
    keeper_->watch(*this);
    keeper_->watch(*overview_); // moved or resized while floating
    // Holds the pointer by value. The keeper is also the context of the connections below, so Qt
    // drops them when the destructor deletes it.
    const auto changed = [keeper = keeper_] { keeper->changed(); };
    connect(document_, &MapDocument::lookChanged, keeper_, changed);
    connect(view_, &MapView::viewChanged, keeper_, changed);
    connect(overview_, &QDockWidget::visibilityChanged, keeper_, changed);
    connect(overview_, &QDockWidget::dockLocationChanged, keeper_, changed);
    connect(overview_, &QDockWidget::topLevelChanged, keeper_, changed);
}

// Has to match what the restore functions read: a new setting needs a line here and one there, and
// its change signal in keepSettings().
WindowSettings MainWindow::currentSettings() const {
    WindowSettings w;
    w.geometry = saveGeometry();
    const MapLook& look = document_->look();
    w.hex_numbering = look.hex_numbering;
    // The default font is not stored. map_font then stays empty, and restoreViewOptions() leaves
    // the font as it is.
    if (look.font != MapFont())
        w.map_font = look.font;
    w.tileset_folder = loaded_tileset_folder_;
    w.hex_grid = look.hex_grid;
    w.overview = overview_->isOpen();
    w.docks = saveState();
    w.zoom_percent = view_->zoomPercent();
    return w;
}

} // namespace qor
