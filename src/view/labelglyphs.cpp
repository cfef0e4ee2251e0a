// SPDX-License-Identifier: MIT
// A label's letter pixels built from the shapes of its characters, each drawn alone once.
//
// A label is digits and "-". Drawn without antialiasing, a text is the union of its
// glyphs' pixels, each glyph with its pen at the text box's left plus the advances of
// the characters before it, kept in 1/64 pixels. Where the font neither kerns nor
// substitutes between these characters, a glyph with its pen at p is the glyph drawn
// alone with its pen at the fraction p mod 64, moved right by p / 64 whole pixels. A
// label's shape is then the union of cached glyph shapes:
//
//     pen  0        447       894      1341   (1/64 px: "0101", advances 447 and 447)
//          "0"@0  + "1"@63  + "0"@62 + "1"@61   moved 0, 6, 13, 20 pixels
//
// and fitting a label to its room needs no font metrics either: its advance is the sum
// of the characters' advances, rounded to whole pixels as metrics round it.
//
// All of this is checked once per font size and place, against the texts drawn whole
// for a set of texts that puts every character beside every other and in every position
// of a long number. A font or place that fails keeps the whole-text drawing
// (compose_label_letters answers false).
#include "view/textlayerinternal.h"

#include "tileset/tilesetrecords.h"
#include "view/textlayer.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>

