// SPDX-License-Identifier: MIT
#include "app/qor1.h"

#include "app/autosave.h"
#include "app/mapimage.h"
#include "app/qorabout.h"
#include "app/statusbar.h"
#include "app/toolglyphs.h"
#include "edit/hexstroke.h"
#include "view/mapoverview.h"
#include "view/reducedtiles.h"
#include "view/viewbuffer.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

namespace qor {

namespace {

// The client area at the design size: the map picture is then 353 by 353.
constexpr int kDesignClientWidth = 458;
// The height works like the width: 402 less 33 above the map and the 16-pixel band below leaves
// 353.
constexpr int kDesignClientHeight = 402;
// At a width of 128 the map picture still gets 128 - 89 - 16 = 23 pixels.
constexpr int kMinimumWindowSize = 128;

// Fixed places of the map picture, its frame and the scroll bars in the client area;
// each grows towards the right and bottom edges, keeping a 16-pixel band there.
constexpr int kMapLeft = 89;
constexpr int kMapTop = 33;
constexpr int kBarBand = 16;

QToolButton* tool_bar_button(QWidget* parent, const char* name, const char* hint, int picture) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    button->setIcon(tool_bar_glyph(picture));
    button->setFixedSize(24, 23);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// settings_ is made from the member hooks_, because the parameter has been moved from by then;
// this relies on hooks_ being declared before settings_ in the class. Without a settings hook the
// pointer stays null and nothing is remembered.
TForm1::TForm1(DialogProvider& dialogs, ApplicationHooks hooks, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), hooks_(std::move(hooks)),
      settings_(hooks_.settings ? hooks_.settings() : nullptr) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("QOR"));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    createToolBar();
    createToolPanels();
    createMapView();
    createEditing();
    createMenu();
    connectMenu();
    Form2 = new TForm2(this);
    Form2->hide();

