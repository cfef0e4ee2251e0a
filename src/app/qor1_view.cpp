// SPDX-License-Identifier: MIT
// The map view: redraws, scrolling, the map options, the map font and the export.
#include "app/qor1.h"

#include "app/mapimage.h"
#include "app/qorabout.h"
#include "model/answerparse.h"
#include "model/newmap.h"
#include "view/mapexport.h"
#include "view/reducedtiles.h"
#include "view/viewbuffer.h"

#include <QAction>
#include <QProgressDialog>
#include <QScrollBar>
#include <QSignalBlocker>

namespace qor {

namespace {

/// Map pixels scrolled by one notch of the mouse wheel: one row of hexes.
constexpr int kWheelStep = 51;

} // namespace

void TForm1::Refresh_map() {
    // Below 100 % the reduced tiles are composed afresh as they are shown.
    if (zoomPercent() >= 100)
        qor::Refresh_map(s_);
    else
        reduced_->clear();
    ++full_redraws_;
    showPicture();
    Map_Image->update();
    overviewFollowView();
}

/// Sets the scroll ranges for the map and view size and takes the positions from the
/// state (clamped into the new ranges) without redrawing; the caller redraws.
void TForm1::syncScrollBars() {
    const ScrollRange range =
        scroll_maxima(s_.map_width(), s_.map_height(), s_.view_width, s_.view_height);
    const QSignalBlocker block_h(HScroll);
    const QSignalBlocker block_v(VScroll);
    HScroll->setRange(0, range.h_max);
    VScroll->setRange(0, range.v_max);
    HScroll->setValue(s_.h_position);
    VScroll->setValue(s_.v_position);
    s_.h_position = HScroll->value();
    s_.v_position = VScroll->value();
}

void TForm1::HScrollChange(int position) {
    const QPoint old_origin(s_.h_position, s_.v_position);
    s_.h_position = position;
    scrolled(old_origin);
}

void TForm1::VScrollChange(int position) {
    const QPoint old_origin(s_.h_position, s_.v_position);
    s_.v_position = position;
    scrolled(old_origin);
}

void TForm1::scrollBy(int steps, bool sideways) {
    // A notch moves the same distance on screen at every zoom.
    QScrollBar* bar = sideways ? HScroll : VScroll;
    bar->setValue(bar->value() - steps * kWheelStep * 100 / zoomPercent());
}

void TForm1::HexNumbering1Click() {
    s_.hex_numbering = !s_.hex_numbering;
    action("HexNumbering1")->setChecked(s_.hex_numbering);
    Refresh_map();
}

void TForm1::Font1Click() {
    if (const std::optional<MapFont> font = dialogs_.chooseFont(s_.map_font))
        s_.map_font = *font;
    // A cancelled dialog redraws too.
    Refresh_map();
}

void TForm1::UnderwaterFeatures1Click() {
    s_.underwater_features = !s_.underwater_features;
    action("UnderwaterFeatures1")->setChecked(s_.underwater_features);
    Refresh_map();
}

void TForm1::UnderwaterRoads1Click() {
    s_.underwater_roads = !s_.underwater_roads;
    action("UnderwaterRoads1")->setChecked(s_.underwater_roads);
    Refresh_map();
}

void TForm1::WaterLevel1Click() {
    const auto answer =
        dialogs_.inputText(QStringLiteral("Water Level"),
                           QStringLiteral("Enter Desired Water level - 0 is normal."), QString());
    if (!answer)
        return;
    const int level = parse_leading_int(*answer);
    if (const auto message = water_level_error(level)) {
        dialogs_.information(*message);
        return;
    }
    s_.water_level = level;
    Refresh_map();
}

void TForm1::Export1Click() {
    // The export shows what the view shows: the grid too when it is on.
    dialogs_.setExportNote(s_.hex_grid ? QStringLiteral("with the hex grid") : QString());
    const std::optional<QString> path = dialogs_.saveFile(FileKind::Export);
    if (!path)
        return;
    // The view goes to the top-left of the map first; each change redraws it.
    HScroll->setValue(0);
    VScroll->setValue(0);

    QProgressDialog progress(QStringLiteral("Exporting the map..."), QStringLiteral("Cancel"), 0, 1,
                             this);
    progress.setObjectName(QStringLiteral("ExportProgress"));
    progress.setWindowTitle(QStringLiteral("Export Map..."));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    bool cancelled = false;
    const auto report = [&](int done, int total) {
        progress.setMaximum(std::max(1, total));
        progress.setValue(std::min(done, std::max(1, total)));
        cancelled = progress.wasCanceled();
        return !cancelled;
    };
    const std::optional<QString> error = Export_Map(s_, *path, report);
    progress.close();
    if (error && !cancelled)
        dialogs_.error(*error);
    else if (!error)
        dialogs_.fileUsed(FileKind::Export, *path);
}

void TForm1::About1Click() {
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

} // namespace qor
