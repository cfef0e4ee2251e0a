// SPDX-License-Identifier: MIT
#pragma once

#include "app/applicationhooks.h"
#include "app/dialogprovider.h"
#include "app/windowsettings.h"
#include "model/hexsides.h"
#include "model/maplook.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QSettings;

namespace qor {

class EditController;
class FileController;
class HelpCommands;
class MapCheckController;
class MapDocument;
class MapStatusBar;
class MapView;
class OverviewDock;
class PrintCommands;
class SettingsKeeper;
class SightCommands;
class TextCommands;
class ToolManager;
class ToolPanels;
class UnderlayController;

/// The editor's main window: the menus, the tool panels, the map view, the overview
/// panel and the status bar, and the wiring between them and the document. The work is
/// done by the objects it holds: the document (the map and everything that belongs to
/// it), the map view, the tool manager, the file commands, the edit commands and the
/// print commands. Every question to the user goes through the DialogProvider given at
/// construction.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(DialogProvider& dialogs,
                        ApplicationHooks hooks = ApplicationHooks::system(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    /// Start-up: the command line (`args` without the program name), the tileset folder,
    /// the window shown, the tileset loaded with its progress on the map view, the first
    /// tool, then the map named on the command line and the recovery of unsaved maps. A
    /// failing step shows its error and skips the steps after it.
    void startUp(const QStringList& args);

    MapDocument& document() { return *document_; }
    MapView& mapView() { return *view_; }
    ToolManager& tools() { return *tools_; }
    ToolPanels& toolPanels() { return *panels_; }
    FileController& files() { return *files_; }
    EditController& edits() { return *edits_; }
    PrintCommands& printing() { return *printing_; }
    UnderlayController& underlay() { return *underlay_; }
    TextCommands& texts() { return *texts_; }
    OverviewDock* overviewDock() const { return overview_; }
    SightCommands& sight() { return *sight_; }
    MapCheckController& checks() { return *checks_; }

    // The Map menu's options of the look, and the export.
    /// Switches one of the look's options (hex numbering, underwater features or roads,
    /// the hex grid), its menu item `item` following.
    void toggleLook(const char* item, bool MapLook::*option);
    /// Map > Font...: the map font dialog (a cancelled dialog redraws too).
    void chooseMapFont();
    /// Map > Water Level...: asks for the level; Cancel changes nothing.
    void askWaterLevel();
    /// Map > Export...: the whole map as a picture, as the view shows it.
    void exportMap();

    /// The Help menu's windows.
    HelpCommands& help() { return *help_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenu();
    QMenu* createViewMenu(QMenuBar* bar);
    void layOut();
    bool loadTileset(const QString& folder);
    void updateCaption();
    void updateStatus();
    QAction* action(const char* name) const;

    // What the window remembers between runs.
    QString rememberedTilesetFolder() const;
    void restoreWindowPlace();
    void restoreViewOptions();
    void restoreZoom();
    /// The settings as the window stands now.
    WindowSettings currentSettings() const;
    /// Writes the settings whenever they change (not only when the window ends).
    void keepSettings();

    DialogProvider& dialogs_;
    ApplicationHooks hooks_;
    std::unique_ptr<QSettings> settings_; ///< null: nothing is remembered
    SettingsKeeper* keeper_ = nullptr;    ///< null when nothing is remembered
    MapDocument* document_ = nullptr;
    QWidget* client_ = nullptr;
    MapView* view_ = nullptr;
    std::unique_ptr<ToolManager> tools_;
    ToolPanels* panels_ = nullptr;
    FileController* files_ = nullptr;
    EditController* edits_ = nullptr;
    PrintCommands* printing_ = nullptr;
    UnderlayController* underlay_ = nullptr;
    TextCommands* texts_ = nullptr;
    MapStatusBar* status_ = nullptr;
    OverviewDock* overview_ = nullptr;
    MapCheckController* checks_ = nullptr;
    HelpCommands* help_ = nullptr;
    SightCommands* sight_ = nullptr;
    std::optional<HexCoord> hover_;
    QString loaded_tileset_folder_; ///< the last folder whose tileset loaded
};

} // namespace qor
