// SPDX-License-Identifier: MIT
#include "tileset/terrainfile.h"

#include "tileset/quotedname.h"
#include "tileset/terrainroles.h"
#include "tileset/terrainrules.h"
#include "tileset/tileset.h"
#include "tileset/tilesetfile.h"

#include <QRegularExpression>

#include <cstdlib>

#include <map>
#include <optional>
#include <tuple>

namespace qor {

namespace {

/// A section of the file: the sets of one kind, or the tileset's rules.
struct Section {
    const char* header;              ///< upper case, without brackets
    std::optional<TerrainKind> kind; ///< none: [RULES]
    const char* word;                ///< "no <word> set is named ..."
};

// A header this table should accept needs a row here and an entry in kKnownSections below, the
// text the warnings show. The row without a kind sends its lines to read_rule() instead of
// read_entry().
constexpr Section kSections[] = {
    {"GROUND", TerrainKind::Ground, "ground"},    {"FEATURE", TerrainKind::Feature, "feature"},
    {"ZONE", TerrainKind::Zone, "zone"},          {"ROAD", TerrainKind::Road, "road"},
    {"HEXSIDE", TerrainKind::Hexside, "hexside"}, {"RULES", std::nullopt, "rule"},
};

const char kKnownSections[] = "[GROUND], [FEATURE], [ZONE], [ROAD], [HEXSIDE], [RULES]";

// Zones and roads take no height, so for them "height" falls through to the role keys in
// read_property() and is reported as unknown.
bool has_height(TerrainKind kind) {
    return kind == TerrainKind::Ground || kind == TerrainKind::Feature ||
           kind == TerrainKind::Hexside;
}

/// The lines of `content`, split at CR LF, LF or CR.
QStringList split_lines(const QByteArray& content) {
    // Empty lines stay in the list, because read() takes a line's number in the file from its
    // position here.
    QStringList lines;
    const QByteArrayView text(content);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(decode_tileset_line(text.sliced(start, i - start)));
        // CR LF is one line ending. Without this step the LF would add an empty line, and each
        // line number after it in the warnings would be too high.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Takes a last line that has no line ending. Content that ends in a line ending adds no empty
    // line here.
    if (start < text.size())
        lines.append(decode_tileset_line(text.sliced(start)));
    return lines;
}

/// Reads one file: the section being read, the lists being filled and the warnings.
class TerrainReader {
public:
    // Starts from the defaults, with one entry for each name, so sets the file leaves out keep
    // their default values and an index found in `names` is valid in the matching terrain list.
    explicit TerrainReader(const TerrainSetNames& names) : names_(names) {
        terrain_ = default_terrain(names);
        terrain_.from_file = true;
    }

    // Good for one call per reader: the result is moved out at the end, and the section, line
    // number and counters are not reset.
    TilesetTerrain read(const QByteArray& content) {
        const QStringList lines = split_lines(content);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            line_ = int(i + 1);
            read_line(lines[i].trimmed());
        }
        // Added directly and not through warn(), which would refuse it once the list is full. The
        // list can therefore hold one entry more than kMaxTerrainWarnings.
        if (dropped_ > 0)
            terrain_.warnings.append(QStringLiteral("%1: %2 more lines were not taken")
                                         .arg(QString::fromUtf16(kTerrainFileName))
                                         .arg(dropped_));
        return std::move(terrain_);
    }

private:
    void read_line(const QString& line) {
        if (line.isEmpty() || line.front() == u'#')
            return;
        if (line.front() == u'[') {
            read_header(line);
            return;
        }
        // There is no section either before the first header or after one that was refused. Only
        // the first case warns for each line; a refused header has already had its one warning.
        if (!section_) {
            if (!in_unknown_section_)
                warn(QStringLiteral("a line before any section; begin with one of %1")
                         .arg(QLatin1StringView(kKnownSections)));
            return;
        }
        // From here on the section has a kind, which is why read_entry() and the methods it calls
        // dereference section_->kind without a check.
        if (!section_->kind) {
            read_rule(line);
            return;
        }
        read_entry(line);
    }

