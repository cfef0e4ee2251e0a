// SPDX-License-Identifier: MIT
#include "app/textcommands.h"

#include "app/dialogprovider.h"
#include "app/mapview.h"
#include "app/menuitems.h"
#include "app/texteditor.h"
#include "app/textstylepanel.h"
#include "edit/mapdocument.h"
#include "edit/toolmanager.h"
#include "model/atomicfile.h"
#include "model/textlist.h"

#include <QAction>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace qor {

namespace {

/// The tool bar picture of the Text tool: a serif "T", 16 by 16.
QPixmap text_glyph() {
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    // Without a pen each rectangle fills exactly the width and height given; an outline would add
    // a pixel to both.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(2, 2, 12, 2); // the bar
    painter.drawRect(2, 2, 1, 4);  // its serifs
    painter.drawRect(13, 2, 1, 4);
    painter.drawRect(7, 4, 2, 10); // the stem
    painter.drawRect(5, 13, 6, 1); // its foot
    return glyph;
}

/// At most this many characters of a text's first line name it in the status bar.
constexpr int kNamedCharacters = 40;

} // namespace

TextCommands::TextCommands(MapDocument& document, ToolManager& tools, MapView& view,
                           QToolBar& tool_bar, QStatusBar& status, DialogProvider& dialogs,
                           QMainWindow& window)
    : QObject(&window), document_(document), tools_(tools), view_(view), dialogs_(dialogs) {
    button_ = new QToolButton(&tool_bar);
    button_->setObjectName(QStringLiteral("Text_Button"));
    button_->setToolTip(QStringLiteral("Text (T): place, select, move and turn words on the map"));
    button_->setIcon(text_glyph());
    button_->setFixedSize(24, 23);
    button_->setAutoRaise(true);
    button_->setCheckable(true);
    tool_bar.addSeparator();
    tool_bar.addWidget(button_);
    connect(button_, &QToolButton::clicked, this, &TextCommands::chooseTextTool);
    auto* key = new QShortcut(QKeySequence(Qt::Key_T), &window);
    key->setObjectName(QStringLiteral("TextTool"));
    // keyboard_shortcuts uses this text as the name of the key in the list of shortcuts.
    key->setWhatsThis(QStringLiteral("Text tool"));
    connect(key, &QShortcut::activated, this, &TextCommands::chooseTextTool);

    // The editor is a child of the viewport, so placeEditor can set its geometry in the view's own
    // coordinates.
    editor_ = new TextEditor(view.viewport());
    connect(editor_, &TextEditor::committed, this,
            [this](const QString& words) { editorDone(true, words); });
    connect(editor_, &TextEditor::cancelled, this, [this] { editorDone(false, {}); });
    // The box is measured again after each change of the words, so it grows and shrinks while the
    // user types.
    connect(editor_, &QPlainTextEdit::textChanged, this, &TextCommands::placeEditor);
    connect(&tool(), &TextTool::editRequested, this, &TextCommands::openEditor);
    // The tool announces the end of an edit, and the editor is closed and the drawn text shown
    // again in answer, so this also covers edits that did not end through editorDone.
    connect(&tool(), &TextTool::editEnded, this, [this] {
        editor_->dismiss();
        view_.textOverlay().setHidden(std::nullopt);
        view_.viewport()->update();
    });
    connect(&view, &MapView::viewChanged, this, &TextCommands::placeEditor);

    panel_ =
        new TextStylePanel([this](const QString& title,
                                  QRgb current) { return dialogs_.chooseColour(title, current); },
                           &window);
    panel_->setAllowedAreas(Qt::AllDockWidgetAreas);
    window.addDockWidget(Qt::RightDockWidgetArea, panel_);
    panel_->hide();
    connect(panel_, &TextStylePanel::edited, this, &TextCommands::styleEdited);
    connect(&tool(), &TextTool::selectionChanged, this, &TextCommands::showStyle);

    hover_label_ = new QLabel(&status);
    hover_label_->setObjectName(QStringLiteral("TextUnderPointer"));
    status.addWidget(hover_label_);
    // The filter feeds the label with pointer moves and holds back the press that ends an edit;
    // see eventFilter.
    view.viewport()->installEventFilter(this);
    // A text may appear, move or vanish under a pointer that stands still, and no mouse event
    // would tell, so the position is asked for afresh.
    connect(&document, &MapDocument::textsChanged, this,
            [this] { hover(view_.viewport()->mapFromGlobal(QCursor::pos())); });

    // The Current Tool preview shows the tool's picture (the tool panels, which show it
    // first, have none for it).
    auto* preview = window.findChild<QLabel*>(QStringLiteral("Preview_Image"));
    // The preview label is looked up once, so it must exist before this object is made; without it
    // only the picture is left out. Comparing with was_current_ limits the panel to entering and
    // leaving the tool: a repeated signal does not reopen a panel the user has closed.
    connect(&tools, &ToolManager::toolChanged, this, [this, preview] {
        const bool current = tools_.current() == &tool();
        button_->setChecked(current);
        if (current && preview)
            preview->setPixmap(text_glyph().scaled(48, 48));
        if (current && !was_current_) {
            // The panel is filled before it is shown, so it does not appear with outdated values.
            showStyle();
            showPanel();
        } else if (!current && was_current_) {
            panel_->hide();
        }
        was_current_ = current;
    });
}

