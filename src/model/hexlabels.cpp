// SPDX-License-Identifier: MIT
#include "model/hexlabels.h"

#include "model/hexcell.h"

#include <algorithm>

namespace qor {

QString level_tag_text(int stored_level) {
    return QString::number(stored_level - kLevelZero);
}

QString hex_number_text(int col, int row) {
    // Written out by hand: this runs for every hex of every redraw.
    char digits[16];
    char* p = digits;
    for (const int n : {col, row}) {
        char reversed[8];
        int count = 0;
        unsigned v = unsigned(std::max(n, 0));
        do {
            reversed[count++] = char('0' + v % 10);
            v /= 10;
        } while (v != 0 && count < 8);
        if (count < 2)
            *p++ = '0';
        while (count > 0)
            *p++ = reversed[--count];
    }
    return QString::fromLatin1(digits, p - digits);
}

} // namespace qor