    void read_header(const QString& line) {
        // The old section is closed before the new header is checked. Otherwise the lines after a
        // misspelled header would be added to the section above it.
        section_ = nullptr;
        in_unknown_section_ = true;
        if (!line.endsWith(u']')) {
            warn(QStringLiteral("a section header ends in \"]\": %1").arg(quoted(line)));
            return;
        }
        // Blanks inside the brackets and letter case do not count: "[ Road ]" becomes "ROAD" and
        // matches the table.
        const QString name = line.mid(1, line.size() - 2).trimmed().toUpper();
        for (const Section& s : kSections)
            if (name == QLatin1StringView(s.header)) {
                section_ = &s;
                in_unknown_section_ = false;
                return;
            }
        warn(QStringLiteral("unknown section %1; its lines are skipped (known: %2)")
                 .arg(quoted(line), QLatin1StringView(kKnownSections)));
    }

    void read_entry(const QString& line) {
        // The last colon is used so that a set's name may hold colons itself: "Wall: High: height
        // = 1" names the set "Wall: High".
        const qsizetype colon = line.lastIndexOf(u':');
        if (colon < 0) {
            warn(QStringLiteral("no colon: write the set's name, a colon, then its properties "
                                "(\"Heavy Woods: height = 2\")"));
            return;
        }
        const QString name = line.left(colon).trimmed();
        const std::vector<int> sets = find_sets(name);
        if (sets.empty())
            return;
        // Nothing after the colon, or a comma at the end, gives an empty part, which
        // read_property() warns about. The other properties of the line are still read.
        const QStringList properties = line.mid(colon + 1).split(u',');
        for (const QString& property : properties)
            read_property(property.trimmed(), sets, name);
    }

    /// The sets `name` names in the current section, or none with a warning.
    std::vector<int> find_sets(const QString& name) {
        const QStringList& list = names_of(*section_->kind);
        if (std::vector<int> sets = sets_named(list, name); !sets.empty())
            return sets;
        // sets_named() has already tried "set N" as a list index, so a match here means that N is
        // past the end of the list. The pattern is repeated only to give that case a clearer
        // warning than an unknown name.
        static const QRegularExpression index(QStringLiteral("^set\\s+([0-9]{1,5})$"),
                                              QRegularExpression::CaseInsensitiveOption);
        if (const QRegularExpressionMatch m = index.match(name); m.hasMatch()) {
            warn(QStringLiteral("there is no %1 set %2: the tileset has %3")
                     .arg(QLatin1StringView(section_->word))
                     .arg(m.captured(1).toInt())
                     .arg(list.size()));
            return {};
        }
        if (name.isEmpty())
            warn(QStringLiteral("no set named before the colon"));
        else
            warn(QStringLiteral("no %1 set is named %2")
                     .arg(QLatin1StringView(section_->word), quoted(name)));
        return {};
    }

    /// One line of [RULES].
    void read_rule(const QString& line) {
        // Checked before parsing, so once the limit is reached a further line is not looked at for
        // other mistakes. Only rules that were taken count towards the limit.
        if (int(terrain_.rules.size()) >= kMaxTerrainRules) {
            warn(QStringLiteral("more than %1 rules; this one is left out").arg(kMaxTerrainRules));
            return;
        }
        RuleRead read = parse_terrain_rule(line, names_.features, names_.grounds);
        if (!read.rule) {
            warn(read.error);
            return;
        }
        read.rule->line = line_;
        terrain_.rules.push_back(std::move(*read.rule));
    }

