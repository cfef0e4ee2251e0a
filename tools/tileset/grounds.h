// SPDX-License-Identifier: MIT
#pragma once

#include "catalogue.h"

#include <QImage>

namespace art {

/// The 59 by 51 hex picture of a ground, `scale` times larger: textured inside the hex,
/// black outside it.
QImage ground_picture(Ground kind, int scale = 1);

} // namespace art
