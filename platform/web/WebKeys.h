// The browser's keys by their place on the keyboard (KeyboardEvent.code) as
// the game's key places, and its modifier keys as a shift state: the one
// table the page's keys go through.
#pragma once

#include <optional>
#include <string_view>

#include "controls/KeyPlace.h"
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

// The place a KeyboardEvent.code names ("KeyA", "Digit1", "ArrowLeft",
// "NumpadEnter"), whatever the layout prints there; none for a code that is
// no key of a PC keyboard's (or none the game names).
std::optional<controls::KeyPlace> KeyPlaceOfCode(std::string_view code);
// The KeyboardEvent.code of a place: what the layout map is asked about.
std::string_view CodeOfKeyPlace(controls::KeyPlace place);

// Shift, Alt and Ctrl as the components read them.
TShiftState ShiftStateOf(const BrowserModifiers& modifiers);

}  // namespace kestrune::web
