// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexmap.h"
#include "tileset/tileset.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QTransform>

#include <vector>

// A scanned board made in the test: our own picture of a map, drawn through a known
// affine transform (as a scanner that skews and stretches a little would), with noise
// on every pixel, and points "clicked" on it a little off the true hex centres.
namespace qor::test {

/// How the scan lies: map pixels to image pixels as scale, then shear, then rotation,
/// then offset.
struct ScanShape {
    double scale = 1;    ///< image pixels per map pixel
    double rotation = 0; ///< degrees, clockwise on screen
    double shear = 0;    ///< x moves by shear * y (0.02: 2 %)
    double stretch = 1;  ///< y scaled by this besides (a scanner feeding unevenly)
    QPointF offset{40, 30};
    double noise = 8; ///< standard deviation of the noise on each channel, 0..255 units
    quint32 seed = 1;

    /// Map pixels to image pixels.
    QTransform mapToImage() const;
};

/// `picture` (the whole map, as the export writes it) drawn through the shape smoothly
/// onto white paper with a margin around it, with Gaussian noise.
QImage syntheticScan(const QImage& picture, const ScanShape& shape);

/// A map for scanning: every ground of `tiles` at random, trees, rubble and buildings on
/// `feature_percent` of the hexes, roads and rivers, some raised hexes with level tags;
/// no zones and nothing below the water, so the ground of every hex is what is seen
/// there (apart from what stands on it).
HexMap scanMap(int width, int height, const Tileset& tiles, int feature_percent, quint32 seed);

/// A point clicked on the scan at the centre of hex `hex`, up to `error` image pixels
/// off (in a direction and by an amount drawn from `seed`).
QPointF clickedCentre(const ScanShape& shape, HexCoord hex, double error, quint32 seed);

/// The RMS distance, over every hex of a width by height map, between where
/// `image_to_map` puts the hex's centre on the scan and the hex's own centre (map pixels).
double centreErrorRms(const ScanShape& shape, const QTransform& image_to_map, int width,
                      int height);

/// A PNG file whose header says `width` by `height` pixels and that holds no pixels: an
/// enormous scan as far as any reader that trusts the header can tell.
QByteArray pngHeaderOnly(quint32 width, quint32 height);

} // namespace qor::test
