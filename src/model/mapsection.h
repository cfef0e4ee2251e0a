// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <vector>

namespace qor {

/// A section of a map file after the last hex block that this program does not read
/// (written by a later version, say): kept as it stood and written back unchanged.
struct MapSection {
    QByteArray name;               ///< the header without its brackets: "NAME" of "[NAME]"
    std::vector<QByteArray> lines; ///< the lines between the header and "[END]", as read
    friend bool operator==(const MapSection&, const MapSection&) = default;
};

} // namespace qor