TextTool& TextCommands::tool() {
    return tools_.textTool();
}

void TextCommands::chooseTextTool() {
    if (document_.hasTiles())
        tools_.choose({PlaceText, 0});
    // A click has already toggled the checkable button by itself. Setting it from the current tool
    // undoes that when the tool was not chosen for want of tiles, or when it was current before
    // and the click unchecked the button.
    button_->setChecked(tools_.current() == &tool());
}

void TextCommands::addFileItems(QMenu* file, QAction* before) {
    QAction* item = add_item(file, "ExportTexts1", QStringLiteral("Export &Texts..."));
    item->setStatusTip(QStringLiteral("Write the map's texts to a plain list: hex, x, y, words"));
    // add_item has put the item into the menu already, so it is taken out and inserted again at
    // its place.
    if (before) {
        file->removeAction(item);
        file->insertAction(before, item);
    }
    connect(item, &QAction::triggered, this, &TextCommands::exportTexts);
    const auto enable = [this, item] { item->setEnabled(document_.hasMap()); };
    connect(&document_, &MapDocument::mapReplaced, item, enable);
    // The signal covers later maps; this call sets the state for the document as it is now. The
    // item is the connection's context, so the connection ends with it.
    enable();
}

void TextCommands::exportTexts() {
    if (!document_.hasMap())
        return;
    const std::optional<QString> path = dialogs_.saveFile(FileKind::Texts);
    if (!path)
        return;
    AtomicFile file(*path);
    const QByteArray list = text_list(document_.map()).toUtf8();
    // The chain stops at the first step that fails, so commit runs only after the whole list was
    // written, and the message below reports the error of that step.
    if (!file.open() || !file.write(list) || !file.commit()) {
        dialogs_.error(QStringLiteral("Cannot write %1: %2").arg(*path, file.errorString()));
        return;
    }
    dialogs_.fileUsed(FileKind::Texts, *path);
}

// Editing in place ---------------------------------------------------------------------

void TextCommands::openEditor() {
    const std::optional<TextTool::Edit>& edit = tool().editing();
    if (!edit)
        return;
    // The text being edited is not drawn while the editor stands in its place; otherwise its old
    // words would show beside or under the new ones.
    view_.textOverlay().setHidden(edit->index);
    view_.viewport()->update();
    QFont font = text_font(edit->text.style);
    font.setHintingPreference(QFont::PreferDefaultHinting);
    // The letters follow the zoom but stay at least 8 pixels high to be readable: size 20 at a
    // scale of 0.25 would be 5 and becomes 8.
    font.setPixelSize(std::max(8, int(std::lround(edit->text.style.size * view_.viewScale()))));
    editor_->setFont(font);
    QPalette palette = editor_->palette();
    const QColor ink = QColor::fromRgb(edit->text.style.colour);
    // The halo colour serves as paper where there is one. Otherwise the paper contrasts with the
    // ink: black ink (lightness 0) gets white, white ink (255) gets black.
    const QColor paper = edit->text.style.halo ? QColor::fromRgb(edit->text.style.halo_colour)
                                               : (ink.lightness() > 128 ? Qt::black : Qt::white);
    palette.setColor(QPalette::Text, ink);
    palette.setColor(QPalette::Base, paper);
    editor_->setPalette(palette);
    editor_->open(edit->text.words);
    // This comes last because placeEditor measures with the editor's font and returns at once
    // while the editor is closed.
    placeEditor();
}

void TextCommands::placeEditor() {
    const std::optional<TextTool::Edit>& edit = tool().editing();
    if (!edit || !editor_->isOpen())
        return;
    const QFontMetricsF metrics(editor_->font());
    // Splitting empty words still gives one empty line, so the box is at least one line high.
    const QStringList lines = editor_->toPlainText().split(u'\n');
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // The border and margin of both sides together: a frame of 1 and a document margin of 4 make
    // 10. Half of it is the inset on one side, which the alignment below relies on.
    const int frame = 2 * editor_->frameWidth() + 2 * int(editor_->document()->documentMargin());
    // Two average characters are left spare beside the widest line. A line of 100.3 pixels with a
    // frame of 10 and an average character of 7.6 gives 101 + 10 + 14 = 125; short words get at
    // least 80.
    const int w = std::max(80, int(std::ceil(width)) + frame + int(metrics.averageCharWidth()) * 2);
    const int h = int(std::ceil(double(lines.size()) * metrics.lineSpacing())) + frame + 2;
    const QPointF anchor = view_.mapToView(edit->text.position);
    // The box is centred on the anchor by default. For the other alignments the edge of the words,
    // not of the box, meets the anchor: with the anchor at 200, w 125 and frame 10, Left puts the
    // box at 195 and Right at 80, whose inner right edge is 80 + 125 - 5 = 200.
    double x = anchor.x() - w / 2.0;
    if (edit->text.style.align == TextAlign::Left)
        x = anchor.x() - frame / 2.0;
    else if (edit->text.style.align == TextAlign::Right)
        x = anchor.x() - w + frame / 2.0;
    editor_->setGeometry(int(std::lround(x)), int(std::lround(anchor.y() - h / 2.0)), w, h);
}

