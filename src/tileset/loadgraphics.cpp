// SPDX-License-Identifier: MIT
#include "tileset/loadgraphics.h"

#include "tileset/quotedname.h"

#include "tileset/loadsets.h"
#include "tileset/terrainfile.h"
#include "tileset/tilesetfile.h"
#include "tileset/tilesetpath.h"
#include "tileset/zoneoption.h"

#include <QFile>
#include <QFileInfo>

namespace qor {

namespace {

/// What a hex can name: ground and hill indices are bytes (a zone names its hill set by
/// a byte), feature 255 means none, zone sets 0..10 and road sets 1..10 have flags.
constexpr size_t kMaxGroundSets = 256;
constexpr size_t kMaxFeatureSets = 255;
constexpr size_t kMaxHillSets = 256;
constexpr size_t kMaxZoneSets = 11;
constexpr size_t kMaxRoadSets = 10;
/// A hexside names its set by a byte, 255 meaning none.
constexpr size_t kMaxHexsideSets = 255;
/// An information file is a few kilobytes; anything near this is not one.
constexpr qint64 kMaxInfoFileSize = 16 * 1024 * 1024;

/// Reads the whole information file, or returns why it cannot be read.
std::optional<QString> read_info_file(const QString& path, QByteArray& content) {
    QFile file(path);
    if (!QFileInfo::exists(path))
        return QStringLiteral("File not found: %1").arg(quoted_name(path));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open file %1").arg(quoted_name(path));
    if (file.size() > kMaxInfoFileSize)
        return QStringLiteral("The tileset information file is too large: %1")
            .arg(quoted_name(path));
    content = file.readAll();
    return std::nullopt;
}

/// One run of Loadgraphics: the progress line number, the open information file and
/// the lists being filled.
class GraphicsLoader {
public:
    GraphicsLoader(const QString& folder, Tileset& tiles, const LoadProgress& progress)
        : folder_(folder), tiles_(tiles), progress_(progress) {}

    std::optional<QString> run();

private:
    std::optional<QString> load_fixed_pictures();
    std::optional<QString> open_info_file();
    /// The six passes, kind by kind, with the limit lines after the passes that skipped
    /// records.
    std::optional<QString> read_records();

    /// Scans the whole file once for `header` and reads every record found with `record`.
    /// Repaints after the pass, also after a pass that found no record unless
    /// `repaint_when_empty` is false.
    template <typename Record>
    std::optional<QString> pass(const char* header, Record record, bool repaint_when_empty = true);

    /// A "[GROUND]", "[FEATURE]", "[HILL]", "[ROAD]" or "[HEXSIDE]" record: base name,
    /// display name.
    /// Once the list holds `limit` entries the header is skipped (its lines are read as
    /// ordinary lines) and `skipped` is set.
    template <typename Entry, typename Load>
    std::optional<QString> read_set(std::vector<Entry>& list, Load load, const QString& prefix,
                                    size_t limit, bool& skipped, std::vector<QString>& bases);
    /// Writes `text` on a line of its own when `skipped` is set.
    void write_limit(bool skipped, const QString& text);
    std::optional<QString> read_zone();
    std::optional<QString> read_zone_previews(zoneset& zone, const QString& icon);
    /// The optional terrain file, once every set is loaded; its warnings become
    /// progress lines.
    void read_terrain();
    /// The low byte of the next option line; reset to 0 with `warning` when it names no
    /// loaded set.
    std::uint8_t read_index(int count, const QString& warning);

    void write_line(const QString& text) {
        ++line_;
        write(text);
    }
    void write(const QString& text) {
        if (progress_.write)
            progress_.write(text, line_);
    }
    void repaint() {
        if (progress_.repaint)
            progress_.repaint();
    }

