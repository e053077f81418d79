// Names read from the settings file, matched as a player may type them.
#pragma once

#include <string_view>

namespace kestrune::controls {

// Whether a and b are the same name, ASCII letters' case aside.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace kestrune::controls
