// SPDX-License-Identifier: MIT
// File > Recent Files: the maps opened or saved last, kept in the user's settings.
#include "app/qor1.h"

#include "app/recentfiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include <algorithm>

namespace qor {

namespace {

/// A menu caption for each file: its name, and its folder too when another listed file
/// has the same name.
QStringList recent_captions(const QStringList& files) {
    QStringList captions;
    for (const QString& file : files) {
        const QFileInfo info(file);
        const auto same_name = std::count_if(files.cbegin(), files.cend(), [&](const QString& f) {
            return QFileInfo(f).fileName() == info.fileName();
        });
        QString caption = info.fileName();
        caption.replace(u'&', QStringLiteral("&&"));
        if (same_name > 1)
            caption += QStringLiteral("  (%1)").arg(QDir::toNativeSeparators(info.path()));
        captions << caption;
    }
    return captions;
}

} // namespace

void TForm1::createRecentFilesMenu(QMenu* file) {
    RecentFiles1 = addSubMenu(file, "RecentFiles1", QStringLiteral("&Recent Files"));
    RecentFiles1->setToolTipsVisible(true);
    // A fixed set of items that are relabelled, never deleted: an item may be the one
    // whose click is being handled when the list changes.
    for (int i = 1; i <= RecentFiles::kMaximum; ++i) {
        QAction* item = RecentFiles1->addAction(QString());
        item->setObjectName(QStringLiteral("RecentFile%1").arg(i));
        connect(item, &QAction::triggered, this,
                [this, item] { openRecentFile(item->data().toString()); });
    }
    RecentFiles1->addSeparator();
    connect(addItem(RecentFiles1, "ClearRecentFiles1", QStringLiteral("&Clear Recent Files")),
            &QAction::triggered, this, &TForm1::ClearRecentFiles1Click);
    // Another copy of the editor may have changed the list since.
    connect(file, &QMenu::aboutToShow, this, &TForm1::updateRecentFilesMenu);
    updateRecentFilesMenu();
}

void TForm1::updateRecentFilesMenu() {
    const QStringList files = RecentFiles::read(*editor_settings()).files();
    const QStringList captions = recent_captions(files);
    // The menu's first kMaximum items are the files, in list order.
    const QList<QAction*> items = RecentFiles1->actions();
    for (int i = 0; i < RecentFiles::kMaximum; ++i) {
        QAction* item = items[i];
        const bool used = i < files.size();
        item->setVisible(used);
        item->setData(used ? files[i] : QString());
        item->setText(used ? QStringLiteral("&%1 %2").arg(i + 1).arg(captions[i]) : QString());
        item->setToolTip(used ? QDir::toNativeSeparators(files[i]) : QString());
        item->setStatusTip(item->toolTip());
    }
    RecentFiles1->menuAction()->setEnabled(!files.isEmpty());
}

void TForm1::rememberFile(const QString& path) {
    const std::unique_ptr<QSettings> settings = editor_settings();
    RecentFiles recent = RecentFiles::read(*settings);
    recent.add(path);
    recent.write(*settings);
    updateRecentFilesMenu();
}

void TForm1::openRecentFile(const QString& path) {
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
    if (!s_.map_saved && !last_chance_save())
        return;
    Load_Map(path);
}

void TForm1::ClearRecentFiles1Click() {
    const std::unique_ptr<QSettings> settings = editor_settings();
    RecentFiles().write(*settings);
    updateRecentFilesMenu();
}

} // namespace qor
