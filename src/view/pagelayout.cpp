// SPDX-License-Identifier: MIT
#include "view/pagelayout.h"

#include "model/floordiv.h"
#include "model/hexgeometry.h"
#include "tileset/tilesetrecords.h"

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

/// Where hex pictures lie along one axis of the map picture: one run of `size` pixels
/// every `pitch` from `offset`.
struct HexRun {
    int offset = 0;
    int pitch = 1;
    int size = 0;

    /// How many of the run's hexes lie wholly in [from, to) and in the map's [0, total).
    int count_within(int from, int to, int total) const {
        to = std::min(to, total);
        const int first = std::max(0, -floor_div(-(from - offset), pitch)); // ceil
        const int last = floor_div(to - offset - size, pitch);
        return std::max(0, last - first + 1);
    }
};

/// The runs of the columns (across) and of the rows of odd and even columns (down).
const HexRun kColumns{kMapMargin, kColumnPitch, kHexPictureWidth};
const HexRun kOddRows{kMapMargin, kRowPitch, kHexPictureHeight};
const HexRun kEvenRows{kMapMargin + kEvenColumnDrop, kRowPitch, kHexPictureHeight};

/// True when [from, to) of an axis whose map is `total` long holds whole hexes: across,
/// two neighbouring columns (or every column the map has); down, a row of an odd and a
/// row of an even column (where the map has them). Either way any sheet whose two
/// stretches both hold whole hexes shows at least one hex whole.
bool holds_whole_hexes(bool across, int from, int to, int total) {
    if (from <= 0 && to >= total)
        return true;
    if (across)
        return kColumns.count_within(from, to, total) >=
               std::min(2, kColumns.count_within(0, total, total));
    for (const HexRun& run : {kOddRows, kEvenRows})
        if (run.count_within(0, total, total) > 0 && run.count_within(from, to, total) == 0)
            return false;
    return true;
}

