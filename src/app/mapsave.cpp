// SPDX-License-Identifier: MIT
#include "app/mapsave.h"

#include "model/mapfile.h"
#include "tileset/quotedname.h"

#include <QFileInfo>

namespace qor {

namespace {

/// Whether two paths name the same file (following links; a file that does not exist
/// names none).
bool same_file(const QString& a, const QString& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

/// Asks before a save replaces a file that was read with changes; true to go on.
bool confirm_replace_changed(const QORvars& s, DialogProvider& dialogs, const QString& path) {
    if (s.changed_original.isEmpty() || !same_file(path, s.changed_original))
        return true;
    return dialogs.question(
        QStringLiteral("%1 was not read as it stands: the map in the editor lacks what could "
                       "not be read.\n\nReplace the original file with this map?")
            .arg(quoted_name(path)));
}

} // namespace

void note_map_load(QORvars& s, DialogProvider& dialogs, const QString& path,
                   const MapLoadWarnings& warnings) {
    s.changed_original.clear();
    if (!warnings.any())
        return;
    s.changed_original = QFileInfo(path).absoluteFilePath();
    s.map_saved = false;
    dialogs.warning(warnings.message(path));
}

bool save_map_to(QORvars& s, DialogProvider& dialogs, const QString& path,
                 ReplaceConfirmed confirmed) {
    if (confirmed == ReplaceConfirmed::No && !confirm_replace_changed(s, dialogs, path))
        return false;
    if (const auto error = write_map_file(path, s.hexmap, s.tileset_folder)) {
        dialogs.error(*error);
        return false;
    }
    // The original now holds this map: later saves over it need no question.
    if (same_file(path, s.changed_original))
        s.changed_original.clear();
    return true;
}

} // namespace qor
