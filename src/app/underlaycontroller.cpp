// SPDX-License-Identifier: MIT
#include "app/underlaycontroller.h"

#include "app/dialogprovider.h"
#include "app/mapview.h"
#include "app/menuitems.h"
#include "app/underlayaligndialog.h"
#include "app/underlayfilldialog.h"
#include "edit/groundfill.h"
#include "edit/mapdocument.h"
#include "edit/pointpicktool.h"
#include "edit/toolmanager.h"
#include "model/hexgeometry.h"
#include "model/underlayfile.h"
#include "model/underlayimage.h"
#include "tileset/quotedname.h"
#include "view/underlayalign.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <limits>

namespace qor {

// Keeps an image under the map in three places that must agree: the underlay_ record, picture_
// which the view draws, and the file beside the map. Commands change the record, bring the picture
// in line through showUnderlay() and then write the file with store(). Aligning only previews:
// alignmentChanged() moves the picture and the marks, and alignFinished() either copies the result
// into the record or puts the picture back. A replaced map clears everything in mapReplaced(), and
// the path change that follows loads the new map's underlay.
UnderlayController::UnderlayController(MapDocument& document, MapView& view, ToolManager& tools,
                                       DialogProvider& dialogs, QWidget* window)
    : QObject(window), document_(document), view_(&view), tools_(tools), dialogs_(dialogs),
      window_(window) {
    // The view keeps a bare pointer to this member, which the destructor takes back.
    view.setUnderlay(&picture_);
    // The tool manager owns the tool and pick_ only points to it. The cast holds because the tool
    // added is the one made here.
    pick_ =
        static_cast<PointPickTool*>(&tools.add(std::make_unique<PointPickTool>(document, view)));
    connect(pick_, &PointPickTool::picked, this,
            [this](QPointF map_point, std::optional<HexCoord> hex) {
                if (align_dialog_)
                    align_dialog_->addPick(map_point, hex);
            });
    // Choosing another tool only stops the picking. The dialog stays open, and align() starts
    // picking again.
    connect(pick_, &PointPickTool::left, this, [this] {
        if (align_dialog_)
            align_dialog_->setPicking(false);
    });
    connect(&document, &MapDocument::mapReplaced, this, &UnderlayController::mapReplaced);
    connect(&document, &MapDocument::filePathChanged, this, &UnderlayController::filePathChanged);
    // The two numbers are the shift of the old hexes, not the new size: with columns 2 and rows 0,
    // hex (3, 4) becomes (5, 4) and the image moves by two column pitches.
    connect(&document, &MapDocument::mapResized, this, [this](int columns, int rows) {
        // The image stays under the hexes it lay under.
        if (fill_dialog_)
            fill_dialog_->reject();
        // Rejected before the record moves, because the dialog still works with the old map size
        // and points, and accepting it later would write them back.
        if (align_dialog_)
            align_dialog_->reject();
        if (underlay_.empty())
            return;
        // Multiplying on the right applies the shift after the image's own scaling, so it counts
        // in map units. At scale 0.5 and a shift of 40, image x 100 goes to 100 * 0.5 + 40 = 90;
        // the other order would give 70.
        underlay_.transform *= QTransform::fromTranslate(columns * kColumnPitch, rows * kRowPitch);
        for (UnderlayPoint& p : underlay_.points)
            p.hex = {p.hex.col + columns, p.hex.row + rows};
        // Runs after the shift, since contains() has to be asked about the new coordinates. Points
        // that fell off the map go, while the transform they led to stays.
        std::erase_if(underlay_.points,
                      [this](const UnderlayPoint& p) { return !document_.map().contains(p.hex); });
        picture_.setTransform(underlay_.transform);
        store();
    });
}

// The view may be destroyed before this object, and view_ is then null.
UnderlayController::~UnderlayController() {
    if (view_)
        view_->setUnderlay(nullptr);
}

UnderlayAlignDialog* UnderlayController::alignDialog() const {
    return align_dialog_;
}

UnderlayFillDialog* UnderlayController::fillDialog() const {
    return fill_dialog_;
}

// Finds an item by its object name, so the names used in updateActions() must match those given in
// addMenu(). Null until the menu is built.
QAction* UnderlayController::action(const char* name) const {
    return menu_ ? menu_->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
}

void UnderlayController::addMenu(QMenu* map) {
    menu_ = add_sub_menu(map, "Underlay1", QStringLiteral("U&nderlay"));
    connect(add_item(menu_, "OpenUnderlay1", QStringLiteral("&Open Image...")), &QAction::triggered,
            this, &UnderlayController::openImageDialog);
    QAction* show = add_item(menu_, "ShowUnderlay1", QStringLiteral("&Show Underlay"));
    show->setCheckable(true);
    // Connected to triggered, which setChecked() does not emit, so updateActions() can set the
    // check mark without calling setShown() and writing the file again.
    connect(show, &QAction::triggered, this, &UnderlayController::setShown);
    QMenu* opacity = add_sub_menu(menu_, "UnderlayOpacity1", QStringLiteral("O&pacity"));
    auto* group = new QActionGroup(opacity);
    for (int percent : kUnderlayOpacities) {
        const QByteArray name = "Opacity" + QByteArray::number(percent);
        QAction* item =
            add_item(opacity, name.constData(), QStringLiteral("Map at &%1 %").arg(percent));
        item->setCheckable(true);
        item->setStatusTip(QStringLiteral("Draw the map at %1 % over the image").arg(percent));
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, percent] { setMapOpacity(percent); });
    }
    add_separator(menu_, "NU1");
    connect(add_item(menu_, "AlignUnderlay1", QStringLiteral("&Align Underlay...")),
            &QAction::triggered, this, &UnderlayController::align);
    connect(add_item(menu_, "FillFromUnderlay1", QStringLiteral("&Fill Ground from Underlay...")),
            &QAction::triggered, this, &UnderlayController::fill);
    add_separator(menu_, "NU2");
    connect(add_item(menu_, "RemoveUnderlay1", QStringLiteral("&Remove Underlay")),
            &QAction::triggered, this, &UnderlayController::remove);
    updateActions();
}

