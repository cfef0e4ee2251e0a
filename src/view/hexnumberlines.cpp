// SPDX-License-Identifier: MIT
#include "view/hexnumberlines.h"

#include "model/hexlabels.h"
#include "view/labelplaces.h"
#include "view/textlayer.h"

#include <algorithm>

namespace qor {

// Cuts a long number by counting the row's digits off its end, so the column is whatever stands
// before them: six characters with row 104 split three and three.
HexNumberLines hex_number_lines(int col, int row, const QFont& font) {
    HexNumberLines number;
    QString text = hex_number_text(col, row);
    if (text.size() <= kLongestOneLineNumber) {
        // The move gives up text, so this branch has to return before the split below reads it.
        number.lines[0] = {std::move(text), kHexNumberShadow, kHexNumberText};
        number.count = 1;
        return number;
    }
    // The row's digits end the text: at least two, more from 100 on.
    const qsizetype row_digits = std::max<qsizetype>(2, QString::number(row).size());
    const QPoint down(0, font_pixel_size(font));
    number.lines[0] = {text.left(text.size() - row_digits), kHexNumberShadow, kHexNumberText};
    // Shadow and text shift by the same offset, so both lines keep the same shadow displacement.
    number.lines[1] = {text.right(row_digits), kHexNumberShadow + down, kHexNumberText + down};
    number.count = 2;
    return number;
}

} // namespace qor
