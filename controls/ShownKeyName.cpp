// Key names for the player's eyes.
#include "controls/ShownKeyName.h"

#include <array>
#include <string_view>
#include <utility>

namespace kestrune::controls {
namespace {

// What a US keyboard prints on the punctuation keys, whose settings names are
// words ("Semicolon") so that the file stays readable.
// clang-format off
constexpr std::array<std::pair<KeyPlace, std::string_view>, 13> kUsPunctuation{{
  {KeyPlace::Minus, "-"},        {KeyPlace::Equals, "="},       {KeyPlace::LeftBracket, "["},
  {KeyPlace::RightBracket, "]"}, {KeyPlace::Backslash, "\\"},   {KeyPlace::NonUsHash, "#"},
  {KeyPlace::Semicolon, ";"},    {KeyPlace::Apostrophe, "'"},   {KeyPlace::Grave, "`"},
  {KeyPlace::Comma, ","},        {KeyPlace::Period, "."},       {KeyPlace::Slash, "/"},
  {KeyPlace::NonUsBackslash, "\\"},
}};

// Keys whose settings name is not what a player would call them.
constexpr std::array<std::pair<KeyPlace, std::string_view>, 24> kSpokenNames{{
  {KeyPlace::Left, "\u2190"},   {KeyPlace::Right, "\u2192"},   {KeyPlace::Up, "\u2191"},
  {KeyPlace::Down, "\u2193"},   {KeyPlace::PageUp, "Page Up"}, {KeyPlace::PageDown, "Page Down"},
  {KeyPlace::CapsLock, "Caps Lock"}, {KeyPlace::NumLock, "Num Lock"}, {KeyPlace::ScrollLock, "Scroll Lock"},
  {KeyPlace::PrintScreen, "Print Screen"}, {KeyPlace::KeypadEnter, "Keypad Enter"},
  {KeyPlace::KeypadDivide, "Keypad /"}, {KeyPlace::KeypadMultiply, "Keypad *"},
  {KeyPlace::KeypadMinus, "Keypad -"}, {KeyPlace::KeypadPlus, "Keypad +"},
  {KeyPlace::KeypadPeriod, "Keypad ."},
  {KeyPlace::LeftCtrl, "Left Ctrl"},   {KeyPlace::RightCtrl, "Right Ctrl"},
  {KeyPlace::LeftShift, "Left Shift"}, {KeyPlace::RightShift, "Right Shift"},
  {KeyPlace::LeftAlt, "Left Alt"},     {KeyPlace::RightAlt, "Right Alt"},
  {KeyPlace::LeftGui, "Left Super"},   {KeyPlace::RightGui, "Right Super"},
}};
// clang-format on

std::optional<std::string_view> Find(const auto& table, KeyPlace place) {
  for (const auto& [each, name] : table)
    if (each == place) return name;
  return std::nullopt;
}

bool IsLetter(KeyPlace p) { return p >= KeyPlace::A && p <= KeyPlace::Z; }
bool IsDigit(KeyPlace p) { return p >= KeyPlace::Digit1 && p <= KeyPlace::Digit0; }
bool IsKeypadDigit(KeyPlace p) { return p >= KeyPlace::Keypad1 && p <= KeyPlace::Keypad0; }

// A layout's label as a key cap shows it: ASCII letters in upper case; other
// scripts as they are.
std::string AsOnTheKeyCap(std::string label) {
  for (char& c : label)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return label;
}

// A label fit to show: one printable character, not blank or a control.
bool Printable(const std::string& label) {
  if (label.empty() || label.size() > 4) return false;
  const auto first = static_cast<unsigned char>(label[0]);
  return first > ' ' && first != 0x7F;
}

}  // namespace

bool PrintedByLayout(KeyPlace place) {
  return IsLetter(place) || IsDigit(place) || Find(kUsPunctuation, place).has_value();
}

std::string ShownKeyName(const KeyChord& key, const LayoutLabel& layout) {
  // Ctrl and Alt only in a key refused for them; a bound key has Shift at most.
  std::string name = std::string(key.ctrl ? "Ctrl+" : "") + (key.alt ? "Alt+" : "") + (key.shift ? "Shift+" : "");
  if (PrintedByLayout(key.place)) {
    if (layout)
      if (const std::optional<std::string> label = layout(key.place); label && Printable(*label))
        return name + AsOnTheKeyCap(*label);
    if (const auto us = Find(kUsPunctuation, key.place)) return name + std::string(*us);
    return name + std::string(KeyPlaceName(key.place));  // a letter or digit: its US label is its name
  }
  if (IsKeypadDigit(key.place)) return name + "Keypad " + std::string(KeyPlaceName(key.place)).substr(6);
  if (const auto spoken = Find(kSpokenNames, key.place)) return name + std::string(*spoken);
  return name + std::string(KeyPlaceName(key.place));
}

}  // namespace kestrune::controls