    const QString& folder_;
    Tileset& tiles_;
    const LoadProgress& progress_;
    TilesetFile file_{QByteArray()};
    PictureCache pictures_; ///< sets naming the same file share its pictures
    int line_ = 0;
    bool grounds_skipped_ = false;
    bool features_skipped_ = false;
    bool hills_skipped_ = false;
    bool roads_skipped_ = false;
    bool hexsides_skipped_ = false;
};

std::optional<QString> GraphicsLoader::run() {
    tiles_ = Tileset{};
    tiles_.origin.folder = folder_;
    line_ = 0;
    write(QStringLiteral("Loading Graphics... Please Wait"));
    line_ = 1;
    repaint();

    if (auto error = load_fixed_pictures())
        return error;
    if (auto error = open_info_file())
        return error;
    if (auto error = read_records())
        return error;
    read_terrain();
    return std::nullopt;
}

std::optional<QString> GraphicsLoader::read_records() {
    auto ground = [&] {
        return read_set(tiles_.groundsets, Load_Ground, QStringLiteral("Ground '"), kMaxGroundSets,
                        grounds_skipped_, tiles_.origin.ground_bases);
    };
    auto feature = [&] {
        return read_set(tiles_.featuresets, Load_feature, QStringLiteral("Feature '"),
                        kMaxFeatureSets, features_skipped_, tiles_.origin.feature_bases);
    };
    auto hill = [&] {
        return read_set(tiles_.hillsets, Load_Hill, QStringLiteral("Hill Set '"), kMaxHillSets,
                        hills_skipped_, tiles_.origin.hill_bases);
    };
    auto zone = [&] { return read_zone(); };
    auto road = [&] {
        return read_set(tiles_.roadsets, Load_Road, QStringLiteral("Road Set '"), kMaxRoadSets,
                        roads_skipped_, tiles_.origin.road_bases);
    };
    auto hexside = [&] {
        return read_set(tiles_.hexsidesets, Load_Hexside, QStringLiteral("Hexside Set '"),
                        kMaxHexsideSets, hexsides_skipped_, tiles_.origin.hexside_bases);
    };

    if (auto error = pass("[GROUND]", ground))
        return error;
    write_limit(grounds_skipped_,
                QStringLiteral("Ground Limit reached - only first 256 ground sets loaded"));
    if (auto error = pass("[FEATURE]", feature))
        return error;
    write_limit(features_skipped_,
                QStringLiteral("Feature Limit reached - only first 255 feature sets loaded"));
    if (auto error = pass("[HILL]", hill))
        return error;
    write_limit(hills_skipped_,
                QStringLiteral("Hill Limit reached - only first 256 hill sets loaded"));
    if (auto error = pass("[ZONE]", zone))
        return error;
    if (tiles_.zonesets.size() == kMaxZoneSets)
        write_line(QStringLiteral("Zone Limit reached - only first 10 zones loaded"));
    if (auto error = pass("[ROAD]", road))
        return error;
    write_limit(roads_skipped_,
                QStringLiteral("Road Limit reached - only first 10 road sets loaded"));
    // Hexside sets come last: a tileset without them loads as it always has, without
    // another repaint of the progress.
    if (auto error = pass("[HEXSIDE]", hexside, /*repaint_when_empty=*/false))
        return error;
    write_limit(hexsides_skipped_,
                QStringLiteral("Hexside Limit reached - only first 255 hexside sets loaded"));
    return std::nullopt;
}

void GraphicsLoader::write_limit(bool skipped, const QString& text) {
    if (!skipped)
        return;
    write_line(text);
    repaint();
}

std::optional<QString> GraphicsLoader::load_fixed_pictures() {
    struct Fixed {
        const char16_t* name;
        QImage Tileset::*image;
        PictureFit fit;
    };
    static const Fixed fixed[] = {
        {u"masks\\ground.bmp", &Tileset::ground_mask, PictureFit::HexMask},
        {u"icons\\clear.bmp", &Tileset::clear_icon, PictureFit::AsLoaded},
        {u"icons\\Raise.bmp", &Tileset::raise_icon, PictureFit::AsLoaded},
        {u"icons\\lower.bmp", &Tileset::lower_icon, PictureFit::AsLoaded},
        {u"icons\\tags.bmp", &Tileset::tags_icon, PictureFit::AsLoaded},
    };
    for (const Fixed& f : fixed)
        if (auto error =
                load_tileset_picture(folder_, QString::fromUtf16(f.name), tiles_.*(f.image), f.fit))
            return error;
    return std::nullopt;
}

std::optional<QString> GraphicsLoader::open_info_file() {
    const QString path = find_tileset_file(tileset_path(folder_, QStringLiteral("QORtiles.inf")));
    QByteArray content;
    if (auto error = read_info_file(path, content))
        return error;
    file_ = TilesetFile(content);
    return std::nullopt;
}

template <typename Record>
std::optional<QString> GraphicsLoader::pass(const char* header, Record record,
                                            bool repaint_when_empty) {
    file_.rewind();
    bool found = false;
    while (file_.find_header(header)) {
        found = true;
        if (auto error = record())
            return error;
    }
    if (found || repaint_when_empty)
        repaint();
    return std::nullopt;
}

template <typename Entry, typename Load>
std::optional<QString> GraphicsLoader::read_set(std::vector<Entry>& list, Load load,
                                                const QString& prefix, size_t limit, bool& skipped,
                                                std::vector<QString>& bases) {
    if (list.size() == limit) {
        // No hex could name another set of this kind: skip the header, as for zones.
        skipped = true;
        return std::nullopt;
    }
    ++line_;
    Entry& entry = list.emplace_back();
    const QString base = file_.GetNextLine();
    bases.push_back(base);
    if (auto error = load(entry, base, folder_, &pictures_))
        return error;
    entry.name = file_.GetNextLine();
    write(prefix + quoted_name(entry.name) + QStringLiteral("' successfully loaded..."));
    return std::nullopt;
}

std::optional<QString> GraphicsLoader::read_zone() {
    if (tiles_.zonesets.size() == kMaxZoneSets)
        return std::nullopt; // ignore the header; its lines are read as ordinary lines
    ++line_;
    zoneset& zone = tiles_.zonesets.emplace_back();
    const QString sheet = file_.GetNextLine();
    tiles_.origin.zone_bases.push_back(sheet == u"-" ? QString() : sheet);
    if (sheet != u"-")
        if (auto error = Load_Zone(zone, sheet, folder_, &pictures_))
            return error;
    zone.name = file_.GetNextLine();
    const QString icon = file_.GetNextLine();
    if (auto error = read_zone_previews(zone, icon))
        return error;
    // The base zone (set 0) gets no progress line; its warnings still follow.
    if (tiles_.zonesets.size() > 1)
        write(QStringLiteral("Zone Set '") + quoted_name(icon) +
              QStringLiteral("' successfully loaded..."));
    else
        --line_;

    const int grounds = tiles_.ground_count();
    zone.ground_index = read_index(grounds, QStringLiteral("Ground index reset - value too large"));
    zone.water_index = read_index(grounds, QStringLiteral("Water index reset - value too large"));
    zone.hills_index =
        read_index(tiles_.hill_count(), QStringLiteral("Hills index reset - value too large"));
    zone.default_on = parse_zone_option(file_.GetNextLine()) != 0;
    return std::nullopt;
}

std::optional<QString> GraphicsLoader::read_zone_previews(zoneset& zone, const QString& icon) {
    const QString name = icon + QStringLiteral(".bmp");
    if (auto error = load_tileset_picture(folder_, QStringLiteral("icons\\") + name, zone.icon,
                                          PictureFit::AsLoaded))
        return error;
    return load_tileset_picture(folder_, QStringLiteral("toolbar\\") + name, zone.toolbar,
                                PictureFit::AsLoaded);
}

void GraphicsLoader::read_terrain() {
    const TerrainSetNames names = TerrainSetNames::of(tiles_);
    const QString path =
        find_tileset_file(tileset_path(folder_, QString::fromUtf16(kTerrainFileName)));
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        // No terrain file: only the levels of the hexes stand in a line of sight.
        tiles_.terrain = default_terrain(names);
        return;
    }
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxTerrainFileSize) {
        tiles_.terrain = default_terrain(names);
        tiles_.terrain.warnings.append(
            file.isOpen() ? QStringLiteral("%1 is too large to be a terrain file; it is not read")
                                .arg(QString::fromUtf16(kTerrainFileName))
                          : QStringLiteral("Cannot open file %1").arg(quoted_name(path)));
    } else {
        tiles_.terrain = read_terrain_file(file.readAll(), names);
    }
    // A few lines show what is wrong; the rest are counted.
    constexpr qsizetype kShown = 8;
    const QStringList& warnings = tiles_.terrain.warnings;
    for (qsizetype i = 0; i < std::min(warnings.size(), kShown); ++i)
        write_line(warnings[i]);
    if (warnings.size() > kShown)
        write_line(QStringLiteral("... and %1 more lines of %2 not taken")
                       .arg(warnings.size() - kShown)
                       .arg(QString::fromUtf16(kTerrainFileName)));
    if (!warnings.isEmpty())
        repaint();
}

std::uint8_t GraphicsLoader::read_index(int count, const QString& warning) {
    std::uint8_t index = option_byte(parse_zone_option(file_.GetNextLine()));
    if (index != 0 && index >= count) {
        index = 0;
        write_line(warning);
    }
    return index;
}

} // namespace

std::optional<QString> Loadgraphics(const QString& folder, Tileset& tiles,
                                    const LoadProgress& progress) {
    return GraphicsLoader(folder, tiles, progress).run();
}

} // namespace qor
