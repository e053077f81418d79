// The Controls window's lines as the page draws them: one string, handed
// over whole each time the lines change.
#pragma once

#include <string>
#include <vector>

#include "platform/ControlsWindow.h"

namespace kestrune::web {

// Lines apart by U+001E, a line's fields by U+001F (neither is ever in a
// label or value): its kind ("title", "action", "setting", "button",
// "message", "hint": the page's class for it), its marks ("chosen",
// "listening", apart by spaces), its label and its value.
std::string ControlsLinesText(const std::vector<ControlsLine>& lines);

}  // namespace kestrune::web
