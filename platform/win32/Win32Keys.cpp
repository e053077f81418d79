// Key messages read: the zoom keys and their releases kept from the game, the
// playfield's keys dispatched with the modifiers held.
#include "platform/win32/Win32Keys.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/WindowZoom.h"
#include "platform/win32/ScanCodePlaces.h"
#include "platform/win32/Win32Zoom.h"

namespace kestrune::win32 {

std::optional<controls::KeyPlace> KeyPlaceOfMessage(LPARAM l) {
  const auto code = static_cast<unsigned>((l >> 16) & 0xFF);
  const bool extended = ((l >> 24) & 1) != 0;
  return KeyPlaceOfScanCode({code, extended});
}

TShiftState KeyShiftState() {
  TShiftState shift;
  for (const auto& [key, flag] : {std::pair{VK_SHIFT, TShiftFlag::Shift}, std::pair{VK_MENU, TShiftFlag::Alt},
                                  std::pair{VK_CONTROL, TShiftFlag::Ctrl}})
    if (GetKeyState(key) < 0) shift.Bits = static_cast<std::uint8_t>(shift.Bits | static_cast<std::uint8_t>(flag));
  return shift;
}

void DropTypedCharacters(HWND target) {
  MSG typed;
  while (PeekMessageW(&typed, target, WM_CHAR, WM_DEADCHAR, PM_REMOVE)) {
  }
  while (PeekMessageW(&typed, target, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE)) {
  }
}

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
  DropTypedCharacters(target);
  // Held down, a key zooms once.
  if ((l & kAlreadyDownBit) == 0) zoom_.Apply(*command);
  return true;
}

bool SendPlayfieldKey(TImage& image, LPARAM l, bool down) {
  if (down && (l & kAlreadyDownBit) != 0) return true;
  const std::optional<controls::KeyPlace> place = KeyPlaceOfMessage(l);
  if (!place) return false;
  TImage* target = &image;
  const TShiftState shift = KeyShiftState();
  bool meant = false;
  Application->Dispatch([target, place, shift, down, &meant] {
    meant = down ? target->KeyDown(*place, shift) : target->KeyUp(*place, shift);
  });
  return meant;
}

std::optional<std::string> LayoutKeyLabel(controls::KeyPlace place) {
  const ScanCode scan = ScanCodeOf(place);
  if (scan.code == 0 || scan.extended) return std::nullopt;  // the extended keys type nothing of the layout's
  const UINT key = MapVirtualKeyW(scan.code, MAPVK_VSC_TO_VK);
  if (key == 0) return std::nullopt;
  // The character the key types alone, whatever Shift or a dead key before
  // it does; a dead key's own accent comes with the top bit set.
  const UINT typed = MapVirtualKeyW(key, MAPVK_VK_TO_CHAR) & 0x7FFFFFFFu;
  if (typed <= 0x20 || typed == 0x7F) return std::nullopt;  // blank or a control: nothing printed
  return Utf8(std::wstring(1, static_cast<wchar_t>(typed)));
}

}  // namespace kestrune::win32
