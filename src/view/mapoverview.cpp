// SPDX-License-Identifier: MIT
#include "view/mapoverview.h"

#include "model/hexgeometry.h"
#include "view/bandcomposer.h"
#include "view/mapcompose.h"

#include <QPainter>

#include <algorithm>

namespace qor {

void MapOverview::reset(const MapScene& s, int longest) {
    map_size_ = export_size(s.map_width(), s.map_height());
    const int side = std::max(map_size_.width(), map_size_.height());
    longest = std::max(longest, 1);
    // Rounded up, so the longer side stays within `longest`: a side of 1000 at 320 gives (1000 +
    // 319) / 320 = 4, and a picture 250 pixels long.
    factor_ = std::max(1, (side + longest - 1) / longest);
    picture_ = QImage((map_size_.width() + factor_ - 1) / factor_,
                      (map_size_.height() + factor_ - 1) / factor_, QImage::Format_RGB32);
    picture_.fill(Qt::white);
    next_row_ = 0;
}

bool MapOverview::compose_next_band(const MapScene& s, qsizetype pixels) {
    if (complete())
        return false;
    // Whole blocks of rows, at least one.
    const qsizetype block_rows_wanted =
        pixels / std::max<qsizetype>(qsizetype(map_size_.width()) * factor_, 1);
    // A multiple of factor_, so each band starts on a block boundary and update_area() need not
    // widen it back into rows already composed.
    const int rows = int(std::max<qsizetype>(block_rows_wanted, 1)) * factor_;
    const QRect band(0, next_row_, map_size_.width(),
                     std::min(rows, map_size_.height() - next_row_));
    // May run past the map's last row; the band itself is clipped above, and complete() tests with
    // >=.
    next_row_ += rows;
    update_area(s, band);
    return true;
}

void MapOverview::update_area(const MapScene& s, const QRect& area) {
    const QRect map(QPoint(0, 0), map_size_);
    const QRect wanted = area.intersected(map);
    if (wanted.isEmpty() || picture_.isNull())
        return;
    // Out to whole blocks, so each overview pixel is averaged from all of its block.
    const int x0 = wanted.left() / factor_ * factor_;
    // At factor 4, an area over rows 5 to 9 widens to rows 4 to 11: y0 is 4, and y1, one past the
    // end because bottom() is inclusive, is 12 unless the map ends sooner.
    const int y0 = wanted.top() / factor_ * factor_;
    const int x1 = std::min((wanted.right() / factor_ + 1) * factor_, map_size_.width());
    const int y1 = std::min((wanted.bottom() / factor_ + 1) * factor_, map_size_.height());
    QImage composed;
    compose_map(composed, s, QRect(x0, y0, x1 - x0, y1 - y0), {}, compose_threads());
    QPainter painter(&picture_);
    // Replaces what the picture held there instead of blending with it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x0 / factor_, y0 / factor_, reduce_area_averaged(composed, factor_));
}

} // namespace qor
