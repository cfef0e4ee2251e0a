// SPDX-License-Identifier: MIT
#include "model/mapfile.h"

#include "model/atomicfile.h"
#include "model/mapsections.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <future>
#include <limits>

namespace qor {

namespace {

/// Reads a map file the way its text is laid out: whole lines for the magic, the
/// folder and the booleans; numbers after skipping blanks and line ends, with the rest
/// of the number's line ignored. Line ends are CR LF, LF or a lone CR.
class MapScanner {
public:
    explicit MapScanner(QByteArrayView data)
        : begin_(data.data()), p_(data.data()), end_(data.data() + data.size()) {}

    int line() const { return line_; }
    bool at_end() const { return p_ >= end_; }
    /// What is left of the file from the current line on.
    QByteArrayView rest() const { return QByteArrayView(p_, end_ - p_); }
    /// Reads that found the end of the file instead of their line.
    int missing_reads() const { return missing_reads_; }
    /// The number of the file's last line (a line end at the very end opens no line).
    int last_line() const {
        const bool ends_with_line_end = end_ > begin_ && (end_[-1] == '\n' || end_[-1] == '\r');
        return ends_with_line_end ? line_ - 1 : line_;
    }

    /// The rest of the current line, without its line end; empty at the end of file.
    QByteArrayView read_line() {
        if (p_ >= end_)
            ++missing_reads_;
        const char* start = p_;
        while (p_ < end_ && *p_ != '\n' && *p_ != '\r')
            ++p_;
        QByteArrayView text(start, p_ - start);
        skip_line_end();
        return text;
    }

    /// True when the current line is exactly "TRUE"; the line is consumed.
    bool read_bool() {
        const QByteArrayView text = read_line();
        return text.size() == 4 && std::memcmp(text.data(), "TRUE", 4) == 0;
    }

    /// A decimal integer, or nothing when the line holds no number. At the end of the
    /// file the value is 0.
    std::optional<long long> read_number() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n')) {
            if (*p_ == '\n' || *p_ == '\r')
                skip_line_end();
            else
                ++p_;
        }
        if (p_ >= end_) {
            ++missing_reads_;
            return 0;
        }
        bool negative = false;
        if (*p_ == '-' || *p_ == '+') {
            negative = *p_ == '-';
            ++p_;
        }
        if (p_ >= end_ || *p_ < '0' || *p_ > '9')
            return std::nullopt;
        long long value = 0;
        constexpr long long cap = std::numeric_limits<long long>::max() / 16;
        for (; p_ < end_ && *p_ >= '0' && *p_ <= '9'; ++p_)
            value = value < cap ? value * 10 + (*p_ - '0') : cap;
        read_line(); // the rest of the number's line is ignored
        return negative ? -value : value;
    }

    void skip_lines(int n) {
        for (int i = 0; i < n && p_ < end_; ++i)
            read_line();
    }

private:
    void skip_line_end() {
        if (p_ >= end_)
            return;
        if (*p_ == '\r' && p_ + 1 < end_ && p_[1] == '\n')
            p_ += 2;
        else
            ++p_;
        ++line_;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    int line_ = 1;
    int missing_reads_ = 0;
};

QString number_error(const QString& file_name, int line) {
    return QStringLiteral("%1: line %2 does not hold a number.").arg(file_name).arg(line);
}

/// Whether a ground or feature number names a loaded set; feature 255 is no feature.
bool names_missing_ground(long long ground, const MapSetCounts& counts) {
    return ground < 0 || ground >= counts.ground_count || ground > 255;
}
bool names_missing_feature(long long feature, const MapSetCounts& counts) {
    return feature != kNoFeature && (feature < 0 || feature >= counts.feature_count);
}

/// Reads the ten groups of zone and road lines of one hex, keeping the flags of loaded
/// sets and counting the hex once for zones and once for roads that were left out.
void read_zones_and_roads(MapScanner& in, const MapSetCounts& counts, hexcell& h,
                          MapLoadWarnings& warnings) {
    bool zone_dropped = false;
    bool road_dropped = false;
    for (int k = 1; k <= kRoadSets; ++k) {
        const bool zone = in.read_bool();
        h.zone[k] = k < counts.zone_count && zone;
        zone_dropped |= zone && !h.zone[k];
        for (int s = 1; s <= kSides; ++s) {
            const bool road = in.read_bool();
            h.road(k, s) = k <= counts.road_count && road;
            road_dropped |= road && !h.road(k, s);
        }
    }
    warnings.dropped_zones += zone_dropped;
    warnings.dropped_roads += road_dropped;
}

} // namespace

