// SPDX-License-Identifier: MIT
// Labels written over the reduced view at a size read on screen. Each character of a
// font size is drawn alone once, without antialiasing, as rows of bits; a label is the
// union of its characters' rows, each moved right by the advances before it in whole
// pixels, and its outline the label grown by a pixel each way, less the letters.
#include "view/screenlabels.h"

#include "model/floordiv.h"
#include "model/hexgeometry.h"
#include "model/hexlabels.h"
#include "tileset/tilesetrecords.h"
#include "view/textlayer.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace qor {

namespace {

/// The characters labels are built from: "0" to "9", then "-".
constexpr int kGlyphs = 11;

int glyph_index(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - u'0';
    return c == QLatin1Char('-') ? 10 : -1;
}

/// Digits shorter than this many pixels are no longer read: the smallest size written.
constexpr int kLeastDigitHeight = 5;

/// Rows of bits: bit x of rows[y] is column x. A label, outline included, fits 64 by 64.
constexpr int kMostSide = 64;
using BitRows = std::array<std::uint64_t, kMostSide>;

/// One character drawn alone: its rows from `top` (rows below the baseline's row when
/// positive, above when negative), bit 0 at the pen's column minus kPenColumn.
struct Glyph {
    int advance = 0;
    int top = 0;
    std::vector<std::uint64_t> rows;
};

/// Columns left of the pen kept when a character is drawn alone.
constexpr int kPenColumn = 8;

/// The characters of a font at one pixel size.
struct GlyphSize {
    int pixels = 0;
    bool readable = false; ///< its digits at least kLeastDigitHeight tall
    std::array<Glyph, kGlyphs> glyphs;
};

/// The sizes of one font, from its own size down to the smallest readable one.
struct FontGlyphs {
    QFont font;
    std::vector<GlyphSize> sizes;
};

Glyph draw_glyph(const QFont& crisp, QChar c) {
    const QFontMetrics metrics(crisp);
    QImage canvas(kMostSide, kMostSide, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    const int baseline = kMostSide / 2;
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(crisp);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(kPenColumn, baseline), QString(c));
    }
    Glyph glyph;
    glyph.advance = metrics.horizontalAdvance(c);
    int first = -1;
    for (int y = 0; y < kMostSide; ++y) {
        std::uint64_t bits = 0;
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < kMostSide; ++x)
            if (qGray(row[x]) >= 128)
                bits |= std::uint64_t(1) << x;
        if (bits && first < 0)
            first = y;
        if (first >= 0)
            glyph.rows.push_back(bits);
    }
    while (!glyph.rows.empty() && glyph.rows.back() == 0)
        glyph.rows.pop_back();
    glyph.top = first - baseline;
    return glyph;
}

GlyphSize draw_size(const QFont& font, int pixels) {
    QFont crisp = font;
    crisp.setPixelSize(pixels);
    crisp.setStyleStrategy(QFont::StyleStrategy(crisp.styleStrategy() | QFont::NoAntialias));
    GlyphSize size;
    size.pixels = pixels;
    for (int g = 0; g < kGlyphs; ++g)
        size.glyphs[std::size_t(g)] =
            draw_glyph(crisp, g == 10 ? QLatin1Char('-') : QLatin1Char(char('0' + g)));
    size.readable = int(size.glyphs[0].rows.size()) >= kLeastDigitHeight;
    return size;
}

/// The sizes of `font`, per thread; a map is drawn in one font at a time.
const FontGlyphs& glyphs_of(const QFont& font) {
    thread_local std::vector<std::unique_ptr<FontGlyphs>> fonts;
    thread_local const FontGlyphs* last = nullptr;
    if (last && last->font == font)
        return *last;
    for (const auto& known : fonts)
        if (known->font == font)
            return *(last = known.get());
    if (fonts.size() >= 8)
        fonts.clear();
    auto made = std::make_unique<FontGlyphs>();
    made->font = font;
    for (int pixels = std::min(font_pixel_size(font), kMostSide / 2); pixels >= 1; --pixels) {
        made->sizes.push_back(draw_size(font, pixels));
        if (!made->sizes.back().readable) {
            made->sizes.pop_back();
            break;
        }
    }
    fonts.push_back(std::move(made));
    return *(last = fonts.back().get());
}

/// A label at one size: its letters and outline, bit 0 and row 0 the box's top-left.
struct Written {
    int width = 0;
    int height = 0;
    BitRows letters{};
    BitRows outline{};
};