    setMinimumSize(kMinimumWindowSize, kMinimumWindowSize);
    // The design size is that of the client area, so the menu bar and the status bar are added on
    // top of it.
    resize(kDesignClientWidth,
           kDesignClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    if (const QScreen* screen = this->screen()) {
        // The rectangle has the window's size and is centred in the part of the screen that task
        // bars and docks leave free. Its corner then becomes the window's position.
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // The filter goes on after the first resize, so the first layout is the explicit call below.
    // That call needs the tool bar, map picture, frame and scroll bars to exist already.
    client_->installEventFilter(this);
    Resize_window();
}

TForm1::~TForm1() {
    // Runs first, while the controls and the editor state still exist to be read.
    rememberSettings();
    // The history is a child and goes with the widgets after this destructor: its last
    // signals must not reach a window that is half gone.
    if (undo_stack_)
        undo_stack_->disconnect(this);
}

void TForm1::createToolBar() {
    ToolBar1 = new QToolBar(client_);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setMovable(false);
    Level_Button = tool_bar_button(ToolBar1, "Level_Button", "Raise/Lower Ground", 0);
    Tag_Button = tool_bar_button(ToolBar1, "Tag_Button", "Toggle Level Tags", 1);
    clear_Button = tool_bar_button(ToolBar1, "clear_Button", "Clear Hex", 2);
    for (QToolButton* b : {Level_Button, Tag_Button, clear_Button}) {
        b->setCheckable(true);
        ToolBar1->addWidget(b);
        ToolBar1->addSeparator();
    }
    // setChecked() doesn't emit clicked(), so this marks the button without running its handler.
    Level_Button->setChecked(true);
    connect(Level_Button, &QToolButton::clicked, this, &TForm1::Level_ButtonClick);
    connect(Tag_Button, &QToolButton::clicked, this, &TForm1::Tag_ButtonClick);
    connect(clear_Button, &QToolButton::clicked, this, &TForm1::clear_ButtonClick);

    ToolBar1->addSeparator();
    const char* names[] = {"Grounds_Button", "Features_Button", "Roads_Button", "Zones_Button"};
    const char* hints[] = {"Ground", "Feature", "Road", "Zone"};
    // Pictures 3 to 6 follow the 0 to 2 of the buttons above. The index i is also the button's
    // place in tile_buttons_, whose order is Grounds, Features, Roads, Zones.
    for (int i = 0; i < 4; ++i) {
        QToolButton* b = tool_bar_button(ToolBar1, names[i], hints[i], 3 + i);
        b->setPopupMode(QToolButton::InstantPopup);
        b->setFixedSize(32, 23);
        tile_buttons_[i] = b;
        ToolBar1->addWidget(b);
        if (i < 3)
            ToolBar1->addSeparator();
    }
}

void TForm1::createToolPanels() {
    GroupBox1 = new QGroupBox(QStringLiteral("Current Tool"), client_);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(4, 32, 81, 81);
    Preview_Image = new QLabel(GroupBox1);
    Preview_Image->setObjectName(QStringLiteral("Preview_Image"));
    Preview_Image->setToolTip(QStringLiteral("Terrain Preview"));
    Preview_Image->setGeometry(8, 18, 65, 57);

    Toolbox = new QGroupBox(QStringLiteral("Tools"), client_);
    Toolbox->setObjectName(QStringLiteral("Toolbox"));
    Toolbox->setGeometry(4, 112, 81, 249);
    toolbox_group_ = new QButtonGroup(this);
    toolbox_group_->setExclusive(true);
    const char* hints[] = {
        "Raise Ground",    "Lower Ground",     "Light Woods",     "Heavy Woods",
        "Rubble",          "Concrete",         "Roads",           "Rivers",
        "Light Buildings", "Medium Buildings", "Heavy Buildings", "Reinforced Buildings",
        "Clear Terrain",   "Toggle Level Tags"};
    // Tools count from 1, while hints and tb_ count from 0. Tool 4, for example, falls in column 1
    // and row 1, at x = 6 + 36 = 42 and y = 16 + 33 = 49.
    for (int n = 1; n <= 14; ++n) {
        auto* b = new QToolButton(Toolbox);
        b->setObjectName(QStringLiteral("TB_%1").arg(n));
        b->setToolTip(QString::fromLatin1(hints[n - 1]));
        b->setIcon(tool_box_glyph(n));
        b->setIconSize(QSize(24, 24));
        b->setCheckable(true);
        // Two columns of seven: odd numbers left, even numbers right.
        b->setGeometry(6 + ((n - 1) % 2) * 36, 16 + ((n - 1) / 2) * 33, 33, 33);
        // The group id is the tool number itself, the same n that the click passes to TB_Click().
        toolbox_group_->addButton(b, n);
        tb_[n - 1] = b;
        connect(b, &QToolButton::clicked, this, [this, n] { TB_Click(n); });
    }
    Toolbox->hide();
}

void TForm1::createMapView() {
    Bevel2 = new QFrame(client_);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Map_Image = new MapImage(s_.map_image, client_);
    Map_Image->setObjectName(QStringLiteral("Map_Image"));
    connect(Map_Image, &MapImage::wheeled, this, &TForm1::scrollBy);

    HScroll = new QScrollBar(Qt::Horizontal, client_);
    HScroll->setObjectName(QStringLiteral("HScroll"));
    VScroll = new QScrollBar(Qt::Vertical, client_);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    HScroll->setSingleStep(51);
    VScroll->setSingleStep(1);
    for (QScrollBar* bar : {HScroll, VScroll}) {
        // A range of 0 to 0 keeps both bars still until syncScrollBars() runs at the end of the
        // first layout.
        bar->setRange(0, 0);
        bar->setPageStep(255);
    }
    connect(HScroll, &QScrollBar::valueChanged, this, &TForm1::HScrollChange);
    connect(VScroll, &QScrollBar::valueChanged, this, &TForm1::VScrollChange);

    // This label shows nothing: it is hidden, one pixel in size, and serves to hold a font. The
    // style hint asks for another sans serif face where Arial is not installed.
    Load_font = new QLabel(client_);
    Load_font->setObjectName(QStringLiteral("Load_font"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(9);
    font.setStyleHint(QFont::SansSerif);
    Load_font->setFont(font);
    Load_font->setGeometry(448, 392, 1, 1);
    Load_font->hide();
}

// Lays the window out again when the client area's size differs from the one last laid out, so a
// resize event for a size already handled costs no full redraw. The event is passed on to the base
// class in either case.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize &&
        (client_->width() != s_.last_client_width || client_->height() != s_.last_client_height))
        Resize_window();
    return QMainWindow::eventFilter(watched, event);
}

// Places the controls by hand from the client area's size, as no Qt layout manages them. It moves
// children and never resizes client_ itself, so it doesn't set off the event filter again.
void TForm1::Resize_window() {
    const int w = client_->width();
    const int h = client_->height();
    // Recorded before the work starts, for eventFilter() to compare with.
    s_.last_client_width = w;
    s_.last_client_height = h;
    // The picture never gets narrower than one pixel: a client width of 100 would give 100 - 89 -
    // 16 = -5, which becomes 1. The height is held the same way.
    const int map_w = std::max(1, w - kMapLeft - kBarBand);
    const int map_h = std::max(1, h - kMapTop - kBarBand);
    ToolBar1->setGeometry(0, 0, w, 29);
    Map_Image->setGeometry(kMapLeft, kMapTop, map_w, map_h);
    // One pixel larger on each side than the picture, so the sunken edge shows around it.
    Bevel2->setGeometry(kMapLeft - 1, kMapTop - 1, map_w + 2, map_h + 2);
    HScroll->setGeometry(kMapLeft, h - kBarBand, map_w, kBarBand);
    VScroll->setGeometry(w - kBarBand, kMapTop - 1, kBarBand, std::max(1, h - 32 - kBarBand));
    // The picture, the composed area and the scroll ranges follow the window.
    applyViewSize();
    syncScrollBars();
    // The picture is redrawn before viewChanged() goes out, so listeners find the new view already
    // in place.
    Refresh_map();
    emit viewChanged();
}

// The save prompt comes up just for a map with unsaved changes, and not when
// closing_without_prompt_ is set. If last_chance_save() returns false the window stays open, and
// returning early leaves the recovery copy alone.
void TForm1::closeEvent(QCloseEvent* event) {
    if (!closing_without_prompt_ && !s_.map_saved && !last_chance_save()) {
        event->ignore();
        return;
    }
    Form2->hide();
    // Reached once the close is certain; before that, the unsaved map may still need its recovery
    // copy.
    mapSettled();
    event->accept();
}

// An empty name, as for a new map, gives plain "QOR"; "a.map" gives "QOR - a.map". caption_ is
// kept without the modified marker, so updateCaption() can build the title from it again whenever
// the saved state changes.
void TForm1::setCaption(const QString& file_name) {
    caption_ = file_name.isEmpty() ? QStringLiteral("QOR") : QStringLiteral("QOR - ") + file_name;
    updateCaption();
}

} // namespace qor
