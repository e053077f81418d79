// Key messages read: the zoom keys and their releases kept from the game, the
// playfield's keys dispatched with the modifiers held.
#include "platform/win32/Win32Keys.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/WindowZoom.h"
#include "platform/win32/Win32Zoom.h"

namespace kestrune::win32 {

namespace {

// The modifiers held as a key goes down or up.
TShiftState KeyShiftState() {
  TShiftState shift;
  for (const auto& [key, flag] : {std::pair{VK_SHIFT, TShiftFlag::Shift}, std::pair{VK_MENU, TShiftFlag::Alt},
                                  std::pair{VK_CONTROL, TShiftFlag::Ctrl}})
    if (GetKeyState(key) < 0) shift.Bits = static_cast<std::uint8_t>(shift.Bits | static_cast<std::uint8_t>(flag));
  return shift;
}

}  // namespace

bool ZoomKeys::OnKey(HWND target, UINT message, WPARAM w, LPARAM l) {
  const int key = static_cast<int>(w);
  const auto down_before = std::find(down_.begin(), down_.end(), key);
  if (message == WM_KEYUP || message == WM_SYSKEYUP) {
    if (down_before == down_.end()) return false;
    down_.erase(down_before);
    return true;
  }
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0 || (message == WM_SYSKEYDOWN && (l & kAltHeldBit) != 0);
  const std::optional<ZoomCommand> command = ZoomCommandForKey(key, ctrl, alt, zoom_.FullScreen());
  if (!command) return false;
  if (down_before == down_.end()) down_.push_back(key);
  // Nor is anything typed: the characters the loop made of the key go too.
  MSG typed;
  while (PeekMessageW(&typed, target, WM_CHAR, WM_DEADCHAR, PM_REMOVE)) {
  }
  while (PeekMessageW(&typed, target, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE)) {
  }
  // Held down, a key zooms once.
  if ((l & kAlreadyDownBit) == 0) zoom_.Apply(*command);
  return true;
}

void SendPlayfieldKey(TImage& image, WPARAM w, LPARAM l, bool down) {
  if (down && (l & kAlreadyDownBit) != 0) return;
  const int key = static_cast<int>(w);
  TImage* target = &image;
  const TShiftState shift = KeyShiftState();
  Application->Dispatch([target, key, shift, down] {
    if (down)
      target->KeyDown(key, shift);
    else
      target->KeyUp(key, shift);
  });
}

}  // namespace kestrune::win32