/// `text` at `size` with its outline; false where it is no label or larger than 64 by
/// 64 pixels.
bool write_at(const GlyphSize& size, const QString& text, Written& out) {
    // The letters with the pen's row kMostSide / 2 as the baseline, from column 0.
    BitRows rows{};
    int top = kMostSide, bottom = -1;
    std::uint64_t columns = 0;
    int pen = 0;
    for (const QChar c : text) {
        const int g = glyph_index(c);
        if (g < 0)
            return false;
        const Glyph& glyph = size.glyphs[std::size_t(g)];
        if (pen >= kMostSide)
            return false;
        for (std::size_t r = 0; r < glyph.rows.size(); ++r) {
            const int y = kMostSide / 2 + glyph.top + int(r);
            if (y < 0 || y >= kMostSide)
                return false;
            const std::uint64_t bits = glyph.rows[r] << pen;
            if ((bits >> pen) != glyph.rows[r])
                return false; // past 64 columns
            rows[std::size_t(y)] |= bits;
            columns |= bits;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        pen += glyph.advance;
    }
    if (bottom < 0)
        return false;
    const int left = std::countr_zero(columns);
    const int right = 63 - std::countl_zero(columns);
    out.width = right - left + 3;
    out.height = bottom - top + 3;
    if (out.width > kMostSide || out.height > kMostSide)
        return false;
    // Letters one pixel in from the box's edges, for the outline.
    out.letters = {};
    for (int y = top; y <= bottom; ++y)
        out.letters[std::size_t(y - top + 1)] = (rows[std::size_t(y)] >> left) << 1;
    for (int y = 0; y < out.height; ++y) {
        std::uint64_t grown = out.letters[std::size_t(y)];
        if (y > 0)
            grown |= out.letters[std::size_t(y - 1)];
        if (y + 1 < out.height)
            grown |= out.letters[std::size_t(y + 1)];
        grown |= (grown << 1) | (grown >> 1);
        out.outline[std::size_t(y)] = grown & ~out.letters[std::size_t(y)];
    }
    return true;
}

/// `text` written as large as fits `room`; false where it does not fit at any size.
bool write_to_fit(const QString& text, const QFont& font, QSize room, Written& out) {
    for (const GlyphSize& size : glyphs_of(font).sizes)
        if (write_at(size, text, out) && out.width <= room.width() && out.height <= room.height())
            return true;
    return false;
}

/// The box of a written label centred in `room`.
QRect centred(const Written& written, const QRect& room) {
    return {room.left() + (room.width() - written.width) / 2,
            room.top() + (room.height() - written.height) / 2, written.width, written.height};
}

/// Paints `written` with its box's top-left at `at` in `target`, clipped to it.
void paint(QImage& target, const Written& written, QPoint at, QRgb ink) {
    const int width = target.width();
    const int height = target.height();
    for (int y = 0; y < written.height; ++y) {
        const int ty = at.y() + y;
        if (ty < 0 || ty >= height)
            continue;
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(ty));
        const auto lay = [&](std::uint64_t bits, QRgb colour) {
            for (; bits; bits &= bits - 1) {
                const int tx = at.x() + std::countr_zero(bits);
                if (tx >= 0 && tx < width)
                    line[tx] = colour;
            }
        };
        lay(written.outline[std::size_t(y)], 0xff000000u);
        lay(written.letters[std::size_t(y)], ink);
    }
}

} // namespace

QRect screen_label_room(int col, int row, LabelKind kind, const ComposeScale& zoom) {
    const QRect picture = hex_picture_rect(col, row);
    const auto reduced = [&](int v) { return floor_div(v * zoom.num, zoom.den); };
    const int y0 = reduced(picture.top());
    const int y1 = reduced(picture.top() + kHexPictureHeight);
    // A pixel in from the hex's top and bottom edges: at 25 % no label fits.
    const int middle = y0 + (y1 - y0) / 2;
    if (kind == LabelKind::HexNumber) {
        // The upper half, as wide as the picture: the neighbours left and right carry
        // their numbers half a hex lower, beside this hex's tag.
        const int x0 = reduced(picture.left());
        return {x0, y0 + 1, reduced(picture.left() + kHexPictureWidth) - x0, middle - y0 - 1};
    }
    // The lower half, between the ends of the neighbours' pictures (which no other hex
    // covers), beside the neighbours' numbers.
    const int x0 = reduced(picture.left() + kHexPictureWidth - kColumnPitch);
    return {x0, middle, reduced(picture.left() + kColumnPitch) - x0, y1 - 1 - middle};
}

QRect screen_label_box(const QString& text, const QFont& font, const QRect& room) {
    Written written;
    if (!write_to_fit(text, font, room.size(), written))
        return {};
    return centred(written, room);
}

void draw_screen_labels(QImage& target, const MapScene& s, const QRect& map_area,
                        const ComposeScale& zoom) {
    if (target.isNull() || target.depth() != 32 || !zoom.reduces() || !s.look.labels)
        return;
    const QPoint origin(floor_div(map_area.left() * zoom.num, zoom.den),
                        floor_div(map_area.top() * zoom.num, zoom.den));
    const QFont& font = s.look.font.font;
    const QRgb ink = s.look.font.color.rgb() | 0xff000000u;
    const HexRange range = visible_range(map_area, s.map_width(), s.map_height());
    Written written;
    const auto write = [&](const QString& text, const QRect& room) {
        if (write_to_fit(text, font, room.size(), written))
            paint(target, written, centred(written, room).topLeft() - origin, ink);
    };
    for (int col = range.first_col; col <= range.last_col; ++col) {
        for (int row = range.first_row; row <= range.last_row; ++row) {
            const hexcell& hex = s.map.at(col, row);
            if (hex.level_tag)
                write(level_tag_text(hex.level),
                      screen_label_room(col, row, LabelKind::LevelTag, zoom));
            if (s.look.hex_numbering)
                write(hex_number_text(col, row),
                      screen_label_room(col, row, LabelKind::HexNumber, zoom));
        }
    }
}

} // namespace qor
