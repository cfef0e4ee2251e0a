// SPDX-License-Identifier: MIT
#include "support/syntheticscan.h"

#include "model/hexcell.h"
#include "model/hexgeometry.h"
#include "model/newmap.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>

#include <cmath>
#include <random>

namespace qor::test {

namespace {

/// The CRC of PNG chunks (ISO 3309), bit by bit: a few chunks need no table.
quint32 png_crc(const QByteArray& bytes) {
    // Starting from all ones lets leading zero bytes affect the result, and the inversion on
    // return completes the PNG convention. The inner loop shifts out the low bit and applies the
    // polynomial just when that bit was 1.
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

// The length field counts the data alone, while the CRC covers the type and the data. Empty data
// therefore still gets a length of 0 and a CRC over its four type letters.
QByteArray png_chunk(const char* type, const QByteArray& data) {
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    const QByteArray body = QByteArray(type) + data;
    chunk += body;
    QByteArray crc(4, '\0');
    qToBigEndian(png_crc(body), crc.data());
    return chunk + crc;
}

} // namespace

QTransform ScanShape::mapToImage() const {
    // QTransform applies the last call first: scale and shear, then rotation, then offset.
    QTransform t;
    // Shear acts on the y already scaled. With scale 2, stretch 1.1, shear 0.02, no rotation and
    // offset (40, 30), map point (10, 10) goes to (20, 22), then (20.44, 22), then (60.44, 52).
    t.translate(offset.x(), offset.y());
    t.rotate(rotation);
    t.shear(shear, 0);
    t.scale(scale, scale * stretch);
    return t;
}

QImage syntheticScan(const QImage& picture, const ScanShape& shape) {
    const QTransform t = shape.mapToImage();
    const QRectF bounds = t.mapRect(QRectF(picture.rect()));
    // The bounds already include the offset, so adding it again leaves the same margin at the
    // right and bottom. An unrotated picture 100 wide at offset 40 ends at 140 and gives a scan
    // 180 wide.
    const QSize size(int(std::ceil(bounds.right() + shape.offset.x())),
                     int(std::ceil(bounds.bottom() + shape.offset.y())));
    QImage scan(size, QImage::Format_RGB32);
    scan.fill(Qt::white);
    {
        // The painter must end before the noise loop writes to the pixels through scanLine(),
        // hence the block around it.
        QPainter painter(&scan);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(t);
        painter.drawImage(QPointF(0, 0), picture);
    }
    // Near-Gaussian noise, cheap enough for a sanitizer build: the sum of four uniform
    // numbers (xorshift32), scaled to the standard deviation asked for.
    quint32 state = shape.seed * 2654435761u + 1u;
    // Captures the state by reference, so a call advances the sequence; dividing by 2^32 keeps the
    // result below 1.
    const auto uniform = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 4294967296.0;
    };
    // Four uniform numbers sum to a mean of 2 with variance 4/12, so the square root of 3 brings
    // the deviation to 1. With noise 8 the scale is about 13.9 and no channel moves by more than
    // about 27.7.
    const double scale = shape.noise * std::sqrt(3.0);
    for (int y = 0; y < scan.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(scan.scanLine(y));
        for (int x = 0; x < scan.width(); ++x) {
            const auto jitter = [&](int c) {
                const double n = (uniform() + uniform() + uniform() + uniform() - 2) * scale;
                // On white paper the upward half of the noise is cut off at 255.
                return std::clamp(int(std::lround(c + n)), 0, 255);
            };
            row[x] = qRgb(jitter(qRed(row[x])), jitter(qGreen(row[x])), jitter(qBlue(row[x])));
        }
    }
    return scan;
}

HexMap scanMap(int width, int height, const Tileset& tiles, int feature_percent, quint32 seed) {
    HexMap map(std::uint8_t(width), std::uint8_t(height), blank_hex(tiles));
    std::mt19937 random(seed);
    // Takes the remainder of the raw generator output, whose sequence the C++ standard fixes; n
    // must be above 0. Adding, dropping or reordering a draw changes the rest of the map for the
    // same seed.
    const auto below = [&](int n) { return int(random() % unsigned(n)); };
    for (int col = 1; col <= width; ++col) {
        for (int row = 1; row <= height; ++row) {
            hexcell& h = map.at(col, row);
            h.ground = std::uint8_t(below(tiles.ground_count()));
            if (tiles.feature_count() > 0 && below(100) < feature_percent)
                h.feature = std::uint8_t(below(tiles.feature_count()));
            if (below(6) == 0) {
                h.level = std::uint8_t(kLevelZero + 1 + below(3));
                h.level_tag = true;
            }
        }
    }
    // A few roads and rivers across the map, linked on both sides.
    for (int line = 0; line < std::min(2, tiles.road_count()) * 2; ++line) {
        const int road = line % 2 + 1;
        int col = 1, row = 1 + below(height);
        while (col < width) {
            // Stepping just north-east or south-east carries the line towards the last column; it
            // stops early where the next hex is off the map.
            const int side = below(2) == 0 ? NorthEast : SouthEast;
            const HexCoord next = neighbour(col, row, side);
            if (!map.contains(next))
                break;
            map.at(col, row).road(road, side) = true;
            map.at(next).road(road, opposite_side(side)) = true;
            col = next.col;
            row = next.row;
        }
    }
    return map;
}

QPointF clickedCentre(const ScanShape& shape, HexCoord hex, double error, quint32 seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    // Uniform over the disc of radius `error`.
    const double r = error * std::sqrt(unit(random));
    const double angle = 2 * M_PI * unit(random);
    return shape.mapToImage().map(hex_centre(hex.col, hex.row)) +
           QPointF(r * std::cos(angle), r * std::sin(angle));
}

double centreErrorRms(const ScanShape& shape, const QTransform& image_to_map, int width,
                      int height) {
    const QTransform truth = shape.mapToImage();
    double sum = 0;
    for (int col = 1; col <= width; ++col) {
        for (int row = 1; row <= height; ++row) {
            const QPointF centre = hex_centre(col, row);
            // Sends the centre to the scan by the true transform and back by the one under test,
            // so an exact inverse gives 0.
            const QPointF d = image_to_map.map(truth.map(centre)) - centre;
            sum += d.x() * d.x() + d.y() * d.y();
        }
    }
    return std::sqrt(sum / (double(width) * height));
}

QByteArray pngHeaderOnly(quint32 width, quint32 height) {
    QByteArray ihdr(13, '\0');
    qToBigEndian(width, ihdr.data());
    qToBigEndian(height, ihdr.data() + 4);
    // The last three header bytes stay 0: standard compression, standard filtering and no
    // interlacing.
    ihdr[8] = 8; // bits per channel
    ihdr[9] = 2; // RGB
    // The explicit lengths matter for data holding zero bytes, where a plain C string would end
    // early.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + png_chunk("IHDR", ihdr) +
           png_chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
           png_chunk("IEND", {});
}

} // namespace qor::test
