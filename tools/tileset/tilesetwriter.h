// SPDX-License-Identifier: MIT
#pragma once

#include "artkit.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

namespace art {

/// Draws the whole default tileset into a folder: the information file, the fixed
/// pictures and every set's sprites, masks, icons and tool bar pictures. Every tile is
/// checked against its mask before it is written.
///
/// With a `scale` above 1 it writes the same picture tree with every picture drawn that
/// many times larger and no information file: the high-resolution folder that sits
/// beside the information file as "hires/".
class TilesetWriter {
public:
    explicit TilesetWriter(const QString& folder, int scale = 1);

    /// Writes everything; false when anything failed (see errors()).
    bool write_all();
    const QStringList& errors() const { return errors_; }
    int files_written() const { return files_; }

private:
    void save(const QString& relative, const QImage& image);
    void save_tile(const QString& base, const Tile& tile, const QString& what);
    void write_fixed();
    void write_grounds();
    void write_features();
    void write_hills();
    void write_zones();
    void write_roads();
    void write_hexsides();
    void write_information_file();
    /// QORterrain.inf, beside the information file (normal size only).
    void write_terrain_file();

    QDir dir_;
    int scale_;
    QStringList errors_;
    int files_ = 0;
};

} // namespace art
