// SPDX-License-Identifier: MIT
#include "tilesetwriter.h"

#include "catalogue.h"
#include "edges.h"
#include "features.h"
#include "grounds.h"
#include "hexshape.h"
#include "hexsides.h"
#include "icons.h"
#include "infofile.h"
#include "roads.h"
#include "terrainfile.h"

#include <QFile>
#include <QSaveFile>

#include <string_view>

namespace art {

namespace {

// Draws each set of the catalogue at one scale and writes the results as BMP files in four
// subfolders, plus two text files at normal size. write_all runs the steps in turn; each one walks
// a catalogue table, has the drawing functions make a tile or sheet, and builds an icon and
// usually a tool bar picture from the same art. Everything goes to disk through save or a
// QSaveFile, which share errors_ and files_: a failure adds a message and the run carries on. Only
// a missing subfolder stops it early.
const QStringList kSubFolders = {QStringLiteral("sprites"), QStringLiteral("masks"),
                                 QStringLiteral("icons"), QStringLiteral("toolbar")};

QString name(const char* base) {
    return QString::fromLatin1(base);
}

// The pointers lead into the caller's vector, so that vector must outlive them and must not grow
// while they are in use. Callers fill it completely first and use the result within one icon_of
// call.
std::vector<const Tile*> pointers(const std::vector<Tile>& tiles) {
    std::vector<const Tile*> out;
    for (const Tile& t : tiles)
        out.push_back(&t);
    return out;
}

// The preview of a zone: its replacement ground (or water) with its edges all round.
QImage zone_icon(const ZoneSet& z, int scale) {
    // Index 0 means "none" here: a zone without a replacement ground falls back to its water
    // index, and both are positions in ground_sets().
    const int ground = z.ground_index ? z.ground_index : z.water_index;
    std::vector<Tile> layers;
    for (int s = 1; s <= 6; ++s) {
        // The string_view makes this compare the text; a plain == on the char pointers would
        // compare addresses. A sheet of "-" marks a zone that has no edge art of its own.
        if (std::string_view(z.sheet) != "-")
            layers.push_back(edge_piece(z.edge, s, 1, scale));
        // Zero means no hills, so a zone cannot refer to the first entry of hill_sets().
        if (z.hills_index)
            layers.push_back(edge_piece(hill_sets()[std::size_t(z.hills_index)].kind, s, 1, scale));
    }
    const Ground kind = ground_sets()[std::size_t(ground)].kind;
    QImage icon = icon_of(ground_picture(kind, scale), pointers(layers), scale);
    const bool light = kind == Ground::Snow || kind == Ground::Ice || kind == Ground::Sand;
    // With no edges to tell it by, the zone gets a mark instead, dark on snow, ice and sand and
    // near white on other grounds so that it stands out.
    if (std::string_view(z.sheet) == "-")
        mark_zone(icon, light ? QColor(70, 80, 96) : QColor(250, 250, 250), scale);
    return icon;
}

} // namespace

TilesetWriter::TilesetWriter(const QString& folder, int scale) : dir_(folder), scale_(scale) {}

bool TilesetWriter::write_all() {
    // mkpath also creates missing parents, so the target folder itself need not exist. All four
    // are tried before giving up, so one run reports every folder that failed.
    for (const QString& sub : kSubFolders)
        if (!dir_.mkpath(sub))
            errors_ << QStringLiteral("Cannot create folder %1").arg(dir_.filePath(sub));
    // errors_ is not cleared between calls, so a writer that has failed once stops here when
    // called again.
    if (!errors_.isEmpty())
        return false;
    write_fixed();
    write_grounds();
    write_features();
    write_hills();
    write_zones();
    write_roads();
    write_hexsides();
    if (scale_ == 1) {
        write_information_file();
        write_terrain_file();
    }
    return errors_.isEmpty();
}

// The subfolder in `relative` must already exist, since QImage::save does not create it. Only a
// successful write raises files_.
void TilesetWriter::save(const QString& relative, const QImage& image) {
    const QString path = dir_.filePath(relative);
    if (!image.convertToFormat(QImage::Format_RGB32).save(path, "BMP"))
        errors_ << QStringLiteral("Cannot write %1").arg(path);
    else
        ++files_;
}

void TilesetWriter::save_tile(const QString& base, const Tile& tile, const QString& what) {
    // The check works on a copy, so what gets saved is the tile as it was drawn. A broken tile is
    // still written, but its message makes write_all return false.
    Tile checked = tile;
    if (const int broken = enforce_mask_rule(checked))
        errors_ << QStringLiteral("%1: %2 picture pixels are not black outside the mask")
                       .arg(what)
                       .arg(broken);
    save(QStringLiteral("sprites/%1.bmp").arg(base), tile.picture);
    save(QStringLiteral("masks/%1.bmp").arg(base), tile.mask);
}

void TilesetWriter::write_fixed() {
    save(QStringLiteral("masks/ground.bmp"), ground_mask(scale_));
    save(QStringLiteral("icons/clear.bmp"), clear_icon(scale_));
    save(QStringLiteral("icons/Raise.bmp"), raise_icon(scale_));
    save(QStringLiteral("icons/lower.bmp"), lower_icon(scale_));
    save(QStringLiteral("icons/tags.bmp"), tags_icon(scale_));
}

// Grounds all share the hex mask that write_fixed saves as masks/ground.bmp, so no mask is written
// per set. Unlike in save_tile, the tile given to enforce_mask_rule is the one saved and used for
// the icon.
void TilesetWriter::write_grounds() {
    const QImage mask = ground_mask(scale_);
    for (const GroundSet& g : ground_sets()) {
        Tile tile{ground_picture(g.kind, scale_), mask};
        if (const int broken = enforce_mask_rule(tile))
            errors_ << QStringLiteral("ground %1: %2 pixels outside the hex are not black")
                           .arg(name(g.base))
                           .arg(broken);
        const QImage icon = icon_of(tile.picture, {}, scale_);
        save(QStringLiteral("sprites/%1.bmp").arg(name(g.base)), tile.picture);
        save(QStringLiteral("icons/%1.bmp").arg(name(g.base)), icon);
        save(QStringLiteral("toolbar/%1.bmp").arg(name(g.base)), toolbar_of(icon, true, scale_));
    }
}

void TilesetWriter::write_features() {
    const QImage grass = ground_picture(Ground::Grass, scale_);
    for (const FeatureSet& f : feature_sets()) {
        const Tile tile = feature_tile(f.kind, scale_);
        save_tile(name(f.base), tile, QStringLiteral("feature %1").arg(name(f.base)));
        const QImage icon = icon_of(grass, {&tile}, scale_);
        save(QStringLiteral("icons/%1.bmp").arg(name(f.base)), icon);
        save(QStringLiteral("toolbar/%1.bmp").arg(name(f.base)), toolbar_of(icon, false, scale_));
    }
}

// Hill sets get no icon of their own; they show up in the icons of zones whose hills_index names
// them.
void TilesetWriter::write_hills() {
    for (const HillSet& h : hill_sets())
        save_tile(name(h.base), edge_sheet(h.kind, scale_),
                  QStringLiteral("hill set %1").arg(name(h.base)));
}

void TilesetWriter::write_zones() {
    for (const ZoneSet& z : zone_sets()) {
        if (std::string_view(z.sheet) != "-")
            save_tile(name(z.sheet), edge_sheet(z.edge, scale_),
                      QStringLiteral("zone %1").arg(name(z.sheet)));
        // Zones without a sheet still get an icon and a tool bar picture.
        const QImage icon = zone_icon(z, scale_);
        save(QStringLiteral("icons/%1.bmp").arg(name(z.icon)), icon);
        save(QStringLiteral("toolbar/%1.bmp").arg(name(z.icon)), toolbar_of(icon, true, scale_));
    }
}

void TilesetWriter::write_roads() {
    const QImage grass = ground_picture(Ground::Grass, scale_);
    for (const RoadSet& r : road_sets()) {
        save_tile(name(r.base), road_sheet(r.kind, scale_),
                  QStringLiteral("road set %1").arg(name(r.base)));
        std::vector<Tile> pieces;
        // Two arms, each followed by the centre joint 7, make a road that passes through the hex.
        // The pieces are drawn afresh, not cut from the sheet.
        for (const int k : {5, 7, 2, 7})
            pieces.push_back(road_piece(r.kind, k, scale_));
        const QImage icon = icon_of(grass, pointers(pieces), scale_);
        save(QStringLiteral("icons/%1.bmp").arg(name(r.base)), icon);
        save(QStringLiteral("toolbar/%1.bmp").arg(name(r.base)), toolbar_of(icon, false, scale_));
    }
}

void TilesetWriter::write_hexsides() {
    for (const HexsideSet& h : hexside_sets()) {
        save_tile(name(h.base), hexside_sheet(h.kind, false, scale_),
                  QStringLiteral("hexside set %1").arg(name(h.base)));
        // A set with a separate lower side gets a second sheet: base "x" gives x.bmp and
        // x_low.bmp, each in sprites and masks.
        if (h.low)
            save_tile(name(h.base) + QStringLiteral("_low"), hexside_sheet(h.kind, true, scale_),
                      QStringLiteral("hexside set %1, lower side").arg(name(h.base)));
        const QImage icon = hexside_icon(h.kind, h.low, scale_);
        save(QStringLiteral("icons/%1.bmp").arg(name(h.base)), icon);
        save(QStringLiteral("toolbar/%1.bmp").arg(name(h.base)), toolbar_of(icon, false, scale_));
    }
}

void TilesetWriter::write_terrain_file() {
    QSaveFile file(dir_.filePath(QStringLiteral("QORterrain.inf")));
    // A hexside without a height adds its message to errors_ here, yet the file is still written
    // and counted.
    const QByteArray text = terrain_file(errors_);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0 || !file.commit())
        errors_ << QStringLiteral("Cannot write %1").arg(file.fileName());
    else
        ++files_;
}

void TilesetWriter::write_information_file() {
    QSaveFile inf(dir_.filePath(QStringLiteral("QORtiles.inf")));
    // The order matters: commit is reached only after a successful open and write, and it alone
    // puts the new text in place, so a failure leaves an earlier file as it was.
    if (!inf.open(QIODevice::WriteOnly) || inf.write(information_file()) < 0 || !inf.commit())
        errors_ << QStringLiteral("Cannot write %1").arg(inf.fileName());
    else
        ++files_;
}

} // namespace art