// Brings the menu in line with the record and the document. It may run before addMenu(), as
// showUnderlay() calls it at each change, and then does nothing.
void UnderlayController::updateActions() {
    if (!menu_)
        return;
    const bool has = !underlay_.empty();
    action("OpenUnderlay1")->setEnabled(document_.hasMap());
    for (const char* name : {"ShowUnderlay1", "AlignUnderlay1", "RemoveUnderlay1"})
        action(name)->setEnabled(has);
    action("FillFromUnderlay1")->setEnabled(has && document_.hasTiles());
    menu_->findChild<QMenu*>(QStringLiteral("UnderlayOpacity1"))->menuAction()->setEnabled(has);
    // Without an underlay the item is unchecked, whatever the empty record's own flag says.
    action("ShowUnderlay1")->setChecked(has && underlay_.shown);
    for (int percent : kUnderlayOpacities) {
        const QByteArray name = "Opacity" + QByteArray::number(percent);
        action(name.constData())->setChecked(has && underlay_.map_opacity == percent);
    }
}

// Passes on only the opacity (a percentage made a fraction, 60 to 0.6) and the shown flag. Callers
// set the image and transform on picture_ themselves, and call store() if the change is to be
// kept.
void UnderlayController::showUnderlay() {
    picture_.setMapOpacity(underlay_.map_opacity / 100.0);
    picture_.setShown(underlay_.shown);
    updateActions();
    if (view_)
        view_->viewport()->update();
}

// Commands ------------------------------------------------------------------------------

void UnderlayController::openImageDialog() {
    if (!document_.hasMap())
        return;
    if (const std::optional<QString> path = dialogs_.openFile(FileKind::Underlay))
        openImage(*path);
}

bool UnderlayController::openImage(const QString& path) {
    if (!document_.hasMap())
        return false;
    // Read before anything is touched, so a failure leaves the present underlay as it was.
    const UnderlayImage read = read_underlay_image(path);
    if (!read.ok()) {
        dialogs_.error(read.error);
        return false;
    }
    // The open alignment belongs to the old image. Left open, its OK would put the old image's
    // transform and points on the new one.
    if (align_dialog_)
        align_dialog_->reject();
    dialogs_.fileUsed(FileKind::Underlay, path);
    // A fresh record, so points, opacity and the shown flag of the previous image do not carry
    // over.
    underlay_ = Underlay{};
    underlay_.image_path = QFileInfo(path).absoluteFilePath();
    underlay_.transform = fitted_underlay(read.image.size(), document_.map().map_width(),
                                          document_.map().map_height());
    picture_.set(read.image, underlay_.transform);
    showUnderlay();
    store();
    emit notice(QStringLiteral("Underlay %1: %2 by %3 pixels")
                    .arg(QFileInfo(path).fileName())
                    .arg(read.image.width())
                    .arg(read.image.height()));
    return true;
}

void UnderlayController::setShown(bool shown) {
    if (underlay_.empty())
        return;
    underlay_.shown = shown;
    showUnderlay();
    store();
}

// A percentage outside kUnderlayOpacities is ignored, as no menu item could show it as checked.
void UnderlayController::setMapOpacity(int percent) {
    if (underlay_.empty() || std::find(kUnderlayOpacities.begin(), kUnderlayOpacities.end(),
                                       percent) == kUnderlayOpacities.end())
        return;
    underlay_.map_opacity = percent;
    // Choosing an opacity shows the underlay.
    underlay_.shown = true;
    showUnderlay();
    store();
}