MapReadResult parse_map(QByteArrayView data, const MapSetCounts& counts, const QString& file_name) {
    MapReadResult result;
    MapScanner in(data);
    if (in.read_line() != QByteArrayView(kMapMagic)) {
        result.status = MapReadResult::Status::NotAMap;
        result.error = QStringLiteral("This is not a valid QOR Map file.\n%1").arg(file_name);
        return result;
    }

    // Reads one number or records the failing line; `ok` goes false at the first error.
    bool ok = true;
    auto number = [&]() -> long long {
        const int line = in.line();
        const std::optional<long long> v = in.read_number();
        if (!v && ok) {
            ok = false;
            result.error = number_error(file_name, line);
        }
        return v.value_or(0);
    };

    MapLoadWarnings& warnings = result.warnings;
    warnings.file_width = number();
    warnings.file_height = ok ? number() : 0;
    if (!ok)
        return result;
    const auto width = std::uint8_t(warnings.file_width & 0xFF);
    const auto height = std::uint8_t(warnings.file_height & 0xFF);
    warnings.width_wrapped = warnings.file_width != width;
    warnings.height_wrapped = warnings.file_height != height;
    const QByteArrayView folder = in.read_line();

    HexMap map(width, height);
    for (int col = 1; col <= width && ok; ++col) {
        for (int row = 1; row <= height && ok; ++row) {
            const int missing_before = in.missing_reads();
            hexcell& h = map.at(col, row);
            h.level = std::uint8_t(number() & 0xFF);
            const long long ground = number();
            const bool ground_missing = names_missing_ground(ground, counts);
            h.ground = ground_missing ? 0 : std::uint8_t(ground);
            h.level_tag = in.read_bool();
            const long long feature = number();
            const bool feature_missing = names_missing_feature(feature, counts);
            h.feature =
                feature_missing || feature == kNoFeature ? kNoFeature : std::uint8_t(feature);
            read_zones_and_roads(in, counts, h, warnings);
            warnings.dropped_grounds += ground_missing;
            warnings.dropped_features += feature_missing;
            warnings.incomplete_hexes += in.missing_reads() > missing_before;
        }
    }
    if (!ok)
        return result;

    warnings.cut = in.missing_reads() > 0;
    warnings.end_line = in.last_line();
    warnings.total_hexes = width * height;
    if (!warnings.cut)
        read_map_sections(in.rest(), in.line(), counts.hexside_count, map, warnings);
    result.status = MapReadResult::Status::Ok;
    result.file.map = std::move(map);
    result.file.tileset_folder = QString::fromLocal8Bit(folder);
    return result;
}

MapReadResult read_map_file(const QString& path, const MapSetCounts& counts) {
    MapReadResult result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = QStringLiteral("Cannot open file %1: the file does not exist.").arg(path);
        return result;
    }
    if (info.isDir()) {
        result.error = QStringLiteral("Cannot open file %1: it is a folder.").arg(path);
        return result;
    }
    if (info.size() > kMaxMapFileBytes) {
        result.error = QStringLiteral("Cannot open file %1: at %2 MB it is too large to be a map.")
                           .arg(path)
                           .arg(info.size() / (1024 * 1024));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Cannot open file %1: %2").arg(path, file.errorString());
        return result;
    }
    // Read at most one byte past the limit, in case the file grew since it was measured.
    const QByteArray bytes = file.read(kMaxMapFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("Cannot read file %1: %2").arg(path, file.errorString());
        return result;
    }
    if (bytes.size() > kMaxMapFileBytes) {
        result.error =
            QStringLiteral("Cannot open file %1: it is too large to be a map.").arg(path);
        return result;
    }
    return parse_map(bytes, counts, path);
}

namespace {

/// Writes map text straight into a buffer sized for the worst case.
class MapTextWriter {
public:
    explicit MapTextWriter(char* p) : p_(p) {}
    char* end() const { return p_; }