void TextCommands::editorDone(bool keep, const QString& words) {
    view_.textOverlay().setHidden(std::nullopt);
    // The editor may have lost the focus to a press on the map: that press only ends the
    // edit.
    if (keep && view_.viewport()->underMouse() && QGuiApplication::mouseButtons() != Qt::NoButton) {
        swallow_press_ = true;
        // The press normally arrives right after the loss of focus and is dropped by eventFilter.
        // If it never reaches the viewport, the timer clears the flag on the next turn of the
        // event loop, so a later click is not lost.
        QTimer::singleShot(0, this, [this] { swallow_press_ = false; });
    }
    if (keep)
        tool().finishEdit(words);
    else
        tool().cancelEdit();
    // The keyboard goes back to the map, whose keys work only while it has the focus.
    view_.setFocus();
    view_.viewport()->update();
}

// The style panel ------------------------------------------------------------------------

void TextCommands::showPanel() {
    // The place is worked out only the first time; later calls show the panel where the user left
    // it, docked or floating.
    if (!panel_placed_) {
        // The window is laid out for the map: the panel floats beside it (inside its
        // right edge where the screen has no room), until it is docked or moved.
        panel_placed_ = true;
        panel_->setFloating(true);
        // The size must be settled before the panel's width is used to find room for it.
        panel_->adjustSize();
        const QWidget* window = panel_->parentWidget();
        const QRect frame = window->frameGeometry();
        QPoint at(frame.right() + 1, frame.top());
        if (const QScreen* screen = window->screen()) {
            const QRect room = screen->availableGeometry();
            // With a screen ending at 1919, a window whose right edge is at 1800 and a panel 250
            // wide, 1801 + 250 is too far, so the panel goes to 1800 - 250 = 1550, but never left
            // of the screen's edge.
            if (at.x() + panel_->width() > room.right())
                at.setX(std::max(room.left(), frame.right() - panel_->width()));
        }
        panel_->move(at);
    }
    panel_->show();
}

void TextCommands::showStyle() {
    const std::vector<int>& selected = tool().selected();
    const std::vector<MapText>& texts = document_.map().texts();
    // The text selected last stands for the whole selection. Its index is checked against the
    // document's list before use; with no usable selection the panel shows the tool's style for
    // the next text, without an angle.
    if (!selected.empty() && std::size_t(selected.back()) < texts.size()) {
        const MapText& last = texts[std::size_t(selected.back())];
        panel_->showStyle(last.style, last.angle, int(selected.size()));
    } else {
        panel_->showStyle(tool().style(), std::nullopt, 0);
    }
}

void TextCommands::styleEdited(const QString& step, const std::function<void(MapText&)>& change) {
    if (!tool().selected().empty()) {
        tool().changeSelected(step, change);
    } else {
        // With nothing selected the change runs on a throwaway text and only its style is kept for
        // the next one; what it does to the angle or the words has no effect.
        MapText next;
        next.style = tool().style();
        change(next);
        tool().setStyle(next.style);
    }
    // The panel is filled again from the text or tool, so it shows the values that were really
    // taken.
    showStyle();
}

// The text under the pointer --------------------------------------------------------------

QString TextCommands::hoverText() const {
    return hover_label_->text();
}

void TextCommands::hover(QPoint view_point) {
    QString name;
    if (view_.viewport()->rect().contains(view_point) && document_.hasMap()) {
        if (const std::optional<int> i = tool().textAt(view_.viewToMap(view_point))) {
            QString first = document_.map().texts()[std::size_t(*i)].words.section(u'\n', 0, 0);
            // Only the first line names the text, and a line of 50 characters is cut to 40 and
            // three dots.
            if (first.size() > kNamedCharacters)
                first = first.left(kNamedCharacters) + QStringLiteral("...");
            name = QStringLiteral("Text \u201c%1\u201d").arg(first);
        }
    }
    if (hover_label_->text() != name)
        hover_label_->setText(name);
}

bool TextCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_.viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove:
            hover(static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        case QEvent::Leave:
            // A point outside the viewport empties the label, since no move event follows once the
            // pointer has left.
            hover(QPoint(-1, -1));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The flag holds for one press only. A second press in quick succession arrives as a
            // double click, so that event is tested as well.
            if (swallow_press_) {
                swallow_press_ = false;
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qor
