// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QPoint>
#include <QString>

#include <array>

namespace qor {

/// One line of a label: its text and the top-left corners of its black shadow and of its
/// text inside the 59 by 51 hex picture.
struct LabelLine {
    QString text;
    QPoint shadow;
    QPoint at;
};

/// The longest hex number written on one line.
inline constexpr int kLongestOneLineNumber = 5;

/// The lines a hex number is written in: one or two.
struct HexNumberLines {
    std::array<LabelLine, 2> lines;
    int count = 0;
};

/// The hex number of col, row as the map writes it in `font`. Up to five characters it
/// is one line in the hex number's place, as always. Longer (column and row of three
/// digits each, on maps past 99 columns and rows) it is the column over the row, each
/// line in the same place and font as a short number and the row one font height (the
/// font's pixel size) lower: on one line the six digits would shrink until their letters
/// and their shadow ran together, and still reach past the hex's top edge, where the
/// neighbour's ground covers them.
HexNumberLines hex_number_lines(int col, int row, const QFont& font);

} // namespace qor