void UnderlayController::remove() {
    if (underlay_.empty())
        return;
    // Closed while the record is still filled: alignFinished() sets the picture's transform from
    // it, and the lines below then clear both.
    if (align_dialog_)
        align_dialog_->reject();
    underlay_ = Underlay{};
    picture_.set(QImage(), QTransform());
    // store() returns early for an empty underlay, so the file has to be deleted here. Left in
    // place, it would bring the underlay back when the map is next opened.
    if (const QString path = document_.filePath(); !path.isEmpty())
        QFile::remove(underlay_file_for(path));
    showUnderlay();
}

// Alignment -----------------------------------------------------------------------------

void UnderlayController::align() {
    if (underlay_.empty())
        return;
    // A second call while the dialog is open keeps its points and just resumes picking and raises
    // it.
    if (!align_dialog_) {
        align_dialog_ = new UnderlayAlignDialog(picture_.image(), document_.map().map_width(),
                                                document_.map().map_height(), underlay_.transform,
                                                underlay_.points, window_);
        align_dialog_->setAttribute(Qt::WA_DeleteOnClose);
        connect(align_dialog_, &UnderlayAlignDialog::alignmentChanged, this,
                &UnderlayController::alignmentChanged);
        // finished comes for OK and Cancel alike, so the clean-up in alignFinished() runs either
        // way.
        connect(align_dialog_, &QDialog::finished, this,
                [this](int result) { alignFinished(result == QDialog::Accepted); });
        // Null when the pick tool is already current; alignFinished() then falls back to the paint
        // tool.
        tool_before_align_ = tools_.current() == pick_ ? nullptr : tools_.current();
        placeBesideWindow(align_dialog_);
    }
    // The underlay shows while it is aligned.
    if (!underlay_.shown)
        setShown(true);
    tools_.setCurrent(pick_);
    align_dialog_->setPicking(true);
    // Called by hand so that the marks are on the map before the dialog reports a first change.
    alignmentChanged();
    align_dialog_->show();
    align_dialog_->raise();
    align_dialog_->activateWindow();
}

void UnderlayController::placeBesideWindow(QWidget* dialog) const {
    // Beside the window where the screen has room, so that the map stays in sight.
    const QScreen* screen = window_->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect frame = window_->frameGeometry();
    const QSize size = dialog->sizeHint();
    QPoint at(frame.right() + 1, frame.top());
    // No room on the right, so the left is tried. On a screen from 0 to 1919 with the window from
    // 700 to 1699 and a dialog 500 wide, 1700 + 500 is past the edge and x becomes 200. A window
    // starting at 200 gives 0, and the dialog overlaps it.
    if (at.x() + size.width() > room.right())
        at.setX(std::max(room.left(), frame.left() - size.width()));
    // Still outside, as when the window itself hangs off the left of the screen: the dialog goes
    // against the right edge.
    if (at.x() + size.width() > room.right() || at.x() < room.left())
        at.setX(room.right() - size.width());
    dialog->move(at);
}

// Shows the dialog's alignment without touching underlay_, which is what lets Cancel restore the
// old one.
void UnderlayController::alignmentChanged() {
    if (!align_dialog_)
        return;
    const UnderlayAlignment& a = align_dialog_->alignment();
    picture_.setTransform(a.image_to_map);
    std::vector<PointPickTool::Mark> marks;
    const std::vector<UnderlayPoint>& points = align_dialog_->points();
    for (int i = 0; i < int(points.size()); ++i) {
        const UnderlayPoint& p = points[std::size_t(i)];
        // Each mark pairs the place where the alignment puts the image point with the centre of
        // the hex it should meet, so the gap between them is that point's error. The flag picks
        // out the current or armed point.
        marks.push_back({a.image_to_map.map(p.image), hex_centre(p.hex.col, p.hex.row),
                         i == align_dialog_->currentPoint() || i == align_dialog_->armedPoint()});
    }
    pick_->setMarks(std::move(marks));
    if (view_)
        view_->viewport()->update();
}

void UnderlayController::alignFinished(bool accepted) {
    if (!align_dialog_)
        return;
    // OK on an alignment that did not work out counts as Cancel.
    if (accepted && align_dialog_->alignment().ok()) {
        const UnderlayAlignment& a = align_dialog_->alignment();
        underlay_.transform = a.image_to_map;
        underlay_.points = align_dialog_->points();
        store();
        if (underlay_.points.size() >= 2)
            emit notice(QStringLiteral("Underlay aligned: the points are off by %1 map pixels "
                                       "(RMS)")
                            .arg(a.rms, 0, 'f', 2));
    }
    // After Cancel this undoes the preview; after OK it sets the transform just accepted.
    picture_.setTransform(underlay_.transform);
    pick_->setMarks({});
    // The earlier tool comes back only if the pick tool is still current, so a tool chosen in the
    // meantime stays.
    if (tools_.current() == pick_)
        tools_.setCurrent(tool_before_align_ ? tool_before_align_ : &tools_.paintTool());
    // The dialog is deleted only later, so its pointer is cleared by hand. Otherwise align() could
    // pick up the closing dialog again.
    tool_before_align_ = nullptr;
    align_dialog_ = nullptr;
    if (view_)
        view_->viewport()->update();
}

