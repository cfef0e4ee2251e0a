// SPDX-License-Identifier: MIT
#pragma once

#include "view/pagelayout.h"

#include <QObject>

#include <optional>

class QMenu;
class QWidget;

namespace qor {

class DialogProvider;
class MapDocument;

/// File > Print: Quick, Semi-Quick and Safe. The print dialog for the map, then the
/// pages to a printer or to a PDF file, with a progress box. Cancel in the system's print
/// dialog comes back to the print dialog, as it was left. The next print in the same
/// run starts from the settings of the last one. Enabled while a map is open.
class PrintCommands final : public QObject {
    Q_OBJECT
public:
    PrintCommands(MapDocument& document, DialogProvider& dialogs, QWidget* window);

    /// Connects the items of File > Print (`print`, whose items are Quick1, SemiQuick1 and
    /// Safe1) and keeps it enabled while a map is open.
    void connectMenu(QMenu* print);
    /// Prints the map in `mode`; nothing without a map.
    void print(PrintMode mode);

private:
    void printToPdf(const PrintOptions& options);
    /// False when the system's print dialog was cancelled; true when the print was done
    /// or failed with a message.
    bool printToPrinter(PrintOptions options);

    MapDocument& document_;
    DialogProvider& dialogs_;
    QWidget* window_;
    /// The settings of the last print in this run.
    std::optional<PrintOptions> last_print_;
};

} // namespace qor
