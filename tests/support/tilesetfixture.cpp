// SPDX-License-Identifier: MIT
#include "support/tilesetfixture.h"

#include "support/fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <cstdlib>

namespace qor::test {

namespace {

constexpr int kW = 59; // hex picture width
constexpr int kH = 51; // hex picture height
// In the masks black marks the pixels a piece covers and white the rest; the sprites are black
// outside their shapes.
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;

// The number goes into the blue channel of icon and tool bar colours, so reordering TinyKind
// changes those colours.
int kindNumber(TinyKind kind) {
    return int(kind);
}

/// Columns inset from each side at row y, giving a flat-topped hexagon: 15 at the top
/// and bottom rows, 0 at the middle row.
int hexInset(int y) {
    // Adding 25 before dividing by 51 rounds to the nearest column. Row 0 gives 775 / 51 = 15, row
    // 10 gives 475 / 51 = 9 and row 25 gives 25 / 51 = 0; the absolute value makes the lower half
    // mirror the upper.
    return (15 * std::abs(2 * y - 50) + 25) / 51;
}

bool insideHex(int x, int y) {
    // The right bound is exclusive, which keeps the row symmetric: row 0 covers columns 15 to 43,
    // and row 25 all 59.
    const int inset = hexInset(y);
    return x >= inset && x < kW - inset;
}

// The painter ends on return, so the caller can copy or save the image straight away.
void fill(QImage& image, const QRect& rect, QRgb colour) {
    QPainter p(&image);
    p.fillRect(rect, QColor::fromRgb(colour));
}

QImage blankSheet(int columns, int rows, QRgb colour) {
    return solidImage(kW * columns, kH * rows, colour);
}

/// A sheet of `columns` by `rows` pieces; piece (row r, column c), both from 1, gets
/// patch(r, c) filled with colour(r, c).
template <typename PatchFn, typename ColourFn>
QImage patchSheet(int columns, int rows, QRgb background, PatchFn patch, ColourFn colour) {
    // Patches are given in the coordinates of a single piece and moved to their cell afterwards.
    // Piece (2, 3) moves by 118 across and 51 down, so the same patch functions serve both sheets
    // and single pictures.
    QImage sheet = blankSheet(columns, rows, background);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            fill(sheet, patch(r, c).translated(kW * (c - 1), kH * (r - 1)), colour(r, c));
    return sheet;
}

// Writes CR LF itself, so the bytes are the same on every platform.
QString infoLine(const QString& text) {
    return text + QStringLiteral("\r\n");
}

// The base must match the file name, without folder or ending, that the write functions below give
// to the set's pictures.
QString record(const QString& header, const QString& base, const QString& name) {
    return infoLine(header) + infoLine(base) + infoLine(name);
}

// A zone without sheets gets "-" in place of a base name but still names an icon, which
// writeEdgeSets() writes for it all the same.
QString zoneRecord(int z, const TinyZone& zone) {
    const QString sheet = zone.has_sheets ? QStringLiteral("zone%1").arg(z) : QStringLiteral("-");
    return record(QStringLiteral("[ZONE]"), sheet, QStringLiteral("Zone %1").arg(z)) +
           infoLine(QStringLiteral("zoneicon%1").arg(z)) +
           infoLine(QString::number(zone.ground_index)) +
           infoLine(QString::number(zone.water_index)) +
           infoLine(QString::number(zone.hills_index)) + infoLine(QString::number(zone.default_on));
}

/// Writes the icon and the tool bar picture of one set.
bool writePreviews(const QString& dir, const QString& base, TinyKind kind, int k) {
    // The icon and the tool bar picture share a file name and differ in folder, size and colour,
    // so a test can tell which of them was loaded.
    return writeBmp(dir + QStringLiteral("/icons/") + base + QStringLiteral(".bmp"),
                    solidImage(65, 57, iconColour(kind, k))) &&
           writeBmp(dir + QStringLiteral("/toolbar/") + base + QStringLiteral(".bmp"),
                    solidImage(16, 16, toolbarColour(kind, k)));
}

bool writeSprite(const QString& dir, const QString& folder, const QString& base,
                 const QImage& image) {
    return writeBmp(dir + u'/' + folder + u'/' + base + QStringLiteral(".bmp"), image);
}

bool writeFixed(const QString& dir, bool hexagon) {
    // The position in this list also picks the colour through fixedIconColour(), so reordering the
    // names changes the expected pictures. The names reach the disk with their case as written
    // here.
    const char* names[] = {"clear", "Raise", "lower", "tags"};
    bool ok = writeSprite(dir, QStringLiteral("masks"), QStringLiteral("ground"),
                          groundMaskImage(hexagon));
    for (int i = 0; i < 4; ++i)
        ok = ok && writeBmp(dir + QStringLiteral("/icons/") + QString::fromLatin1(names[i]) +
                                QStringLiteral(".bmp"),
                            solidImage(65, 57, fixedIconColour(i)));
    return ok;
}

// A colour override in the options reaches the sprite alone; the previews keep the colours derived
// from kind and number. No mask is written here, since all grounds share the one from
// writeFixed().
bool writeGrounds(const QString& dir, const TinyTilesetOptions& o) {
    for (int k = 0; k < o.grounds; ++k) {
        const QString base = QStringLiteral("ground%1").arg(k);
        if (!writeSprite(dir, QStringLiteral("sprites"), base,
                         groundSpriteIn(o.groundColourOf(k), o.hex_ground_mask)) ||
            !writePreviews(dir, base, TinyKind::Ground, k))
            return false;
    }
    return true;
}

// The mask is the same picture for every feature but is saved under each feature's own base name.
bool writeFeatures(const QString& dir, const TinyTilesetOptions& o) {
    for (int k = 0; k < o.features; ++k) {
        const QString base = QStringLiteral("feature%1").arg(k);
        if (!writeSprite(dir, QStringLiteral("sprites"), base,
                         featureSpriteIn(o.featureColourOf(k))) ||
            !writeSprite(dir, QStringLiteral("masks"), base, featureMask()) ||
            !writePreviews(dir, base, TinyKind::Feature, k))
            return false;
    }
    return true;
}

// Hills get sheets without previews. Zones get previews even when they have no sheets, so the icon
// is written outside the sheet condition.
bool writeEdgeSets(const QString& dir, const TinyTilesetOptions& o) {
    for (int h = 0; h < o.hills; ++h) {
        const QString base = QStringLiteral("hill%1").arg(h);
        if (!writeSprite(dir, QStringLiteral("sprites"), base, hillSheet(h)) ||
            !writeSprite(dir, QStringLiteral("masks"), base, edgeMaskSheet()))
            return false;
    }
    for (int z = 0; z < int(o.zones.size()); ++z) {
        const QString base = QStringLiteral("zone%1").arg(z);
        if (o.zones[size_t(z)].has_sheets &&
            (!writeSprite(dir, QStringLiteral("sprites"), base, zoneSheet(z)) ||
             !writeSprite(dir, QStringLiteral("masks"), base, edgeMaskSheet())))
            return false;
        if (!writePreviews(dir, QStringLiteral("zoneicon%1").arg(z), TinyKind::Zone, z))
            return false;
    }
    return true;
}

bool writeRoads(const QString& dir, const TinyTilesetOptions& o) {
    for (int r = 0; r < o.roads; ++r) {
        const QString base = QStringLiteral("road%1").arg(r);
        if (!writeSprite(dir, QStringLiteral("sprites"), base, roadSheet(r)) ||
            !writeSprite(dir, QStringLiteral("masks"), base, roadMaskSheet()) ||
            !writePreviews(dir, base, TinyKind::Road, r))
            return false;
    }
    for (int e = 0; e < o.hexsides; ++e) {
        const QString base = QStringLiteral("hexside%1").arg(e);
        if (!writeSprite(dir, QStringLiteral("sprites"), base, hexsideSheet(e)) ||
            !writeSprite(dir, QStringLiteral("masks"), base, edgeMaskSheet()) ||
            !writePreviews(dir, base, TinyKind::Hexside, e))
            return false;
    }
    // The entries are set numbers, so a list holding just 1 writes hexside1_low. tinyTilesetInfo()
    // has no line for these sheets, which leaves the file name as their one link to the set.
    for (const int e : o.low_hexsides) {
        const QString base = QStringLiteral("hexside%1_low").arg(e);
        if (!writeSprite(dir, QStringLiteral("sprites"), base, hexsideLowSheet(e)) ||
            !writeSprite(dir, QStringLiteral("masks"), base, lowEdgeMaskSheet()))
            return false;
    }
    return true;
}

} // namespace

// Replaces any default zones: zone 0 has no sheets, and the others take the defaults of TinyZone.
// A count of 0 or less leaves the list empty.
TinyTilesetOptions TinyTilesetOptions::withZones(int count) {
    TinyTilesetOptions o;
    o.zones.clear();
    for (int z = 0; z < count; ++z)
        o.zones.push_back(z == 0 ? TinyZone{false, 0, 0, 0, 1} : TinyZone{});
    return o;
}

// A list shorter than the number of sets overrides the first ones and leaves the rest at their
// defaults. With two colours given, set 2 still gets groundColour(2), which is (200, 34, 30).
QRgb TinyTilesetOptions::groundColourOf(int k) const {
    return k >= 0 && k < int(ground_colours.size()) ? ground_colours[size_t(k)] : groundColour(k);
}

QRgb TinyTilesetOptions::featureColourOf(int k) const {
    return k >= 0 && k < int(feature_colours.size()) ? feature_colours[size_t(k)]
                                                     : featureColour(k);
}

// Returns an empty string on success, otherwise a message for the first step that failed; files
// written before that stay on disk. The info file comes last, so it is not written unless the
// pictures it names were saved.
QString writeTinyTileset(const QString& dir, const TinyTilesetOptions& options) {
    if (!QDir().mkpath(dir))
        return QStringLiteral("cannot create ") + dir;
    if (!writeFixed(dir, options.hex_ground_mask))
        return QStringLiteral("cannot write the fixed pictures in ") + dir;
    if (!writeGrounds(dir, options) || !writeFeatures(dir, options) ||
        !writeEdgeSets(dir, options) || !writeRoads(dir, options))
        return QStringLiteral("cannot write the set pictures in ") + dir;
    if (options.write_info_file &&
        !writeFile(dir + QStringLiteral("/QORtiles.inf"), tinyTilesetInfo(options)))
        return QStringLiteral("cannot write QORtiles.inf in ") + dir;
    return {};
}

// Repeats the base names and numbering of the write functions, so a change to either must be made
// in both. The numbers restart at 0 for each kind.
QByteArray tinyTilesetInfo(const TinyTilesetOptions& o) {
    QString text = infoLine(QStringLiteral("# tiny synthetic tileset for tests"));
    for (int k = 0; k < o.grounds; ++k)
        text += record(QStringLiteral("[GROUND]"), QStringLiteral("ground%1").arg(k),
                       QStringLiteral("Ground %1").arg(k));
    for (int k = 0; k < o.features; ++k)
        text += record(QStringLiteral("[FEATURE]"), QStringLiteral("feature%1").arg(k),
                       QStringLiteral("Feature %1").arg(k));
    for (int h = 0; h < o.hills; ++h)
        text += record(QStringLiteral("[HILL]"), QStringLiteral("hill%1").arg(h),
                       QStringLiteral("Hill %1").arg(h));
    for (int z = 0; z < int(o.zones.size()); ++z)
        text += zoneRecord(z, o.zones[size_t(z)]);
    for (int r = 0; r < o.roads; ++r)
        text += record(QStringLiteral("[ROAD]"), QStringLiteral("road%1").arg(r),
                       QStringLiteral("Road %1").arg(r));
    for (int e = 0; e < o.hexsides; ++e)
        text += record(QStringLiteral("[HEXSIDE]"), QStringLiteral("hexside%1").arg(e),
                       QStringLiteral("Hexside %1").arg(e));
    return text.toLatin1();
}

QImage blockEnlarged(const QImage& image, int factor) {
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage out(source.size() * factor, QImage::Format_RGB32);
    // Integer division repeats source pixels without blending, so masks stay purely black and
    // white. With factor 4, output columns 0 to 3 read source column 0 and columns 4 to 7 read
    // column 1. The factor must be at least 1.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, source.pixel(x / factor, y / factor));
    return out;
}

QString writePlainHires(const QString& dir) {
    for (const char* folder : {"sprites", "masks", "icons", "toolbar"}) {
        const QString sub = QString::fromLatin1(folder);
        // The list comes from what is on disk, so the normal pictures have to be written first. A
        // missing or empty folder gives an empty list and is passed over without an error.
        const QStringList names =
            QDir(dir + u'/' + sub).entryList({QStringLiteral("*.bmp")}, QDir::Files);
        for (const QString& name : names) {
            const QImage normal(dir + u'/' + sub + u'/' + name, "BMP");
            if (normal.isNull() || !writeBmp(dir + QStringLiteral("/hires/") + sub + u'/' + name,
                                             blockEnlarged(normal, 4)))
                return QStringLiteral("cannot write the high-resolution ") + sub + u'/' + name;
        }
    }
    return {};
}

// Creates the parent folder first, so callers need not prepare icons, masks or hires themselves.
// The result of mkpath() is not looked at: if the folder is missing, save() fails and returns
// false.
bool writeBmp(const QString& path, const QImage& image) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.convertToFormat(QImage::Format_RGB32).save(path, "BMP");
}

