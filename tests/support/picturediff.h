// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

namespace qor::test {

/// Where two pictures differ, as a failure message says it: how many pixels differ, the
/// box around them and the first `listed` of them (in reading order) with both colours,
/// such as "3 pixels differ within x 4..9, y 2..2: (4,2) expected #102030, got #102031;
/// ...". Empty when the pictures hold the same pixels; pictures of different sizes say
/// only that. Colours are compared as RGB, alpha ignored.
QString pictureDifference(const QImage& expected, const QImage& actual, int listed = 5);

} // namespace qor::test