namespace qor {

namespace {

/// The characters labels are built from: "0" to "9", then "-".
constexpr int kGlyphs = 11;
constexpr int kMinusGlyph = 10;

/// The longest label built from glyphs; longer texts are drawn whole.
constexpr int kMaxGlyphLabel = 12;

/// The index of `c` among the label characters, or -1.
int glyph_index(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    return c == u'-' ? kMinusGlyph : -1;
}

QChar glyph_char(int glyph) {
    return glyph == kMinusGlyph ? QLatin1Char('-') : QLatin1Char(char('0' + glyph));
}

/// A row of the hex picture fits in 64 bits, bit x for column x.
static_assert(kHexPictureWidth <= 64);

/// Pen positions are in 1/64 pixels, as the text layout keeps them.
constexpr int kPenUnits = 64;

/// A glyph drawn alone at a place: its rows of pixels from row `top` down, each as bits
/// with bit 0 at column `left` of the hex picture (which may be left of the picture).
struct GlyphShape {
    bool drawn = false;
    /// Wider than 64 pixels: not built from.
    bool wide = false;
    int top = 0;
    int left = 0;
    std::vector<std::uint64_t> rows;
};

/// A label's pixels as bits, one 64-bit word a row (59 columns), built before they are
/// listed in increasing order.
using LabelRows = LetterRows;

/// The glyphs of one font size with the text box at one place, each drawn alone at
/// every pen fraction a label has asked for, and whether building labels from them was
/// checked to give the whole-text pixels.
struct PlacedGlyphs {
    QPoint point;
    bool exact = false;
    std::array<GlyphShape, kGlyphs * kPenUnits> glyphs;
};

/// One size fit_label_font may choose for a font: the font itself, or a pixel size
/// below it.
struct FontSize {
    QFont font;
    /// What fitting compares with the room: the ascent, and the advances of the
    /// characters, whose sum rounded is a label's advance where `fits_by_sum`.
    int ascent = 0;
    std::array<int, kGlyphs> fit_advance{};
    bool fits_by_sum = false;
    /// Where the pen moves when the label is drawn without antialiasing: a glyph
    /// stands at the sum of the pen advances before it where `pens_by_sum`.
    std::array<int, kGlyphs> pen_advance{};
    bool pens_measured = false;
    bool pens_by_sum = false;
    std::vector<std::unique_ptr<PlacedGlyphs>> places;
};

/// A font as given and the sizes fitting has asked for so far.
struct FontSizes {
    QFont font;
    int pixel_size = 1;
    std::vector<std::unique_ptr<FontSize>> sizes;
};

/// The texts a font size is checked with: every character beside every other, each
/// character six times over, runs of the digits in every position at lengths 1 to 6
/// forwards and backwards, and "-" before each of them.
const QStringList& check_texts() {
    static const QStringList texts = [] {
        QStringList list;
        for (int a = 0; a < kGlyphs; ++a)
            for (int b = 0; b < kGlyphs; ++b)
                list << QString(glyph_char(a)) + glyph_char(b);
        for (int a = 0; a < kGlyphs; ++a)
            list << QString(6, glyph_char(a));
        for (int start = 0; start < 10; ++start)
            for (int length = 1; length <= 6; ++length) {
                QString up;
                QString down;
                for (int i = 0; i < length; ++i) {
                    up += glyph_char((start + i) % 10);
                    down += glyph_char((start + 10 - i) % 10);
                }
                list << up << down << QLatin1Char('-') + up << QLatin1Char('-') + down;
            }
        list.removeDuplicates();
        return list;
    }();
    return texts;
}

/// `advance` (pixels) in pen units, or -1 when it is not a whole number of them.
int in_pen_units(qreal advance) {
    const qreal units = advance * kPenUnits;
    return units == std::floor(units) ? int(units) : -1;
}

/// The sum of `advance` over the characters of `text`, in pen units.
int advance_sum(const std::array<int, kGlyphs>& advance, const QString& text) {
    int sum = 0;
    for (const QChar c : text)
        sum += advance[std::size_t(glyph_index(c.unicode()))];
    return sum;
}

/// Measures the advances of the characters of `font` as metrics give them and checks
/// that every check text's advance, exact and in whole pixels, follows from them: no
/// kerning, no substitutions between these characters.
std::unique_ptr<FontSize> measure_fit(const QFont& font) {
    auto size = std::make_unique<FontSize>();
    size->font = font;
    const QFontMetrics metrics(font);
    const QFontMetricsF exact(font);
    size->ascent = metrics.ascent();
    bool by_sum = true;
    for (int g = 0; g < kGlyphs; ++g) {
        size->fit_advance[std::size_t(g)] = in_pen_units(exact.horizontalAdvance(glyph_char(g)));
        by_sum = by_sum && size->fit_advance[std::size_t(g)] >= 0;
    }
    for (const QString& text : check_texts()) {
        if (!by_sum)
            break;
        const int sum = advance_sum(size->fit_advance, text);
        by_sum = in_pen_units(exact.horizontalAdvance(text)) == sum &&
                 metrics.horizontalAdvance(text) == (sum + kPenUnits / 2) / kPenUnits;
    }
    size->fits_by_sum = by_sum;
    return size;
}

/// Measures the pen advances of the characters as the drawing in the hex picture takes
/// them (crisp, on an image), and checks the check texts' advances follow from them.
void measure_pens(FontSize& size) {
    size.pens_measured = true;
    QFont crisp = size.font;
    crisp.setStyleStrategy(QFont::StyleStrategy(crisp.styleStrategy() | QFont::NoAntialias));
    const QImage device(1, 1, QImage::Format_RGB32);
    const QFontMetricsF exact(crisp, &device);
    bool by_sum = true;
    for (int g = 0; g < kGlyphs; ++g) {
        size.pen_advance[std::size_t(g)] = in_pen_units(exact.horizontalAdvance(glyph_char(g)));
        by_sum = by_sum && size.pen_advance[std::size_t(g)] >= 0;
    }
    for (const QString& text : check_texts()) {
        if (!by_sum)
            break;
        by_sum = in_pen_units(exact.horizontalAdvance(text)) == advance_sum(size.pen_advance, text);
    }
    size.pens_by_sum = by_sum;
}

/// The size of `sizes` that fit_label_font takes at `level` (0 the font as given, then
/// one pixel smaller at each level, down to 1 pixel), measured on first use.
const FontSize& size_at(FontSizes& sizes, int level) {
    while (int(sizes.sizes.size()) <= level) {
        QFont font = sizes.font;
        const int k = int(sizes.sizes.size());
        if (k > 0)
            font.setPixelSize(std::max(sizes.pixel_size - k, 1));
        sizes.sizes.push_back(measure_fit(font));
    }
    return *sizes.sizes[std::size_t(level)];
}

/// The last level: fitting gives up at 1 pixel.
int last_level(const FontSizes& sizes) {
    return std::max(sizes.pixel_size - 1, 1);
}

/// Draws one glyph alone with the pen at `point` plus `fraction` pen units, in the hex
/// picture widened to the left by its own width, so that pixels left of the picture
/// (which a later pen position brings in) are kept.
GlyphShape draw_glyph(const QFont& font, int glyph, QPoint point, int fraction) {
    const QSize canvas(2 * kHexPictureWidth, kHexPictureHeight);
    const QPointF pen(point.x() + kHexPictureWidth + qreal(fraction) / kPenUnits, point.y());
    const auto pixels = draw_fitted_letters(QString(glyph_char(glyph)), font, pen, canvas);
    GlyphShape shape;
    shape.drawn = true;
    if (pixels.empty())
        return shape;
    // The canvas's column kHexPictureWidth is the picture's column 0.
    int left = canvas.width();
    int right = 0;
    for (const std::uint16_t offset : pixels) {
        left = std::min(left, offset % canvas.width());
        right = std::max(right, offset % canvas.width());
    }
    shape.wide = right - left >= 64;
    shape.left = left - kHexPictureWidth;
    shape.top = pixels.front() / canvas.width();
    shape.rows.assign(std::size_t(pixels.back() / canvas.width() - shape.top + 1), 0);
    for (const std::uint16_t offset : pixels) {
        const int bit = offset % canvas.width() - left;
        if (bit < 64)
            shape.rows[std::size_t(offset / canvas.width() - shape.top)] |= std::uint64_t(1) << bit;
    }
    return shape;
}

/// Adds `shape` moved `shift` whole pixels right to `label`. Bits past the picture's
/// right edge are cleared when the pixels are listed.
void add_glyph(const GlyphShape& shape, int shift, LabelRows& label) {
    const int at = shape.left + shift; // the picture column of the rows' bit 0
    if (shape.rows.empty() || at >= 64 || at <= -64)
        return;
    const int rows = int(shape.rows.size());
    std::uint64_t* const into = label.bits.data() + shape.top;
    if (at >= 0)
        for (int r = 0; r < rows; ++r)
            into[r] |= shape.rows[std::size_t(r)] << at;
    else
        for (int r = 0; r < rows; ++r)
            into[r] |= shape.rows[std::size_t(r)] >> -at;
    label.top = std::min(label.top, shape.top);
    label.bottom = std::max(label.bottom, shape.top + rows);
}

/// Lists the pixels of `label` as offsets y * 59 + x in increasing order.
void list_pixels(const LabelRows& label, std::vector<std::uint16_t>& letters) {
    std::array<std::uint16_t, kHexPictureWidth * kHexPictureHeight> listed;
    std::uint16_t* out = listed.data();
    for (int y = label.top; y < label.bottom; ++y) {
        std::uint64_t bits = label.bits[std::size_t(y)];
        while (bits != 0) {
            *out++ = std::uint16_t(y * kHexPictureWidth + std::countr_zero(bits));
            bits &= bits - 1; // the lowest pixel is listed
        }
    }
    letters.assign(listed.data(), out);
}

/// Builds the rows of `text` (label characters only) from the glyphs of `placed`: each
/// glyph's shape at its pen fraction, moved by the pen's whole pixels, and clears what
/// lies past the picture's right edge. A glyph at a fraction not met before is drawn
/// first. False where a glyph is too wide to be built from.
bool compose(PlacedGlyphs& placed, const FontSize& size, const char16_t* text, int length,
             LabelRows& label) {
    label = LabelRows{};
    int pen = 0;
    for (int i = 0; i < length; ++i) {
        const int g = glyph_index(text[i]);
        GlyphShape& shape = placed.glyphs[std::size_t(g * kPenUnits + pen % kPenUnits)];
        if (!shape.drawn)
            shape = draw_glyph(size.font, g, placed.point, pen % kPenUnits);
        if (shape.wide)
            return false;
        add_glyph(shape, pen / kPenUnits, label);
        pen += size.pen_advance[std::size_t(g)];
    }
    constexpr std::uint64_t kPictureColumns = (std::uint64_t(1) << kHexPictureWidth) - 1;
    for (int y = label.top; y < label.bottom; ++y)
        label.bits[std::size_t(y)] &= kPictureColumns;
    return true;
}

/// The glyphs of `size` at `point`, checked against whole texts on first use.
PlacedGlyphs& glyphs_at(FontSize& size, QPoint point) {
    for (const auto& placed : size.places)
        if (placed->point == point)
            return *placed;
    auto placed = std::make_unique<PlacedGlyphs>();
    placed->point = point;
    bool exact = true;
    LabelRows rows;
    std::vector<std::uint16_t> built;
    const QSize picture(kHexPictureWidth, kHexPictureHeight);
    for (const QString& text : check_texts()) {
        if (!compose(*placed, size, reinterpret_cast<const char16_t*>(text.utf16()),
                     int(text.size()), rows)) {
            exact = false;
            break;
        }
        list_pixels(rows, built);
        if (built != draw_fitted_letters(text, size.font, point, picture)) {
            exact = false;
            break;
        }
    }
    placed->exact = exact;
    size.places.push_back(std::move(placed));
    return *size.places.back();
}

/// Fonts whose glyphs are kept; a map is drawn in one font, and a font's glyphs take
/// some tens of kilobytes a place.
constexpr std::size_t kCachedFonts = 8;

/// The sizes of `font`, kept per thread; the last font asked for is found first. Past
/// kCachedFonts fonts all are dropped and measured again when asked for.
FontSizes& sizes_of(const QFont& font) {
    thread_local std::vector<std::unique_ptr<FontSizes>> fonts;
    thread_local FontSizes* last = nullptr;
    if (last && last->font == font)
        return *last;
    const auto found = std::find_if(fonts.begin(), fonts.end(),
                                    [&](const auto& sizes) { return sizes->font == font; });
    if (found != fonts.end())
        return *(last = found->get());
    if (fonts.size() >= kCachedFonts)
        fonts.clear();
    auto sizes = std::make_unique<FontSizes>();
    sizes->font = font;
    sizes->pixel_size = font_pixel_size(font);
    fonts.push_back(std::move(sizes));
    return *(last = fonts.back().get());
}

/// The level fit_label_font takes for a text of `glyph_count` characters of each kind:
/// the first size whose advance and ascent fit the room, else the last. -1 where a size
/// on the way does not give advances by sums.
int fitted_level(FontSizes& sizes, const std::array<int, kGlyphs>& glyph_count, QSize room) {
    const int last = last_level(sizes);
    for (int level = 0;; ++level) {
        const FontSize& fit = size_at(sizes, level);
        if (!fit.fits_by_sum)
            return -1;
        int advance = 0;
        for (int g = 0; g < kGlyphs; ++g)
            advance += glyph_count[std::size_t(g)] * fit.fit_advance[std::size_t(g)];
        advance = (advance + kPenUnits / 2) / kPenUnits; // rounded as metrics round it
        if (level == last || (advance <= room.width() && fit.ascent <= room.height()))
            return level;
    }
}

} // namespace

bool compose_label_rows(const QString& text, const QFont& font, QPoint point, QSize room,
                        LetterRows& rows) {
    const auto* chars = reinterpret_cast<const char16_t*>(text.utf16());
    const int length = int(text.size());
    if (length > kMaxGlyphLabel || point.x() < 0 || point.y() < 0 ||
        point.x() >= kHexPictureWidth || point.y() >= kHexPictureHeight)
        return false;
    std::array<int, kGlyphs> glyph_count{};
    for (int i = 0; i < length; ++i) {
        const int g = glyph_index(chars[i]);
        if (g < 0)
            return false;
        ++glyph_count[std::size_t(g)];
    }
    FontSizes& sizes = sizes_of(font);
    const int level = fitted_level(sizes, glyph_count, room);
    if (level < 0)
        return false;
    FontSize& size = *sizes.sizes[std::size_t(level)];
    if (!size.pens_measured)
        measure_pens(size);
    if (!size.pens_by_sum)
        return false;
    PlacedGlyphs& placed = glyphs_at(size, point);
    if (!placed.exact)
        return false;
    return compose(placed, size, chars, length, rows);
}

bool compose_label_letters(const QString& text, const QFont& font, QPoint point, QSize room,
                           std::vector<std::uint16_t>& letters) {
    LabelRows rows;
    if (!compose_label_rows(text, font, point, room, rows))
        return false;
    list_pixels(rows, letters);
    return true;
}

} // namespace qor
