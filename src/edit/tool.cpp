// SPDX-License-Identifier: MIT
#include "edit/tool.h"

namespace qor {

Tool::Tool(MapDocument& document, ToolView& view) : document_(document), view_(view) {}

} // namespace qor
