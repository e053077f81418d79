// The browser's keys as the game's key codes (controls/Keys.h), and its
// modifier keys as a shift state: the one table the page's keys go through.
#pragma once

#include <optional>
#include <string_view>

#include "platform/drawing/Types.h"

namespace kestrune::web {

// The modifier keys held during a key or pointer event, as the browser tells.
struct BrowserModifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// A key event as the page hands it over: KeyboardEvent.key (what the layout
// prints there, or the key's name), .code (its place on the keyboard) and the
// modifier keys held.
struct BrowserKey {
  std::string_view key;
  std::string_view code;
  BrowserModifiers modifiers;
};

// The code of controls/Keys.h for a browser key, or none for a key the game
// and its window give no meaning to. The digits of the main rows go by their
// place, since a layout may need Shift for them; letters as the layout prints
// them, or on a layout without Latin letters by their place, as Windows'
// virtual keys give them.
std::optional<int> KeyCodeOf(std::string_view key, std::string_view code);

// Shift, Alt and Ctrl as the components read them.
TShiftState ShiftStateOf(const BrowserModifiers& modifiers);

}  // namespace kestrune::web
