// Keys by their place from Qt's key events: X11 and Wayland both give the
// Linux input code of the key (evdev's, plus 8, as X keycodes count) as the
// event's native scan code, whatever the layout prints on the key.
#pragma once

#include <cstdint>
#include <optional>

#include "controls/KeyPlace.h"

namespace kestrune::qt {

// The place of the key whose native scan code this is; none for a code no
// place has (and 0, which a platform without scan codes sends).
std::optional<controls::KeyPlace> KeyPlaceOfScanCode(std::uint32_t native_scan_code);

// The native scan code (an X keycode) of the key at place; none for a place
// Linux gives no code of its own (the ISO # key is Backslash's code there).
std::optional<std::uint32_t> ScanCodeOfKeyPlace(controls::KeyPlace place);

}  // namespace kestrune::qt
