// SPDX-License-Identifier: MIT
#include "view/pagelayout.h"

#include "model/hexgeometry.h"

#include <QPageSize>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

/// One stretch of map pixels along an axis.
struct Span {
    int start = 0;
    int length = 0;
};

/// Pieces of at most `room` pixels covering 0..total, each starting `room - overlap`
/// after the one before; the last may be shorter.
std::vector<Span> tile_axis(int total, int room, int overlap) {
    std::vector<Span> spans;
    // Must be above 0 or the loop would not end; make_page_layout() refuses a room no larger than
    // the overlap before it calls this.
    const int step = room - overlap;
    for (int start = 0;; start += step) {
        const int length = std::min(room, total - start);
        spans.push_back({start, length});
        // A total of 100 with room 40 and overlap 10 starts pieces at 0, 30 and 60, and stops
        // there because 60 + 40 reaches the end.
        if (start + length >= total)
            break;
    }
    return spans;
}

/// How many pieces tile_axis() makes, without making them.
long long tile_count(int total, int room, int overlap) {
    if (total <= room)
        return 1;
    const int step = room - overlap;
    // The first piece covers `room`, each further one adds `step`, and a part step counts as a
    // whole one: for 100, 40 and 10 that is 1 + (60 + 29) / 30 = 3, as tile_axis() makes.
    return 1 + (total - room + step - 1) / step;
}

/// The one page of a Quick print: the whole map, as large as fits, in the middle.
void quick_layout(QSize map_pixels, PageLayout& out) {
    // The smaller of the two ratios fits both ways; the picture then fills one side of the
    // printable area and is centred along the other.
    const QRectF& room = out.printable_mm;
    out.mm_per_pixel =
        std::min(room.width() / map_pixels.width(), room.height() / map_pixels.height());
    const QSizeF size(map_pixels.width() * out.mm_per_pixel,
                      map_pixels.height() * out.mm_per_pixel);
    const QPointF corner(room.center().x() - size.width() / 2,
                         room.center().y() - size.height() / 2);
    out.rows = out.columns = 1;
    out.pages.push_back({1, 1, QRect(QPoint(0, 0), map_pixels), QRectF(corner, size)});
}

} // namespace

double mm_per_map_pixel(double hex_size_mm) {
    // The default 31.75 mm gives 31.75 / 51, about 0.62 mm a pixel.
    return hex_size_mm / kRowPitch;
}

std::optional<QSizeF> paper_size_mm(const QString& name) {
    static const struct {
        const char* name;
        QPageSize::PageSizeId id;
    } papers[] = {{"A4", QPageSize::A4},
                  {"A3", QPageSize::A3},
                  {"Letter", QPageSize::Letter},
                  {"Legal", QPageSize::Legal}};
    for (const auto& paper : papers)
        if (name.compare(QLatin1String(paper.name), Qt::CaseInsensitive) == 0)
            return QPageSize::size(paper.id, QPageSize::Millimeter);
    return std::nullopt;
}

QStringList paper_names() {
    return {QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("Letter"),
            QStringLiteral("Legal")};
}

int print_scale(double mm_per_pixel) {
    // At 0.3 mm a pixel, scale 1 gives about 85 dots per inch and scale 2 about 169, so 2 is
    // chosen. Scale 4 is the fallback and is not tested against the limit.
    for (int scale = 1; scale < 4; ++scale)
        if (25.4 / (mm_per_pixel / scale) >= 150.0)
            return scale;
    return 4;
}

std::optional<QString> make_page_layout(QSize map_pixels, const PrintOptions& options,
                                        PageLayout& layout) {
    // Comes first because quick_layout() divides by both sides of the map.
    if (map_pixels.isEmpty())
        return QStringLiteral("there is no map to print");
    // Filled aside and moved into `layout` only on success, so an error leaves the caller's layout
    // as it was.
    PageLayout out;
    out.paper_mm = options.landscape ? options.paper_mm.transposed() : options.paper_mm;
    const double margin = options.margin_mm;
    out.printable_mm = QRectF(margin, margin, out.paper_mm.width() - 2 * margin,
                              out.paper_mm.height() - 2 * margin);
    // Written as a negated comparison so that a margin that is not a number is refused too.
    if (!(margin >= 0) || out.printable_mm.width() <= 0 || out.printable_mm.height() <= 0)
        return QStringLiteral("the margins of %1 mm leave no room on the paper").arg(margin);
    if (options.mode == PrintMode::Quick) {
        quick_layout(map_pixels, out);
        layout = std::move(out);
        return std::nullopt;
    }
    if (!(options.hex_size_mm > 0))
        return QStringLiteral("the hex size must be more than 0");

    out.mm_per_pixel = mm_per_map_pixel(options.hex_size_mm);
    // Whole map pixels per page, so that neighbouring pages meet on a pixel boundary.
    const int room_x = int(std::floor(out.printable_mm.width() / out.mm_per_pixel));
    // Rounded down so a full page stays inside the margins: on portrait A4 with the default margin
    // and hex size, 186 by 273 mm holds 298 by 438 map pixels.
    const int room_y = int(std::floor(out.printable_mm.height() / out.mm_per_pixel));
    // Rounded up, so pages share at least the overlap asked for: 6 mm at the default hex size is
    // 9.6 pixels and becomes 10. In SemiQuick mode it stays 0.
    if (options.mode == PrintMode::Safe)
        out.overlap_pixels = int(std::ceil(std::max(0.0, options.overlap_mm) / out.mm_per_pixel));
    if (room_x < 1 || room_y < 1)
        return QStringLiteral("a hex of %1 mm leaves no room on the paper")
            .arg(options.hex_size_mm);
    // Guarantees a step of at least one pixel for tile_count() and tile_axis().
    if (room_x <= out.overlap_pixels || room_y <= out.overlap_pixels)
        return QStringLiteral("an overlap of %1 mm leaves no room on the paper")
            .arg(options.overlap_mm);

    // Counted before any page is built, so that an oversized print is refused without making its
    // list; the limit also keeps both counts within int.
    const long long columns = tile_count(map_pixels.width(), room_x, out.overlap_pixels);
    const long long rows = tile_count(map_pixels.height(), room_y, out.overlap_pixels);
    if (columns * rows > kMaxPrintPages)
        return QStringLiteral("the map needs %1 pages at a hex size of %2 mm; the most is %3")
            .arg(columns * rows)
            .arg(options.hex_size_mm)
            .arg(kMaxPrintPages);

    out.columns = int(columns);
    out.rows = int(rows);
    out.assembly_page = options.mode == PrintMode::Safe;
    const std::vector<Span> xs = tile_axis(map_pixels.width(), room_x, out.overlap_pixels);
    const std::vector<Span> ys = tile_axis(map_pixels.height(), room_y, out.overlap_pixels);
    for (std::size_t r = 0; r < ys.size(); ++r) {
        for (std::size_t c = 0; c < xs.size(); ++c) {
            const QRect area(xs[c].start, ys[r].start, xs[c].length, ys[r].length);
            // Drawn from the top-left of the printable area at the common scale, so a shorter last
            // page leaves blank paper instead of being stretched.
            const QRectF place(
                out.printable_mm.topLeft(),
                QSizeF(area.width() * out.mm_per_pixel, area.height() * out.mm_per_pixel));
            out.pages.push_back({int(r) + 1, int(c) + 1, area, place});
        }
    }
    layout = std::move(out);
    return std::nullopt;
}

} // namespace qor
