// SPDX-License-Identifier: MIT
#pragma once

#include "app/applicationhooks.h"
#include "app/dialogprovider.h"
#include "edit/hexcommand.h"
#include "edit/tools.h"
#include "model/qorvars.h"

#include <QMainWindow>

#include <array>
#include <vector>

class QAction;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QScrollBar;
class QToolBar;
class QToolButton;

namespace qor {

class HelpWindow;
class MapImage;
class TForm2;

/// The editor's main window. It owns the editor state and every control; the map, the
/// tileset, drawing and editing are core code that it calls with that state. Every
/// question to the user goes through the DialogProvider given at construction.
///
/// The methods are split by concern: construction and layout (qor1.cpp), the menu
/// (qor1_menu.cpp), start-up (qor1_startup.cpp), files and new maps (qor1_files.cpp),
/// the view, options and export (qor1_view.cpp), the tools (qor1_tools.cpp), recent
/// files (qor1_recent.cpp) and the help windows (qor1_help.cpp).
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
    void Map_ImageMouseDown(Qt::MouseButton button, QPoint position);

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

    // Start-up (qor1_startup.cpp).
    bool Loadgraphics(const QString& folder);
    void writeProgress(const QString& text, int line);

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
    QMenu* RecentFiles1 = nullptr;
    HelpWindow* guide_window_ = nullptr;
    HelpWindow* shortcuts_window_ = nullptr;

    std::array<QMenu*, 4> tile_menus_{};
    std::array<std::vector<QAction*>, 4> tile_menu_items_{};

    bool closing_without_prompt_ = false;
    int full_redraws_ = 0;
    std::vector<HexCoord> last_hex_redraw_;
};

} // namespace qor
