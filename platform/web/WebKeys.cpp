// The browser's key codes by the game's key places.
#include "platform/web/WebKeys.h"

#include <cstdint>
#include <utility>

namespace kestrune::web {

namespace {

using controls::KeyPlace;

// The UI Events KeyboardEvent.code names of every place KeyPlace.h names,
// written out by hand: the browser's names follow the US keyboard's legends
// and the HID usages, but not by any rule a program could derive.
// clang-format off
constexpr std::pair<std::string_view, KeyPlace> kCodes[] = {
  {"KeyA", KeyPlace::A}, {"KeyB", KeyPlace::B}, {"KeyC", KeyPlace::C}, {"KeyD", KeyPlace::D},
  {"KeyE", KeyPlace::E}, {"KeyF", KeyPlace::F}, {"KeyG", KeyPlace::G}, {"KeyH", KeyPlace::H},
  {"KeyI", KeyPlace::I}, {"KeyJ", KeyPlace::J}, {"KeyK", KeyPlace::K}, {"KeyL", KeyPlace::L},
  {"KeyM", KeyPlace::M}, {"KeyN", KeyPlace::N}, {"KeyO", KeyPlace::O}, {"KeyP", KeyPlace::P},
  {"KeyQ", KeyPlace::Q}, {"KeyR", KeyPlace::R}, {"KeyS", KeyPlace::S}, {"KeyT", KeyPlace::T},
  {"KeyU", KeyPlace::U}, {"KeyV", KeyPlace::V}, {"KeyW", KeyPlace::W}, {"KeyX", KeyPlace::X},
  {"KeyY", KeyPlace::Y}, {"KeyZ", KeyPlace::Z},
  {"Digit1", KeyPlace::Digit1}, {"Digit2", KeyPlace::Digit2}, {"Digit3", KeyPlace::Digit3},
  {"Digit4", KeyPlace::Digit4}, {"Digit5", KeyPlace::Digit5}, {"Digit6", KeyPlace::Digit6},
  {"Digit7", KeyPlace::Digit7}, {"Digit8", KeyPlace::Digit8}, {"Digit9", KeyPlace::Digit9},
  {"Digit0", KeyPlace::Digit0},
  {"Enter", KeyPlace::Enter}, {"Escape", KeyPlace::Escape}, {"Backspace", KeyPlace::Backspace},
  {"Tab", KeyPlace::Tab}, {"Space", KeyPlace::Space}, {"Minus", KeyPlace::Minus}, {"Equal", KeyPlace::Equals},
  {"BracketLeft", KeyPlace::LeftBracket}, {"BracketRight", KeyPlace::RightBracket},
  {"Backslash", KeyPlace::Backslash}, {"Semicolon", KeyPlace::Semicolon}, {"Quote", KeyPlace::Apostrophe},
  {"Backquote", KeyPlace::Grave}, {"Comma", KeyPlace::Comma}, {"Period", KeyPlace::Period},
  {"Slash", KeyPlace::Slash}, {"CapsLock", KeyPlace::CapsLock},
  {"F1", KeyPlace::F1}, {"F2", KeyPlace::F2}, {"F3", KeyPlace::F3}, {"F4", KeyPlace::F4},
  {"F5", KeyPlace::F5}, {"F6", KeyPlace::F6}, {"F7", KeyPlace::F7}, {"F8", KeyPlace::F8},
  {"F9", KeyPlace::F9}, {"F10", KeyPlace::F10}, {"F11", KeyPlace::F11}, {"F12", KeyPlace::F12},
  {"PrintScreen", KeyPlace::PrintScreen}, {"ScrollLock", KeyPlace::ScrollLock}, {"Pause", KeyPlace::Pause},
  {"Insert", KeyPlace::Insert}, {"Home", KeyPlace::Home}, {"PageUp", KeyPlace::PageUp},
  {"Delete", KeyPlace::Delete}, {"End", KeyPlace::End}, {"PageDown", KeyPlace::PageDown},
  {"ArrowRight", KeyPlace::Right}, {"ArrowLeft", KeyPlace::Left}, {"ArrowDown", KeyPlace::Down},
  {"ArrowUp", KeyPlace::Up},
  {"NumLock", KeyPlace::NumLock}, {"NumpadDivide", KeyPlace::KeypadDivide},
  {"NumpadMultiply", KeyPlace::KeypadMultiply}, {"NumpadSubtract", KeyPlace::KeypadMinus},
  {"NumpadAdd", KeyPlace::KeypadPlus}, {"NumpadEnter", KeyPlace::KeypadEnter},
  {"Numpad1", KeyPlace::Keypad1}, {"Numpad2", KeyPlace::Keypad2}, {"Numpad3", KeyPlace::Keypad3},
  {"Numpad4", KeyPlace::Keypad4}, {"Numpad5", KeyPlace::Keypad5}, {"Numpad6", KeyPlace::Keypad6},
  {"Numpad7", KeyPlace::Keypad7}, {"Numpad8", KeyPlace::Keypad8}, {"Numpad9", KeyPlace::Keypad9},
  {"Numpad0", KeyPlace::Keypad0}, {"NumpadDecimal", KeyPlace::KeypadPeriod},
  // The ISO keyboard's key left of Z. Its key beside Enter (NonUsHash) the
  // browser names Backslash, as the US key in that row: one code for both.
  {"IntlBackslash", KeyPlace::NonUsBackslash},
  {"ContextMenu", KeyPlace::Application},
  {"ControlLeft", KeyPlace::LeftCtrl}, {"ShiftLeft", KeyPlace::LeftShift}, {"AltLeft", KeyPlace::LeftAlt},
  {"MetaLeft", KeyPlace::LeftGui}, {"ControlRight", KeyPlace::RightCtrl}, {"ShiftRight", KeyPlace::RightShift},
  {"AltRight", KeyPlace::RightAlt}, {"MetaRight", KeyPlace::RightGui},
  // Older browsers' names for the Super keys.
  {"OSLeft", KeyPlace::LeftGui}, {"OSRight", KeyPlace::RightGui},
};
// clang-format on

}  // namespace

std::optional<KeyPlace> KeyPlaceOfCode(std::string_view code) {
  for (const auto& [name, place] : kCodes)
    if (name == code) return place;
  return std::nullopt;
}

std::string_view CodeOfKeyPlace(KeyPlace place) {
  for (const auto& [name, each] : kCodes)
    if (each == place) return name;
  return {};
}

TShiftState ShiftStateOf(const BrowserModifiers& modifiers) {
  struct Row {
    bool held;
    TShiftFlag flag;
  };
  const Row rows[] = {
      {modifiers.shift, TShiftFlag::Shift}, {modifiers.alt, TShiftFlag::Alt}, {modifiers.ctrl, TShiftFlag::Ctrl}};
  TShiftState shift;
  for (const Row& row : rows)
    if (row.held) shift.Bits = static_cast<std::uint8_t>(shift.Bits | static_cast<std::uint8_t>(row.flag));
  return shift;
}

}  // namespace kestrune::web
