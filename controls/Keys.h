// The window's own keys (zoom, full screen, focus) by the codes every back-end
// translates them to: the numbers of Windows' virtual keys, which the Windows
// window receives as they are. They go by what the layout prints, as menus'
// shortcuts do; the game's keys go by their place (KeyPlace.h).
#pragma once

namespace kestrune::controls {

enum Key : int {
  kKeyTab = 0x09,
  kKeyEnter = 0x0D,  // the main Enter and the keypad's
  kKeyPause = 0x13,
  kKeyEscape = 0x1B,
  kKeySpace = 0x20,
  kKeyLeft = 0x25,
  kKeyRight = 0x27,
  kKey1 = 0x31,  // the digits of the main rows, '1' to '5'
  kKey2 = 0x32,
  kKey3 = 0x33,
  kKey4 = 0x34,
  kKey5 = 0x35,
  kKeyA = 0x41,  // letters as the keyboard's layout prints them, 'A' to 'Z'
  kKeyD = 0x44,
  kKeyP = 0x50,
  kKeyZ = 0x5A,
  // The window's own keys: its zoom and full screen.
  kKey0 = 0x30,
  kKeyPadPlus = 0x6B,
  kKeyPadMinus = 0x6D,
  kKeyF11 = 0x7A,
  kKeyPlus = 0xBB,   // the main rows' = and + key
  kKeyMinus = 0xBD,  // the main rows' - key
};

}  // namespace kestrune::controls
