// The keyboard in the main window: the zoom keys, taken wherever the focus
// is, and the playfield's keys handed to the game by their place.
#pragma once

#include "platform/win32/Win32Api.h"

#include <optional>
#include <string>
#include <vector>

#include "controls/KeyPlace.h"
#include "platform/drawing/Types.h"

class TImage;

namespace kestrune::win32 {

class Win32Zoom;

// Bits of a key message's lParam.
// Bit 29, the context code: Alt was held as the key went down.
constexpr LPARAM kAltHeldBit = LPARAM{1} << 29;
// Bit 30, the previous key state: the key was already down, so this is the
// keyboard's own repeat.
constexpr LPARAM kAlreadyDownBit = LPARAM{1} << 30;

// The zoom keys (Ctrl with + - 0, Alt+Enter, Esc in full screen).
class ZoomKeys {
 public:
  explicit ZoomKeys(Win32Zoom& zoom) : zoom_(zoom) {}

  // A key message for target (the window or the memo): true when the key was
  // a zoom key, or is the release of one, which then goes no further; the
  // zoom follows the key.
  bool OnKey(HWND target, UINT message, WPARAM w, LPARAM l);

 private:
  Win32Zoom& zoom_;
  // Zoom keys that went down, whose release must not reach the game either.
  std::vector<int> down_;
};

// The place of the key of a key message, from its scan code and extended
// bit; none for a key with no place (a scan code of 0, as a key made up by
// another program may have).
std::optional<controls::KeyPlace> KeyPlaceOfMessage(LPARAM l);

// The modifiers held as a key goes down or up.
TShiftState KeyShiftState();

// Takes the characters the loop made of a key from target's queue: a key
// that went elsewhere types nothing.
void DropTypedCharacters(HWND target);

// A key going down or up, for the playfield image, by its place, with the
// modifiers held; true when it meant something there. The keyboard's own
// repeat goes nowhere (and is taken, as the press was); a key with no place
// means nothing.
bool SendPlayfieldKey(TImage& image, LPARAM l, bool down);

// What the player's layout prints on the key at place: the character it
// types without Shift; none for a key that types none, or only a blank or a
// control character.
std::optional<std::string> LayoutKeyLabel(controls::KeyPlace place);

}  // namespace kestrune::win32