    void read_property(const QString& property, const std::vector<int>& sets, const QString& name) {
        if (property.isEmpty()) {
            warn(QStringLiteral("an empty property for %1").arg(quoted(name)));
            return;
        }
        const qsizetype equals = property.indexOf(u'=');
        if (equals < 0) {
            warn(QStringLiteral("a property is \"key = value\", not %1").arg(quoted(property)));
            return;
        }
        // The key is put in lower case because has_role_key() and read_role_property() compare it
        // exactly. The value keeps its case, so warnings show it as written.
        const QString key = property.left(equals).trimmed().toLower();
        const QString value = property.mid(equals + 1).trimmed();
        const TerrainKind kind = *section_->kind;
        if (key == u"height" && has_height(kind)) {
            read_height(value, sets, name);
            return;
        }
        if (!has_role_key(kind, key)) {
            warn(QStringLiteral("unknown property %1 (known: %2)")
                     .arg(quoted(key), (has_height(kind) ? QStringLiteral("height, ") : QString()) +
                                           role_keys(kind)));
            return;
        }
        std::vector<SetTerrain>& list = list_of(kind);
        for (const int k : sets) {
            SetRoles& roles = list[std::size_t(k)].roles;
            // An error depends on the kind, key and value but not on the set, so a bad value fails
            // at the first set, before anything is stored for the others.
            if (const std::optional<QString> error = read_role_property(kind, key, value, roles)) {
                warn(*error);
                return;
            }
            // Looking up a new key inserts 0. Line numbers start at 1, so 0 means that this set
            // has not had this property yet. A name shared by several sets is tracked, and warned
            // about, for each of them.
            auto& first = role_lines_[{kind, k, key}];
            if (first != 0)
                warn(QStringLiteral("%1 already has a %2 from line %3; this line counts")
                         .arg(quoted(name), key)
                         .arg(first));
            first = line_;
        }
    }

    void read_height(const QString& value, const std::vector<int>& sets, const QString& name) {
        SetTerrain given;
        // "crest" is a height only for hexsides. For a ground or feature it goes on to
        // parse_height(), which refuses it as not a number.
        if (section_->kind == TerrainKind::Hexside &&
            value.compare(u"crest", Qt::CaseInsensitive) == 0) {
            given.crest = true;
        } else if (const std::optional<int> height = parse_height(value)) {
            given.height = *height;
        } else {
            warn(QStringLiteral("height takes a number of levels from 0 to 100 with at most two "
                                "decimals%1, not %2")
                     .arg(section_->kind == TerrainKind::Hexside ? QStringLiteral(", or crest")
                                                                 : QString(),
                          quoted(value)));
            return;
        }
        std::vector<SetTerrain>& list = list_of(*section_->kind);
        for (const int k : sets) {
            auto& first = height_lines_[{*section_->kind, k}];
            if (first != 0)
                warn(QStringLiteral("%1 already has a height from line %2; this line counts")
                         .arg(quoted(name))
                         .arg(first));
            first = line_;
            SetTerrain& entry = list[std::size_t(k)];
            // Both fields are written each time, so a later line replaces the earlier one
            // completely: "height = 0.5" after "height = crest" also clears the crest flag.
            entry.height = given.height;
            entry.crest = given.crest;
        }
    }

    // Must pick the same kind of list as list_of(), because an index found in these names is used
    // in that list without a range check. Hexsides are returned after the switch, so every path
    // returns a list.
    const QStringList& names_of(TerrainKind kind) const {
        switch (kind) {
        case TerrainKind::Ground:
            return names_.grounds;
        case TerrainKind::Feature:
            return names_.features;
        case TerrainKind::Zone:
            return names_.zones;
        case TerrainKind::Road:
            return names_.roads;
        case TerrainKind::Hexside:
            break;
        }
        return names_.hexsides;
    }

    std::vector<SetTerrain>& list_of(TerrainKind kind) {
        switch (kind) {
        case TerrainKind::Ground:
            return terrain_.grounds;
        case TerrainKind::Feature:
            return terrain_.features;
        case TerrainKind::Zone:
            return terrain_.zones;
        case TerrainKind::Road:
            return terrain_.roads;
        case TerrainKind::Hexside:
            break;
        }
        return terrain_.hexsides;
    }

    static QString quoted(const QString& text) { return u'"' + quoted_name(text) + u'"'; }

