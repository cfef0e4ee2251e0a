// SPDX-License-Identifier: MIT
#pragma once

#include "app/dialogprovider.h"
#include "model/maploadwarnings.h"
#include "model/qorvars.h"

#include <QString>

namespace qor {

/// After a map was read from `path`: when the read changed anything, shows the one
/// warning message, leaves the map unsaved (the map in the editor is not what the file
/// holds) and remembers the file, so that a save over it asks first.
void note_map_load(QORvars& s, DialogProvider& dialogs, const QString& path,
                   const MapLoadWarnings& warnings);

/// Whether the user has already agreed to replace an existing file at the path.
enum class ReplaceConfirmed {
    No,  ///< File > Save to the map's own file name: nobody asked yet
    Yes, ///< a save dialog, which asks before replacing a file
};

/// Writes the map to `path` for Save and Save As. When `path` is the file the map was
/// read from with changes and nobody has asked yet, asks whether to replace it; No
/// writes nothing. So a save over such a file asks exactly once, in the dialog or
/// here. A failed write shows its error, which names the file and the system's reason.
/// Returns true when the file was written; the caller then marks the map saved.
bool save_map_to(QORvars& s, DialogProvider& dialogs, const QString& path,
                 ReplaceConfirmed confirmed);

} // namespace qor
