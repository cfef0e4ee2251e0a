// SPDX-License-Identifier: MIT
#include "app/filecontroller.h"

#include "app/autosave.h"
#include "app/commandline.h"
#include "app/mapreadguard.h"
#include "app/recentfiles.h"
#include "edit/mapdocument.h"
#include "model/answerparse.h"
#include "model/mapfile.h"
#include "model/newmap.h"
#include "tileset/quotedname.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QSettings>

namespace qor {

namespace {

/// Whether two paths name the same file (following links; a file that does not exist
/// names none).
bool same_file(const QString& a, const QString& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

/// "The editor ended without saving castle.qor ..." for the question box.
QString recovery_question(const RecoveryCopy& copy) {
    const QString map = copy.original.isEmpty()
                            ? QStringLiteral("a new map that was never saved")
                            : QStringLiteral("the map \"%1\"").arg(copy.original);
    const QString time = QLocale().toString(copy.time, QLocale::LongFormat);
    return QStringLiteral("The editor ended without saving %1.\n\n"
                          "A recovery copy from %2 was found. Open it?\n\n"
                          "Yes opens the copy, No deletes it, Cancel keeps it for later.")
        .arg(map, time);
}

} // namespace

QString save_prompt_text(const QString& path, SaveBefore before) {
    const QString map =
        path.isEmpty() ? QStringLiteral("the new map") : quoted_name(QFileInfo(path).fileName());
    QString what;
    switch (before) {
    case SaveBefore::Closing:
        what = QStringLiteral("closing");
        break;
    case SaveBefore::NewMap:
        what = QStringLiteral("starting a new map");
        break;
    case SaveBefore::Opening:
        what = QStringLiteral("opening another map");
        break;
    case SaveBefore::TilesetChange:
        what = QStringLiteral("changing the tileset");
        break;
    }
    return QStringLiteral("Save changes to %1 before %2?").arg(map, what);
}

FileController::FileController(MapDocument& document, DialogProvider& dialogs,
                               const ApplicationHooks& hooks, QObject* parent)
    : QObject(parent), document_(document), dialogs_(dialogs), hooks_(hooks) {
    // The autosave follows every edit, undo and redo.
    connect(&document, &MapDocument::edited, this, &FileController::edited);
}

FileController::~FileController() = default;

// New maps ---------------------------------------------------------------------------

bool FileController::newMap(int columns, int rows) {
    if (!offerSave(SaveBefore::NewMap))
        return false;
    document_.newMap(columns, rows);
    // A new map has no file: Save proposes no earlier map's name.
    dialogs_.fileUsed(FileKind::Map, {});
    settle();
    return true;
}

void FileController::newA4Map() {
    newMap(kA4MapWidth, kA4MapHeight);
}

void FileController::newStandardMap() {
    newMap(kStandardMapWidth, kStandardMapHeight);
}

void FileController::newCustomMap() {
    // The boxes say the limits before anything is typed.
    const QString limits = QStringLiteral(" (%1 to %2)").arg(kMinCustomSize).arg(kMaxCustomSize);
    // Ask until the width is valid; Cancel abandons the command.
    int width = 0;
    QString width_text;
    for (;;) {
        const auto answer = dialogs_.inputText(QStringLiteral("Width of Map"),
                                               QStringLiteral("Enter Desired Width") + limits,
                                               QStringLiteral("10"));
        if (!answer)
            return;
        width = parse_leading_int(*answer);
        const auto message = custom_width_error(width);
        if (!message) {
            width_text = *answer;
            break;
        }
        dialogs_.information(*message);
    }
    // The height box starts with the width answer, and after a refusal with the
    // refused answer.
    int height = 0;
    QString start_text = width_text;
    for (;;) {
        const auto answer =
            dialogs_.inputText(QStringLiteral("Height of Map"),
                               QStringLiteral("Enter Desired Height") + limits, start_text);
        if (!answer)
            return;
        height = parse_leading_int(*answer);
        const auto message = custom_height_error(height);
        if (!message)
            break;
        dialogs_.information(*message);
        start_text = *answer;
    }
    newMap(width, height);
}

// Opening ----------------------------------------------------------------------------

bool FileController::open(const QString& path) {
    MapReadResult result = read_map_without_blocking(path, MapSetCounts::of(document_.tiles()));
    if (!result.ok()) {
        // A rejected or broken file changes nothing: map, file name, caption, saved state.
        if (result.status == MapReadResult::Status::NotAMap)
            dialogs_.information(result.error);
        else
            dialogs_.error(result.error);
        return false;
    }
    document_.openMap(std::move(result.file.map), result.file.tileset_folder, path);
    // Save writes back to the file the map came from.
    document_.setSaveName(QFileInfo(path).absoluteFilePath());
    dialogs_.fileUsed(FileKind::Map, document_.filePath());
    settle();
    // A map read with changes is shown first, then the warning says what changed.
    noteLoad(path, result.warnings);
    rememberFile(path);
    return true;
}

void FileController::noteLoad(const QString& path, const MapLoadWarnings& warnings) {
    emit mapRead(warnings);
    document_.setChangedOriginal({});
    if (!warnings.any())
        return;
    // The map differs from its file, so no undo or redo brings it to a saved state.
    document_.setChangedOriginal(QFileInfo(path).absoluteFilePath());
    document_.markUnsaved();
    dialogs_.warning(warnings.message(path));
}

void FileController::openDialog() {
    if (!offerSave(SaveBefore::Opening))
        return;
    if (const std::optional<QString> path = dialogs_.openFile(FileKind::Map))
        open(*path);
}

void FileController::openRecent(const QString& path) {
    if (!QFileInfo::exists(path)) {
        const std::unique_ptr<QSettings> settings = editor_settings();
        RecentFiles recent = RecentFiles::read(*settings);
        recent.remove(path);
        recent.write(*settings);
        updateRecentFilesMenu();
        dialogs_.information(
            QStringLiteral("%1 no longer exists. It has been removed from the recent files.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!offerSave(SaveBefore::Opening))
        return;
    open(path);
}

// Saving -----------------------------------------------------------------------------

bool FileController::offerSave(SaveBefore before) {
    if (!document_.isModified())
        return true;
    switch (dialogs_.savePrompt(save_prompt_text(document_.filePath(), before))) {
    case SaveAnswer::Save:
        // In place when the map has a file, else through the save dialog.
        return save();
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

bool FileController::save() {
    const QString name = document_.saveName();
    if (name.isEmpty())
        return saveAs();
    if (!writeTo(name, false))
        return false;
    document_.markSaved();
    document_.setFilePath(name);
    settle();
    rememberFile(name);
    return true;
}

bool FileController::saveAs() {
    const std::optional<QString> path = dialogs_.saveFile(FileKind::Map);
    if (!path)
        return false;
    if (!writeTo(*path, true))
        return false;
    document_.setSaveName(*path);
    document_.setFilePath(*path);
    document_.markSaved();
    dialogs_.fileUsed(FileKind::Map, document_.filePath());
    settle();
    rememberFile(*path);
    return true;
}

bool FileController::writeTo(const QString& path, bool asked) {
    // A save over the file the map was read from with changes asks exactly once: in the
    // save dialog, or here.
    const QString& original = document_.changedOriginal();
    if (!asked && !original.isEmpty() && same_file(path, original) &&
        !dialogs_.question(
            QStringLiteral("%1 was not read as it stands: the map in the editor lacks what could "
                           "not be read.\n\nReplace the original file with this map?")
                .arg(quoted_name(path))))
        return false;
    if (const auto error = write_map_file(path, document_.map(), document_.tilesetFolder())) {
        dialogs_.error(*error);
        return false;
    }
    // The original now holds this map: later saves over it need no question.
    if (same_file(path, original))
        document_.setChangedOriginal({});
    return true;
}

// The tileset ------------------------------------------------------------------------

void FileController::changeTileset() {
    if (!dialogs_.question(QStringLiteral(
            "Loading a tileset will cause QOR to restart. Do you want to continue?")))
        return;
    if (!offerSave(SaveBefore::TilesetChange))
        return;
    const std::optional<QString> file = dialogs_.openFile(FileKind::Tileset);
    if (!file)
        return;
    const QString program = QCoreApplication::applicationFilePath();
    QStringList arguments{QStringLiteral("/t") + folder_of_file(*file)};
    // The new copy opens the map again when it is on disk as shown.
    if (!document_.isModified() && !document_.filePath().isEmpty())
        arguments << document_.filePath();
    if (!hooks_.launch ||
        !hooks_.launch(program, arguments, QCoreApplication::applicationDirPath())) {
        dialogs_.error(QStringLiteral("Cannot start %1").arg(program));
        return;
    }
    // The map was offered for saving above; this copy ends without asking again, and
    // its recovery copy goes with it (saved, or discarded at the prompt).
    closing_without_prompt_ = true;
    settle();
    if (hooks_.quit)
        hooks_.quit();
}

// Autosave and recovery --------------------------------------------------------------

void FileController::startAutosave() {
    if (hooks_.recovery_folder.isEmpty())
        return;
    autosave_ = std::make_unique<Autosave>(hooks_.recovery_folder, [this] {
        return AutosaveSnapshot{document_.map(), document_.tilesetFolder(), document_.filePath()};
    });
    offerRecovery();
}

void FileController::offerRecovery() {
    // The newest copy first; after a No the next one is offered.
    for (const RecoveryCopy& copy : autosave_->orphans()) {
        switch (dialogs_.recoverPrompt(recovery_question(copy))) {
        case SaveAnswer::Yes:
            openRecovered(copy);
            return;
        case SaveAnswer::No:
            autosave_->remove(copy);
            break;
        case SaveAnswer::Cancel:
            return;
        }
    }
}

bool FileController::openRecovered(const RecoveryCopy& copy) {
    MapReadResult result = read_map_file(copy.map_path, MapSetCounts::of(document_.tiles()));
    if (!result.ok()) {
        dialogs_.error(result.error);
        return false;
    }
    // This editor's autosave keeps the copy from now on, until the map is saved.
    if (!autosave_->adopt(copy))
        return false;
    // Opened under its own file name, so File > Save writes the original file; the
    // recovered map differs from that file until it is saved, whatever is undone.
    document_.openMap(std::move(result.file.map), result.file.tileset_folder, copy.original);
    document_.setSaveName(copy.original);
    document_.markUnsaved();
    return true;
}

void FileController::edited() {
    if (!autosave_)
        return;
    // An edit that brings the map back to its saved state needs no copy.
    if (document_.isModified())
        autosave_->changed();
    else
        autosave_->discard();
}

void FileController::settle() {
    if (autosave_)
        autosave_->discard();
}

// Recent files -----------------------------------------------------------------------

void FileController::createRecentFilesMenu(QMenu* file) {
    recent_menu_ = file->addMenu(QStringLiteral("&Recent Files"));
    recent_menu_->setObjectName(QStringLiteral("RecentFiles1"));
    recent_menu_->menuAction()->setObjectName(QStringLiteral("RecentFiles1"));
    recent_menu_->setToolTipsVisible(true);
    // A fixed set of items that are relabelled, never deleted: an item may be the one
    // whose click is being handled when the list changes.
    for (int i = 1; i <= RecentFiles::kMaximum; ++i) {
        QAction* item = recent_menu_->addAction(QString());
        item->setObjectName(QStringLiteral("RecentFile%1").arg(i));
        connect(item, &QAction::triggered, this,
                [this, item] { openRecent(item->data().toString()); });
    }
    recent_menu_->addSeparator();
    QAction* clear = recent_menu_->addAction(QStringLiteral("&Clear Recent Files"));
    clear->setObjectName(QStringLiteral("ClearRecentFiles1"));
    connect(clear, &QAction::triggered, this, &FileController::clearRecentFiles);
    // Another copy of the editor may have changed the list since.
    connect(file, &QMenu::aboutToShow, this, &FileController::updateRecentFilesMenu);
    updateRecentFilesMenu();
}

void FileController::updateRecentFilesMenu() {
    if (!recent_menu_)
        return;
    const QStringList files = RecentFiles::read(*editor_settings()).files();
    const QStringList captions = recent_captions(files);
    // The menu's first kMaximum items are the files, in list order.
    const QList<QAction*> items = recent_menu_->actions();
    for (int i = 0; i < RecentFiles::kMaximum; ++i) {
        QAction* item = items[i];
        const bool used = i < files.size();
        item->setVisible(used);
        item->setData(used ? files[i] : QString());
        item->setText(used ? QStringLiteral("&%1 %2").arg(i + 1).arg(captions[i]) : QString());
        item->setToolTip(used ? QDir::toNativeSeparators(files[i]) : QString());
        item->setStatusTip(item->toolTip());
    }
    recent_menu_->menuAction()->setEnabled(!files.isEmpty());
}

void FileController::rememberFile(const QString& path) {
    const std::unique_ptr<QSettings> settings = editor_settings();
    RecentFiles recent = RecentFiles::read(*settings);
    recent.add(path);
    recent.write(*settings);
    updateRecentFilesMenu();
}

void FileController::clearRecentFiles() {
    const std::unique_ptr<QSettings> settings = editor_settings();
    RecentFiles().write(*settings);
    updateRecentFilesMenu();
}

} // namespace qor
