// SPDX-License-Identifier: MIT
#pragma once

#include <QFileIconProvider>

namespace qor {

/// Icons and type names for the file dialogs, from a file's name and kind only.
///
/// Qt's own provider asks the MIME database, which reads a file's first bytes to tell
/// its type: in a folder such as /proc (kmsg) or one holding a FIFO that read never
/// returns and the dialog freezes. This one never opens a file: folders get the folder
/// icon and the type "Folder", other entries the file icon and a type from their
/// extension ("qor File"), special files (FIFOs, sockets, devices) the type "Special".
class FileIconProvider final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

} // namespace qor