QImage solidImage(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    // This overload of fill() takes a raw pixel value, which in this 32-bit format is the colour
    // itself.
    image.fill(colour);
    return image;
}

// Without the hexagon the whole 59 by 51 rectangle is black, so the ground covers its corners too.
QImage groundMaskImage(bool hexagon) {
    QImage mask = solidImage(kW, kH, kWhite);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (!hexagon || insideHex(x, y))
                mask.setPixel(x, y, kBlack);
    return mask;
}

QImage groundSprite(int k, bool hexagon) {
    return groundSpriteIn(groundColour(k), hexagon);
}

// Uses the same insideHex() test as groundMaskImage(), so with the same flag the coloured pixels
// and the black mask pixels coincide exactly.
QImage groundSpriteIn(QRgb colour, bool hexagon) {
    QImage sprite = solidImage(kW, kH, kBlack);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (!hexagon || insideHex(x, y))
                sprite.setPixel(x, y, colour);
    return sprite;
}

QImage featureSprite(int k) {
    return featureSpriteIn(featureColour(k));
}

// Shares featurePatch() with featureMask(); a change of shape there moves sprite and mask
// together.
QImage featureSpriteIn(QRgb colour) {
    QImage sprite = solidImage(kW, kH, kBlack);
    fill(sprite, featurePatch(), colour);
    return sprite;
}

