// The pad's buttons by name, as the settings file writes them.
#pragma once

#include <optional>
#include <string_view>

#include "controls/Gamepad.h"

namespace kestrune::controls {

// The button's one name: its place on a standard pad ("South", "LeftShoulder",
// "DpadUp", "Back"), the same whatever the pad prints on it.
std::string_view PadButtonName(PadButton button);
// The button a name stands for, whatever its letters' case; none for a name
// that is no button's.
std::optional<PadButton> PadButtonNamed(std::string_view name);

}  // namespace kestrune::controls