    void number(unsigned value) {
        if (value >= 100)
            *p_++ = char('0' + value / 100);
        if (value >= 10)
            *p_++ = char('0' + value / 10 % 10);
        *p_++ = char('0' + value % 10);
        line_end();
    }
    /// Writes 8 bytes and keeps 6 or 7 of them, without a branch to mispredict: the
    /// buffer needs one byte to spare after the last line.
    void boolean(bool value) {
        static constexpr char kLines[2][8] = {"FALSE\r\n", "TRUE\r\n"};
        std::memcpy(p_, kLines[value], 8);
        p_ += 7 - int(value);
    }
    void text(QByteArrayView t) {
        if (!t.isEmpty()) // an empty view may hold no pointer at all
            std::memcpy(p_, t.data(), std::size_t(t.size()));
        p_ += t.size();
        line_end();
    }

private:
    void line_end() {
        *p_++ = '\r';
        *p_++ = '\n';
    }
    char* p_;
};

/// Longest possible block of one hex: three 3-digit numbers, 71 "FALSE" lines.
constexpr qsizetype kMaxHexBytes = 3 * 5 + 71 * 7;
/// Room after the longest text for the spare byte of the last boolean line.
constexpr qsizetype kSpareBytes = 8;

/// The four header lines.
void write_header(MapTextWriter& o, const HexMap& map, QByteArrayView folder) {
    o.text(kMapMagic);
    o.number(unsigned(map.map_width()));
    o.number(unsigned(map.map_height()));
    o.text(folder);
}

/// The hex blocks of columns first to last, each column rows 1 to height.
void write_columns(MapTextWriter& o, const HexMap& map, int first, int last) {
    for (int col = first; col <= last; ++col) {
        for (int row = 1; row <= map.map_height(); ++row) {
            const hexcell& c = map.at(col, row);
            o.number(c.level);
            o.number(c.ground);
            o.boolean(c.level_tag);
            o.number(c.feature);
            for (int k = 1; k <= kRoadSets; ++k) {
                o.boolean(c.zone[k]);
                for (int s = 1; s <= kSides; ++s)
                    o.boolean(c.road(k, s));
            }
        }
    }
}

/// Columns written to the file at a time: about 4 MB of text for the tallest map, so
/// the text of the next columns is written while the file takes these.
constexpr int kColumnsPerWrite = 32;

} // namespace

QByteArray serialize_map(const HexMap& map, const QString& tileset_folder) {
    const QByteArray folder = tileset_folder.toLocal8Bit();
    const qsizetype cells = qsizetype(map.map_width()) * map.map_height();
    QByteArray out(32 + folder.size() + cells * kMaxHexBytes + kSpareBytes, Qt::Uninitialized);
    MapTextWriter o(out.data());
    write_header(o, map, folder);
    write_columns(o, map, 1, map.map_width());
    out.truncate(o.end() - out.data());
    out += map_sections_text(map);
    return out;
}

std::optional<QString> write_map_file(const QString& path, const HexMap& map,
                                      const QString& tileset_folder) {
    AtomicFile file(path);
    auto failed = [&] {
        return QStringLiteral("Cannot save %1: %2").arg(path, file.errorString());
    };
    if (!file.open())
        return failed();
    const QByteArray folder = tileset_folder.toLocal8Bit();
    QByteArray header(32 + folder.size(), Qt::Uninitialized);
    MapTextWriter h(header.data());
    write_header(h, map, folder);
    if (!file.write(QByteArrayView(header.constData(), h.end() - header.constData())))
        return failed();

    // Two buffers: a helper thread writes the text of the next columns into one while
    // this thread hands the other to the file.
    const int width = map.map_width();
    const qsizetype columns_bytes = qsizetype(kColumnsPerWrite) * map.map_height() * kMaxHexBytes;
    QByteArray buffers[2] = {QByteArray(columns_bytes + kSpareBytes, Qt::Uninitialized),
                             QByteArray(columns_bytes + kSpareBytes, Qt::Uninitialized)};
    auto text_of = [&map, width](int first, char* out) {
        MapTextWriter o(out);
        write_columns(o, map, first, std::min(first + kColumnsPerWrite - 1, width));
        return qsizetype(o.end() - out);
    };
    std::future<qsizetype> next;
    if (width >= 1)
        next = std::async(std::launch::async, text_of, 1, buffers[0].data());
    for (int first = 1, i = 0; first <= width; first += kColumnsPerWrite, i ^= 1) {
        const qsizetype size = next.get();
        if (first + kColumnsPerWrite <= width)
            next = std::async(std::launch::async, text_of, first + kColumnsPerWrite,
                              buffers[i ^ 1].data());
        if (!file.write(QByteArrayView(buffers[i].constData(), size)))
            return failed(); // the future's destructor waits for the helper
    }
    if (const QByteArray sections = map_sections_text(map); !sections.isEmpty())
        if (!file.write(sections))
            return failed();
    if (!file.commit())
        return failed();
    return std::nullopt;
}

} // namespace qor
