// The settings file's names of the key places.
#include "controls/KeyPlace.h"

#include <array>
#include <utility>

#include "controls/NameMatch.h"

namespace kestrune::controls {
namespace {

// clang-format off
constexpr std::array<std::pair<KeyPlace, std::string_view>, 106> kPlaceNames{{
  {KeyPlace::A, "A"},
  {KeyPlace::B, "B"},
  {KeyPlace::C, "C"},
  {KeyPlace::D, "D"},
  {KeyPlace::E, "E"},
  {KeyPlace::F, "F"},
  {KeyPlace::G, "G"},
  {KeyPlace::H, "H"},
  {KeyPlace::I, "I"},
  {KeyPlace::J, "J"},
  {KeyPlace::K, "K"},
  {KeyPlace::L, "L"},
  {KeyPlace::M, "M"},
  {KeyPlace::N, "N"},
  {KeyPlace::O, "O"},
  {KeyPlace::P, "P"},
  {KeyPlace::Q, "Q"},
  {KeyPlace::R, "R"},
  {KeyPlace::S, "S"},
  {KeyPlace::T, "T"},
  {KeyPlace::U, "U"},
  {KeyPlace::V, "V"},
  {KeyPlace::W, "W"},
  {KeyPlace::X, "X"},
  {KeyPlace::Y, "Y"},
  {KeyPlace::Z, "Z"},
  {KeyPlace::Digit1, "1"},
  {KeyPlace::Digit2, "2"},
  {KeyPlace::Digit3, "3"},
  {KeyPlace::Digit4, "4"},
  {KeyPlace::Digit5, "5"},
  {KeyPlace::Digit6, "6"},
  {KeyPlace::Digit7, "7"},
  {KeyPlace::Digit8, "8"},
  {KeyPlace::Digit9, "9"},
  {KeyPlace::Digit0, "0"},
  {KeyPlace::Enter, "Enter"},
  {KeyPlace::Escape, "Escape"},
  {KeyPlace::Backspace, "Backspace"},
  {KeyPlace::Tab, "Tab"},
  {KeyPlace::Space, "Space"},
  {KeyPlace::Minus, "Minus"},
  {KeyPlace::Equals, "Equals"},
  {KeyPlace::LeftBracket, "LeftBracket"},
  {KeyPlace::RightBracket, "RightBracket"},
  {KeyPlace::Backslash, "Backslash"},
  {KeyPlace::NonUsHash, "NonUsHash"},
  {KeyPlace::Semicolon, "Semicolon"},
  {KeyPlace::Apostrophe, "Apostrophe"},
  {KeyPlace::Grave, "Grave"},
  {KeyPlace::Comma, "Comma"},
  {KeyPlace::Period, "Period"},
  {KeyPlace::Slash, "Slash"},
  {KeyPlace::CapsLock, "CapsLock"},
  {KeyPlace::F1, "F1"},
  {KeyPlace::F2, "F2"},
  {KeyPlace::F3, "F3"},
  {KeyPlace::F4, "F4"},
  {KeyPlace::F5, "F5"},
  {KeyPlace::F6, "F6"},
  {KeyPlace::F7, "F7"},
  {KeyPlace::F8, "F8"},
  {KeyPlace::F9, "F9"},
  {KeyPlace::F10, "F10"},
  {KeyPlace::F11, "F11"},
  {KeyPlace::F12, "F12"},
  {KeyPlace::PrintScreen, "PrintScreen"},
  {KeyPlace::ScrollLock, "ScrollLock"},
  {KeyPlace::Pause, "Pause"},
  {KeyPlace::Insert, "Insert"},
  {KeyPlace::Home, "Home"},
  {KeyPlace::PageUp, "PageUp"},
  {KeyPlace::Delete, "Delete"},
  {KeyPlace::End, "End"},
  {KeyPlace::PageDown, "PageDown"},
  {KeyPlace::Right, "Right"},
  {KeyPlace::Left, "Left"},
  {KeyPlace::Down, "Down"},
  {KeyPlace::Up, "Up"},
  {KeyPlace::NumLock, "NumLock"},
  {KeyPlace::KeypadDivide, "KeypadDivide"},
  {KeyPlace::KeypadMultiply, "KeypadMultiply"},
  {KeyPlace::KeypadMinus, "KeypadMinus"},
  {KeyPlace::KeypadPlus, "KeypadPlus"},
  {KeyPlace::KeypadEnter, "KeypadEnter"},
  {KeyPlace::Keypad1, "Keypad1"},
  {KeyPlace::Keypad2, "Keypad2"},
  {KeyPlace::Keypad3, "Keypad3"},
  {KeyPlace::Keypad4, "Keypad4"},
  {KeyPlace::Keypad5, "Keypad5"},
  {KeyPlace::Keypad6, "Keypad6"},
  {KeyPlace::Keypad7, "Keypad7"},
  {KeyPlace::Keypad8, "Keypad8"},
  {KeyPlace::Keypad9, "Keypad9"},
  {KeyPlace::Keypad0, "Keypad0"},
  {KeyPlace::KeypadPeriod, "KeypadPeriod"},
  {KeyPlace::NonUsBackslash, "NonUsBackslash"},
  {KeyPlace::Application, "Application"},
  {KeyPlace::LeftCtrl, "LeftCtrl"},
  {KeyPlace::LeftShift, "LeftShift"},
  {KeyPlace::LeftAlt, "LeftAlt"},
  {KeyPlace::LeftGui, "LeftGui"},
  {KeyPlace::RightCtrl, "RightCtrl"},
  {KeyPlace::RightShift, "RightShift"},
  {KeyPlace::RightAlt, "RightAlt"},
  {KeyPlace::RightGui, "RightGui"},
}};
// clang-format on

}  // namespace

// Scans the rows one by one and returns the first name paired with place. The view points at a
// string literal, so it stays valid for the whole run. The table's declared size of 106 must match
// its rows: one row too many fails to compile.
std::string_view KeyPlaceName(KeyPlace place) {
  // Every row is compared in turn, so the lookup does not depend on the table's order matching the
  // enum's values.
  for (const auto& [each, name] : kPlaceNames)
    if (each == place) return name;
  // Reached only by a KeyPlace value that has no row, such as an integer cast to the enum; the
  // caller gets an empty view rather than an error.
  return {};  // not reached for a place the enum names
}

// Compares name with each row through SameNameIgnoringCase, so "space", "SPACE" and "Space" from
// the settings file all give KeyPlace::Space.
std::optional<KeyPlace> KeyPlaceNamed(std::string_view name) {
  // The first matching row wins, so if two rows carried a name that matched alike, the earlier row
  // would always be returned.
  for (const auto& [place, each] : kPlaceNames)
    if (SameNameIgnoringCase(each, name)) return place;
  // A name that no row carries, such as a typo in the settings file, gives no place rather than a
  // default key.
  return std::nullopt;
}

}  // namespace kestrune::controls