    // Adds the file name and current line number to `text`. Past the limit it only counts, and
    // read() reports that count at the end.
    void warn(const QString& text) {
        if (terrain_.warnings.size() >= kMaxTerrainWarnings) {
            ++dropped_;
            return;
        }
        // `text` is filled in last because it may quote the file: a "%1" in it would otherwise be
        // replaced by a later arg().
        terrain_.warnings.append(QStringLiteral("%1 line %2: %3")
                                     .arg(QString::fromUtf16(kTerrainFileName))
                                     .arg(line_)
                                     .arg(text));
    }

    // Held by reference, so the names must outlive the reader.
    const TerrainSetNames& names_;
    TilesetTerrain terrain_;
    // Points into kSections, or is null when no known section is open.
    const Section* section_ = nullptr;
    bool in_unknown_section_ = false;
    int line_ = 0;
    int dropped_ = 0;
    /// The line that last gave each set its height.
    std::map<std::pair<TerrainKind, int>, int> height_lines_;
    /// The line that last gave each set each role.
    std::map<std::tuple<TerrainKind, int, QString>, int> role_lines_;
};

} // namespace

// Each set adds exactly one name, even an empty or repeated one, so that a position in a name list
// is also the set's index in the tileset.
TerrainSetNames TerrainSetNames::of(const Tileset& tiles) {
    TerrainSetNames names;
    for (const groundset& g : tiles.groundsets)
        names.grounds.append(g.name);
    for (const featureset& f : tiles.featuresets)
        names.features.append(f.name);
    for (const hexsideset& h : tiles.hexsidesets)
        names.hexsides.append(h.name);
    for (const zoneset& z : tiles.zonesets)
        names.zones.append(z.name);
    for (const roadset& r : tiles.roadsets)
        names.roads.append(r.name);
    return names;
}

TilesetTerrain read_terrain_file(const QByteArray& content, const TerrainSetNames& names) {
    return TerrainReader(names).read(content);
}

// Also the starting point of TerrainReader, which then sets from_file. The sizes must match the
// name lists, since the reader indexes these vectors with positions from those lists.
TilesetTerrain default_terrain(const TerrainSetNames& names) {
    TilesetTerrain terrain;
    terrain.grounds.resize(std::size_t(names.grounds.size()));
    terrain.features.resize(std::size_t(names.features.size()));
    terrain.hexsides.resize(std::size_t(names.hexsides.size()));
    terrain.zones.resize(std::size_t(names.zones.size()));
    terrain.roads.resize(std::size_t(names.roads.size()));
    return terrain;
}

// The pattern refuses signs, blanks, ".5" and "5.". At most three digits before the point keep the
// sum well inside an int, and the limit is checked afterwards, so "100.5" has the right form but
// is still refused.
std::optional<int> parse_height(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^([0-9]{1,3})(?:\\.([0-9]{1,2}))?$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString decimals = m.captured(2);
    // Pads to two digits so that the decimals count as hundredths: "0.5" gives "50" and so 50,
    // while "0.05" stays "05" and gives 5.
    while (decimals.size() < 2)
        decimals += u'0';
    const int hundredths = m.captured(1).toInt() * kHeightUnit + decimals.toInt();
    if (hundredths > kMaxSetHeight)
        return std::nullopt;
    return hundredths;
}

QString height_text(int hundredths) {
    // The sign is kept apart because the whole part can be 0, which would lose it: -50 is written
    // "-0.5".
    const QString sign = hundredths < 0 ? QStringLiteral("-") : QString();
    const int magnitude = std::abs(hundredths);
    const int whole = magnitude / kHeightUnit;
    const int part = magnitude % kHeightUnit;
    if (part == 0)
        return sign + QString::number(whole);
    // Drops a zero at the end, so 150 becomes "1.5". The last return pads to two digits instead,
    // so 105 becomes "1.05" and not "1.5".
    if (part % 10 == 0)
        return sign + QStringLiteral("%1.%2").arg(whole).arg(part / 10);
    return sign + QStringLiteral("%1.%2").arg(whole).arg(part, 2, 10, QLatin1Char('0'));
}

} // namespace qor
