// Linux input codes to key places: a table by hand, since no library maps
// evdev codes to USB usages and the two numberings share no order.
#include "platform/qt/QtKeyPlaces.h"

#include <linux/input-event-codes.h>

#include <array>

namespace kestrune::qt {
namespace {

using controls::KeyPlace;

// X keycodes and the native scan codes of Qt on X11 and Wayland are the
// Linux input code plus 8.
constexpr std::uint32_t kScanCodeOffset = 8;

// One row pairing a Linux input code with a key place. Both lookups below scan the table from the
// top, so if a code or a place ever appeared twice, only its first row would count.
struct PlaceRow {
  // The evdev code as the KEY_ constants give it, without the X offset of 8, which is added or
  // taken off only by the two lookups.
  int linux_code;
  KeyPlace place;
};

// clang-format off
constexpr std::array kPlaces{
  PlaceRow{KEY_A, KeyPlace::A}, PlaceRow{KEY_B, KeyPlace::B}, PlaceRow{KEY_C, KeyPlace::C},
  PlaceRow{KEY_D, KeyPlace::D}, PlaceRow{KEY_E, KeyPlace::E}, PlaceRow{KEY_F, KeyPlace::F},
  PlaceRow{KEY_G, KeyPlace::G}, PlaceRow{KEY_H, KeyPlace::H}, PlaceRow{KEY_I, KeyPlace::I},
  PlaceRow{KEY_J, KeyPlace::J}, PlaceRow{KEY_K, KeyPlace::K}, PlaceRow{KEY_L, KeyPlace::L},
  PlaceRow{KEY_M, KeyPlace::M}, PlaceRow{KEY_N, KeyPlace::N}, PlaceRow{KEY_O, KeyPlace::O},
  PlaceRow{KEY_P, KeyPlace::P}, PlaceRow{KEY_Q, KeyPlace::Q}, PlaceRow{KEY_R, KeyPlace::R},
  PlaceRow{KEY_S, KeyPlace::S}, PlaceRow{KEY_T, KeyPlace::T}, PlaceRow{KEY_U, KeyPlace::U},
  PlaceRow{KEY_V, KeyPlace::V}, PlaceRow{KEY_W, KeyPlace::W}, PlaceRow{KEY_X, KeyPlace::X},
  PlaceRow{KEY_Y, KeyPlace::Y}, PlaceRow{KEY_Z, KeyPlace::Z},
  PlaceRow{KEY_1, KeyPlace::Digit1}, PlaceRow{KEY_2, KeyPlace::Digit2}, PlaceRow{KEY_3, KeyPlace::Digit3},
  PlaceRow{KEY_4, KeyPlace::Digit4}, PlaceRow{KEY_5, KeyPlace::Digit5}, PlaceRow{KEY_6, KeyPlace::Digit6},
  PlaceRow{KEY_7, KeyPlace::Digit7}, PlaceRow{KEY_8, KeyPlace::Digit8}, PlaceRow{KEY_9, KeyPlace::Digit9},
  PlaceRow{KEY_0, KeyPlace::Digit0},
  PlaceRow{KEY_ENTER, KeyPlace::Enter}, PlaceRow{KEY_ESC, KeyPlace::Escape},
  PlaceRow{KEY_BACKSPACE, KeyPlace::Backspace}, PlaceRow{KEY_TAB, KeyPlace::Tab},
  PlaceRow{KEY_SPACE, KeyPlace::Space}, PlaceRow{KEY_MINUS, KeyPlace::Minus},
  PlaceRow{KEY_EQUAL, KeyPlace::Equals}, PlaceRow{KEY_LEFTBRACE, KeyPlace::LeftBracket},
  PlaceRow{KEY_RIGHTBRACE, KeyPlace::RightBracket},
  // Linux gives the ISO keyboard's # key (by Enter) this code too.
  PlaceRow{KEY_BACKSLASH, KeyPlace::Backslash},
  PlaceRow{KEY_SEMICOLON, KeyPlace::Semicolon}, PlaceRow{KEY_APOSTROPHE, KeyPlace::Apostrophe},
  PlaceRow{KEY_GRAVE, KeyPlace::Grave}, PlaceRow{KEY_COMMA, KeyPlace::Comma},
  PlaceRow{KEY_DOT, KeyPlace::Period}, PlaceRow{KEY_SLASH, KeyPlace::Slash},
  PlaceRow{KEY_CAPSLOCK, KeyPlace::CapsLock},
  PlaceRow{KEY_F1, KeyPlace::F1}, PlaceRow{KEY_F2, KeyPlace::F2}, PlaceRow{KEY_F3, KeyPlace::F3},
  PlaceRow{KEY_F4, KeyPlace::F4}, PlaceRow{KEY_F5, KeyPlace::F5}, PlaceRow{KEY_F6, KeyPlace::F6},
  PlaceRow{KEY_F7, KeyPlace::F7}, PlaceRow{KEY_F8, KeyPlace::F8}, PlaceRow{KEY_F9, KeyPlace::F9},
  PlaceRow{KEY_F10, KeyPlace::F10}, PlaceRow{KEY_F11, KeyPlace::F11}, PlaceRow{KEY_F12, KeyPlace::F12},
  PlaceRow{KEY_SYSRQ, KeyPlace::PrintScreen}, PlaceRow{KEY_SCROLLLOCK, KeyPlace::ScrollLock},
  PlaceRow{KEY_PAUSE, KeyPlace::Pause}, PlaceRow{KEY_INSERT, KeyPlace::Insert},
  PlaceRow{KEY_HOME, KeyPlace::Home}, PlaceRow{KEY_PAGEUP, KeyPlace::PageUp},
  PlaceRow{KEY_DELETE, KeyPlace::Delete}, PlaceRow{KEY_END, KeyPlace::End},
  PlaceRow{KEY_PAGEDOWN, KeyPlace::PageDown},
  PlaceRow{KEY_RIGHT, KeyPlace::Right}, PlaceRow{KEY_LEFT, KeyPlace::Left},
  PlaceRow{KEY_DOWN, KeyPlace::Down}, PlaceRow{KEY_UP, KeyPlace::Up},
  PlaceRow{KEY_NUMLOCK, KeyPlace::NumLock}, PlaceRow{KEY_KPSLASH, KeyPlace::KeypadDivide},
  PlaceRow{KEY_KPASTERISK, KeyPlace::KeypadMultiply}, PlaceRow{KEY_KPMINUS, KeyPlace::KeypadMinus},
  PlaceRow{KEY_KPPLUS, KeyPlace::KeypadPlus}, PlaceRow{KEY_KPENTER, KeyPlace::KeypadEnter},
  PlaceRow{KEY_KP1, KeyPlace::Keypad1}, PlaceRow{KEY_KP2, KeyPlace::Keypad2}, PlaceRow{KEY_KP3, KeyPlace::Keypad3},
  PlaceRow{KEY_KP4, KeyPlace::Keypad4}, PlaceRow{KEY_KP5, KeyPlace::Keypad5}, PlaceRow{KEY_KP6, KeyPlace::Keypad6},
  PlaceRow{KEY_KP7, KeyPlace::Keypad7}, PlaceRow{KEY_KP8, KeyPlace::Keypad8}, PlaceRow{KEY_KP9, KeyPlace::Keypad9},
  PlaceRow{KEY_KP0, KeyPlace::Keypad0}, PlaceRow{KEY_KPDOT, KeyPlace::KeypadPeriod},
  PlaceRow{KEY_102ND, KeyPlace::NonUsBackslash}, PlaceRow{KEY_COMPOSE, KeyPlace::Application},
  PlaceRow{KEY_LEFTCTRL, KeyPlace::LeftCtrl}, PlaceRow{KEY_LEFTSHIFT, KeyPlace::LeftShift},
  PlaceRow{KEY_LEFTALT, KeyPlace::LeftAlt}, PlaceRow{KEY_LEFTMETA, KeyPlace::LeftGui},
  PlaceRow{KEY_RIGHTCTRL, KeyPlace::RightCtrl}, PlaceRow{KEY_RIGHTSHIFT, KeyPlace::RightShift},
  PlaceRow{KEY_RIGHTALT, KeyPlace::RightAlt}, PlaceRow{KEY_RIGHTMETA, KeyPlace::RightGui},
};
// clang-format on

}  // namespace

// Codes under the offset, including the 0 a platform without scan codes sends, give none before
// the subtraction, so the unsigned difference never wraps. A scan code of KEY_A + 8 comes out as
// KeyPlace::A.
std::optional<KeyPlace> KeyPlaceOfScanCode(std::uint32_t native_scan_code) {
  if (native_scan_code < kScanCodeOffset) return std::nullopt;
  // The table holds ints, so the difference is compared as one.
  const auto code = static_cast<int>(native_scan_code - kScanCodeOffset);
  // A linear scan of about a hundred rows, made for each unmodified printable key press the labels
  // learn from.
  for (const PlaceRow& row : kPlaces)
    if (row.linux_code == code) return row.place;
  // A key the table has no row for: the press teaches no label and has no place.
  return std::nullopt;
}

// The reverse of KeyPlaceOfScanCode, used by the labels to ask libxkbcommon's keymap about a
// place.
std::optional<std::uint32_t> ScanCodeOfKeyPlace(KeyPlace place) {
  for (const PlaceRow& row : kPlaces)
    if (row.place == place) return static_cast<std::uint32_t>(row.linux_code) + kScanCodeOffset;
  // A place with no row, such as one Linux folds into another key's code, has no keycode; Label
  // then falls back to what key events taught.
  return std::nullopt;
}

}  // namespace kestrune::qt
