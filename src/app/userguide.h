// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace qor {

/// The user guide that ships inside the program, as Markdown. The build makes it from
/// the "Using the editor" section of README.md, so the two always agree.
QString user_guide_markdown();

} // namespace qor