/// The pieces of one axis: tile_axis(), then the last piece given to the sheet before it,
/// widened up to `wide_room`, when that saves a sheet, or else started earlier when it
/// would hold no whole hex.
std::vector<Span> plan_axis(bool across, int total, int room, int wide_room, int overlap) {
    std::vector<Span> spans = tile_axis(total, room, overlap);
    const std::size_t n = spans.size();
    if (n < 2)
        return spans;
    Span& before = spans[n - 2];
    if (total - before.start <= wide_room) {
        before.length = total - before.start;
        spans.pop_back();
        return spans;
    }
    int start = spans.back().start;
    while (!holds_whole_hexes(across, start, total, total) && total - (start - 1) <= room &&
           start - 1 > before.start + overlap)
        --start;
    before.length = start + overlap - before.start;
    spans.back() = {start, total - start};
    return spans;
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

namespace {

/// make_page_layout() in one orientation.
std::optional<QString> lay_out_sheets(QSize map_pixels, const PrintOptions& options, bool landscape,
                                      PageLayout& layout) {
    PageLayout out;
    out.landscape = landscape;
    out.paper_mm = landscape ? options.paper_mm.transposed() : options.paper_mm;
    const double margin = options.margin_mm;
    out.printable_mm = QRectF(margin, margin, out.paper_mm.width() - 2 * margin,
                              out.paper_mm.height() - 2 * margin);
    if (!(margin >= 0) || out.printable_mm.width() <= 0 || out.printable_mm.height() <= 0)
        return QStringLiteral("the margins of %1 mm leave no room on the paper").arg(margin);
    if (options.mode == PrintMode::Quick) {
        quick_layout(map_pixels, out);
        out.key_page = prints_terrain_key(options);
        layout = std::move(out);
        return std::nullopt;
    }
    if (!(options.hex_size_mm > 0))
        return QStringLiteral("the hex size must be more than 0");

    out.mm_per_pixel = mm_per_map_pixel(options.hex_size_mm);
    // Whole map pixels per page, so that neighbouring pages meet on a pixel boundary.
    const auto pixels_in = [&](double mm) { return int(std::floor(mm / out.mm_per_pixel)); };
    const int room_x = pixels_in(out.printable_mm.width());
    const int room_y = pixels_in(out.printable_mm.height());
    const double narrowest = std::min(margin, kMinimumMarginMm);
    const int wide_x = std::max(room_x, pixels_in(out.paper_mm.width() - 2 * narrowest));
    const int wide_y = std::max(room_y, pixels_in(out.paper_mm.height() - 2 * narrowest));
    if (options.mode == PrintMode::Safe)
        out.overlap_pixels = int(std::ceil(std::max(0.0, options.overlap_mm) / out.mm_per_pixel));
    if (room_x < 1 || room_y < 1)
        return QStringLiteral("a hex of %1 mm leaves no room on the paper")
            .arg(options.hex_size_mm);
    if (room_x <= out.overlap_pixels || room_y <= out.overlap_pixels)
        return QStringLiteral("an overlap of %1 mm leaves no room on the paper")
            .arg(options.overlap_mm);

    const long long columns = tile_count(map_pixels.width(), room_x, out.overlap_pixels);
    const long long rows = tile_count(map_pixels.height(), room_y, out.overlap_pixels);
    // Widening the last row or column saves at most one of each: far beyond the limit,
    // the plain count says how far.
    if ((columns - 1) * (rows - 1) > kMaxPrintPages)
        return QStringLiteral("the map needs %1 pages at a hex size of %2 mm; the most is %3")
            .arg(columns * rows)
            .arg(options.hex_size_mm)
            .arg(kMaxPrintPages);
    const std::vector<Span> xs =
        plan_axis(true, map_pixels.width(), room_x, wide_x, out.overlap_pixels);
    const std::vector<Span> ys =
        plan_axis(false, map_pixels.height(), room_y, wide_y, out.overlap_pixels);
    const long long sheets = (long long)(xs.size()) * (long long)(ys.size());
    if (sheets > kMaxPrintPages)
        return QStringLiteral("the map needs %1 pages at a hex size of %2 mm; the most is %3")
            .arg(sheets)
            .arg(options.hex_size_mm)
            .arg(kMaxPrintPages);

    out.columns = int(xs.size());
    out.rows = int(ys.size());
    out.assembly_page = options.mode == PrintMode::Safe;
    out.key_page = options.mode != PrintMode::Safe && prints_terrain_key(options);
    // A picture wider (higher) than the printable part is a widened one: in the middle.
    const auto corner = [](double size, double room_start, double room, double paper) {
        return size > room ? (paper - size) / 2 : room_start;
    };
    for (std::size_t r = 0; r < ys.size(); ++r) {
        for (std::size_t c = 0; c < xs.size(); ++c) {
            const QRect area(xs[c].start, ys[r].start, xs[c].length, ys[r].length);
            const QSizeF size(area.width() * out.mm_per_pixel, area.height() * out.mm_per_pixel);
            const QRectF& room = out.printable_mm;
            const QPointF at(
                corner(size.width(), room.left(), room.width(), out.paper_mm.width()),
                corner(size.height(), room.top(), room.height(), out.paper_mm.height()));
            out.pages.push_back({int(r) + 1, int(c) + 1, area, QRectF(at, size)});
        }
    }
    layout = std::move(out);
    return std::nullopt;
}

} // namespace

bool holds_whole_hex(const QRect& area, QSize map_pixels) {
    const QRect map(QPoint(0, 0), map_pixels);
    const QRect inside = area & map;
    for (int col = 1; hex_picture_rect(col, 1).left() < inside.right(); ++col) {
        for (int row = 1; hex_picture_rect(col, row).top() < inside.bottom(); ++row) {
            const QRect hex = hex_picture_rect(col, row);
            if (map.contains(hex) && inside.contains(hex))
                return true;
        }
    }
    return false;
}

std::optional<QString> make_page_layout(QSize map_pixels, const PrintOptions& options,
                                        PageLayout& layout) {
    if (map_pixels.isEmpty())
        return QStringLiteral("there is no map to print");
    if (options.orientation != PaperOrientation::Automatic)
        return lay_out_sheets(map_pixels, options,
                              options.orientation == PaperOrientation::Landscape, layout);
    PageLayout portrait, landscape;
    const auto portrait_error = lay_out_sheets(map_pixels, options, false, portrait);
    const auto landscape_error = lay_out_sheets(map_pixels, options, true, landscape);
    if (portrait_error && landscape_error)
        return portrait_error;
    bool take_landscape = bool(portrait_error);
    if (!portrait_error && !landscape_error)
        take_landscape = options.mode == PrintMode::Quick
                             ? landscape.mm_per_pixel > portrait.mm_per_pixel
                             : landscape.page_count() < portrait.page_count();
    layout = std::move(take_landscape ? landscape : portrait);
    return std::nullopt;
}

} // namespace qor
