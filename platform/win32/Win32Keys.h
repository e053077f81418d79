// The keyboard in the main window: the zoom keys, taken wherever the focus
// is, and the playfield's keys handed to the game.
#pragma once

#include "platform/win32/Win32Api.h"

#include <vector>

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

// A key going down or up, for the playfield image, with the modifiers held;
// the keyboard's own repeat goes nowhere.
void SendPlayfieldKey(TImage& image, WPARAM w, LPARAM l, bool down);

}  // namespace kestrune::win32