QImage featureMask() {
    QImage mask = solidImage(kW, kH, kWhite);
    fill(mask, featurePatch(), kBlack);
    return mask;
}

// Rows are sides 1 to 6 and columns are variants 1 to 4. The patch depends on the side alone, so
// the variants of one side differ just in colour.
QImage hillSheet(int h) {
    return patchSheet(
        4, 6, kBlack, [](int s, int) { return sidePatch(s); },
        [h](int s, int v) { return hillPieceColour(h, s, v); });
}

QImage zoneSheet(int z) {
    return patchSheet(
        4, 6, kBlack, [](int s, int) { return sidePatch(s); },
        [z](int s, int v) { return zonePieceColour(z, s, v); });
}

// One mask sheet fits hills, zones and ordinary hexsides, because their sheets place the same
// sidePatch() in the same cells.
QImage edgeMaskSheet() {
    return patchSheet(
        4, 6, kWhite, [](int s, int) { return sidePatch(s); }, [](int, int) { return kBlack; });
}

QImage roadSheet(int r) {
    // A single row of pieces: columns 1 to 6 are the sides and column 7 is the centre.
    // roadMaskSheet() must keep the same choice of patch.
    return patchSheet(
        7, 1, kBlack, [](int, int k) { return k == 7 ? centrePatch() : sidePatch(k); },
        [r](int, int k) { return roadPieceColour(r, k); });
}

