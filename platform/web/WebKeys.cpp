// The browser's key names by the game's key codes.
#include "platform/web/WebKeys.h"

#include <array>
#include <cstdint>

#include "controls/Keys.h"
#include "platform/Utf8.h"

namespace kestrune::web {

namespace {

using namespace kestrune::controls;

struct NamedKey {
  std::string_view key;  // KeyboardEvent.key
  int code;
};

// Digits and letters follow below by their ranges; these are the rest. Enter
// is the main one and the keypad's alike.
// clang-format off
constexpr std::array kNamedKeys{
  NamedKey{"ArrowLeft",  kKeyLeft},
  NamedKey{"ArrowRight", kKeyRight},
  NamedKey{" ",          kKeySpace},
  NamedKey{"Enter",      kKeyEnter},
  NamedKey{"Pause",      kKeyPause},
  NamedKey{"Escape",     kKeyEscape},
  NamedKey{"Tab",        kKeyTab},
};
// clang-format on

// The letter or digit after prefix in a KeyboardEvent.code such as "KeyA" or
// "Digit1", when it lies between first and last.
std::optional<char> PlaceAfter(std::string_view code, std::string_view prefix, char first, char last) {
  if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) return std::nullopt;
  const char c = code.back();
  if (c < first || c > last) return std::nullopt;
  return c;
}

// One character that is not printable ASCII: a letter of another script.
bool IsOneNonAsciiCharacter(std::string_view key) {
  if (key.empty()) return false;
  const Utf8Character c = DecodeUtf8At(key, 0);
  return c.valid && c.length == key.size() && (c.code_point < U' ' || c.code_point > U'~');
}

}  // namespace

std::optional<int> KeyCodeOf(std::string_view key, std::string_view code) {
  if (const auto digit = PlaceAfter(code, "Digit", '0', '9')) return kKey0 + (*digit - '0');
  if (code == "Space") return kKeySpace;
  for (const NamedKey& named : kNamedKeys)
    if (named.key == key) return named.code;
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return kKeyA + (key[0] - 'a');
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return kKeyA + (key[0] - 'A');
  if (const auto letter = PlaceAfter(code, "Key", 'A', 'Z'); letter && IsOneNonAsciiCharacter(key))
    return kKeyA + (*letter - 'A');
  return std::nullopt;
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
