// SPDX-License-Identifier: MIT
#pragma once

namespace qor {

/// Keeps Qt's own notes (a missing runtime folder, font substitutions) off standard
/// error while it lives: they are no errors of a command-line run, which prints nothing
/// but its answer. Critical and fatal messages still show.
class QuietQt {
public:
    QuietQt();
    ~QuietQt();
    QuietQt(const QuietQt&) = delete;
    QuietQt& operator=(const QuietQt&) = delete;
};

} // namespace qor