QImage roadMaskSheet() {
    return patchSheet(
        7, 1, kWhite, [](int, int k) { return k == 7 ? centrePatch() : sidePatch(k); },
        [](int, int) { return kBlack; });
}

QImage hexsideSheet(int e) {
    return patchSheet(
        4, 6, kBlack, [](int s, int) { return sidePatch(s); },
        [e](int s, int v) { return hexsidePieceColour(e, s, v); });
}

// Same grid as hexsideSheet() but with the smaller lowSidePatch(), so it needs lowEdgeMaskSheet()
// and not the common edge mask.
QImage hexsideLowSheet(int e) {
    return patchSheet(
        4, 6, kBlack, [](int s, int) { return lowSidePatch(s); },
        [e](int s, int v) { return hexsideLowPieceColour(e, s, v); });
}

QImage lowEdgeMaskSheet() {
    return patchSheet(
        4, 6, kWhite, [](int s, int) { return lowSidePatch(s); }, [](int, int) { return kBlack; });
}

QRect featurePatch() {
    // Covers columns 20 to 38 and rows 15 to 35, centred on pixel (29, 25). It overlaps no side
    // patch but contains the whole of centrePatch(), so a feature painted over a road hides the
    // road's centre piece and leaves its side pieces visible.
    return QRect(20, 15, 19, 21);
}