// Fill ----------------------------------------------------------------------------------

GroundTrace UnderlayController::traceGrounds() const {
    // With no limit, no match is turned down for its distance, so the dialog can try other
    // tolerances without reading the image again. It uses the accepted transform, not one being
    // previewed.
    return trace_grounds(picture_.image(), underlay_.transform, document_.map().map_width(),
                         document_.map().map_height(), trace_palette(document_.tiles()),
                         std::numeric_limits<double>::infinity());
}

void UnderlayController::fill() {
    if (underlay_.empty() || !document_.hasTiles() || fill_dialog_)
        return;
    // A large map takes a second or two to read.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    fill_dialog_ = new UnderlayFillDialog(document_.map(), document_.tiles(), document_.look(),
                                          traceGrounds(), window_);
    QGuiApplication::restoreOverrideCursor();
    fill_dialog_->setAttribute(Qt::WA_DeleteOnClose);
    // The fills are worked out before the map is edited, while the dialog still exists; its
    // deletion waits for the event loop.
    connect(fill_dialog_, &QDialog::accepted, this, [this] {
        const std::vector<HexCoord> changed = push_ground_fill(document_, fill_dialog_->fills());
        emit notice(QStringLiteral("%1: %2 hexes changed, %3 left alone")
                        .arg(kFillFromUnderlayStep)
                        .arg(changed.size())
                        .arg(fill_dialog_->leftAlone()));
    });
    // open() returns at once, so the result arrives through the connection above.
    fill_dialog_->open();
}

// The map the underlay belongs to ---------------------------------------------------------

void UnderlayController::mapReplaced() {
    // The fill dialog refers to the document's map and tiles, and the alignment to the old image,
    // so both close before the record is cleared.
    if (fill_dialog_)
        fill_dialog_->reject();
    if (align_dialog_)
        align_dialog_->reject();
    underlay_ = Underlay{};
    picture_.set(QImage(), QTransform());
    // Tells filePathChanged() that the next path belongs to another map and is not a new name for
    // this one. The document must therefore signal the replacement first.
    replacing_ = true;
    showUnderlay();
}

// Tells opening from saving under a new name. When map A is saved as B, B differs from
// stored_for_, so the underlay is written beside B as well.
void UnderlayController::filePathChanged() {
    const QString path = document_.filePath();
    if (replacing_) {
        // A new or opened map: its own underlay, if it has one.
        replacing_ = false;
        stored_for_ = path;
        if (!path.isEmpty())
            loadFor(path);
        return;
    }
    // Saved under another name: the underlay goes along.
    if (path != stored_for_ && !underlay_.empty())
        store();
    stored_for_ = path;
}

// The record changes only once both the side file and its image have been read, so after a failure
// the map simply has no underlay.
void UnderlayController::loadFor(const QString& map_path) {
    const QString side = underlay_file_for(map_path);
    if (!QFileInfo::exists(side))
        return;
    const UnderlayReadResult read = read_underlay_file(side);
    const QString kept = QStringLiteral(" The map opened without its underlay; the underlay "
                                        "file is left as it is.");
    if (!read.underlay) {
        dialogs_.warning(read.error + kept);
        return;
    }
    const UnderlayImage image = read_underlay_image(read.underlay->image_path);
    if (!image.ok()) {
        dialogs_.warning(image.error + kept);
        return;
    }
    underlay_ = *read.underlay;
    // The map may have changed size since the file was written. Points off the map are dropped in
    // memory only; the file follows at the next store().
    std::erase_if(underlay_.points,
                  [this](const UnderlayPoint& p) { return !document_.map().contains(p.hex); });
    picture_.set(image.image, underlay_.transform);
    showUnderlay();
}

// Does nothing for a map without a file or for an empty underlay; it never deletes a file.
void UnderlayController::store() {
    const QString map_path = document_.filePath();
    if (map_path.isEmpty() || underlay_.empty())
        return;
    const QString side = underlay_file_for(map_path);
    if (const auto error = write_underlay_file(side, underlay_)) {
        // Said once for each file, not at every change of the opacity.
        if (failed_store_ != side)
            dialogs_.error(*error);
        failed_store_ = side;
        return;
    }
    // A success forgets the failure, so a later one for the same file is reported again.
    failed_store_.clear();
    stored_for_ = map_path;
}

} // namespace qor