QRect sidePatch(int side) {
    // Centres a little inside the midpoint of each side: 1 north, then clockwise.
    static const QPoint centres[6] = {{29, 6}, {47, 14}, {47, 36}, {29, 44}, {11, 36}, {11, 14}};
    // Adding 6 before the remainder lets neighbouring numbers wrap round: side 1 gives index 0,
    // side 0 gives index 5 as side 6 does, and side 7 gives index 0 again.
    const QPoint c = centres[(side - 1 + 6) % 6];
    // The square runs from 4 pixels before the centre to 3 after it; for side 1 that is columns 25
    // to 32 and rows 2 to 9.
    return QRect(c.x() - 4, c.y() - 4, 8, 8);
}

QRect lowSidePatch(int side) {
    // Trims 2 pixels all round, leaving a 4 by 4 square. For side 1 it covers columns 27 to 30 and
    // rows 4 to 7, so an ordinary piece in the same place still shows as a frame around it.
    return sidePatch(side).adjusted(2, 2, -2, -2);
}

QRect centrePatch() {
    return QRect(25, 21, 8, 8);
}

QRgb groundColour(int k) {
    // Ground 3 is (200, 46, 30). The green value stays within a channel up to k = 20, where it is
    // 250; qRgb() keeps just the low 8 bits of anything larger.
    return qRgb(200, 10 + 12 * k, 30);
}
QRgb featureColour(int k) {
    return qRgb(30, 200, 10 + 12 * k);
}
QRgb hillPieceColour(int h, int side, int variant) {
    // Red carries the set, green the side and blue the variant, so one pixel identifies a piece:
    // set 2, side 3, variant 1 gives (66, 110, 70). Side 6 reaches 200 and variant 4 reaches 220,
    // both within range.
    return qRgb(60 + 3 * h, 20 + 30 * side, 20 + 50 * variant);
}
QRgb zonePieceColour(int z, int side, int variant) {
    return qRgb(130 + 3 * z, 20 + 30 * side, 20 + 50 * variant);
}
QRgb roadPieceColour(int r, int piece) {
    // Red carries the piece here, from 50 for side 1 to 230 for the centre piece 7, and green
    // carries the road.
    return qRgb(20 + 30 * piece, 40 + 3 * r, 230);
}
QRgb hexsidePieceColour(int e, int side, int variant) {
    return qRgb(20 + 30 * side, 160 + 3 * e, 20 + 50 * variant);
}
QRgb hexsideLowPieceColour(int e, int side, int variant) {
    // Differs from hexsidePieceColour() in green alone, starting at 100 and not 160. The two
    // ranges stay apart for sets below 20; low set 20 would have the green of ordinary set 0.
    return qRgb(20 + 30 * side, 100 + 3 * e, 20 + 50 * variant);
}
QRgb iconColour(TinyKind kind, int k) {
    return qRgb(240, 10 + 12 * k, 5 + 40 * kindNumber(kind));
}
QRgb toolbarColour(TinyKind kind, int k) {
    // Red is 250 against the icon's 240, the one difference between the two colours for the same
    // kind and number.
    return qRgb(250, 10 + 12 * k, 5 + 40 * kindNumber(kind));
}
QRgb fixedIconColour(int which) {
    return iconColour(TinyKind::Fixed, which);
}

} // namespace qor::test
