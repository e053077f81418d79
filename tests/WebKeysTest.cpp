// The browser's keys as the game's key codes: every key the game or its
// window reads, with and without Shift, on Latin and other layouts, and the
// keys that stay the browser's.
#include "platform/web/WebKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "controls/Keys.h"

namespace {

using namespace kestrune::controls;
using kestrune::web::BrowserModifiers;
using kestrune::web::KeyCodeOf;
using kestrune::web::ShiftStateOf;

struct KeyCase {
  const char* name;
  std::string key;   // KeyboardEvent.key
  std::string code;  // KeyboardEvent.code
  std::optional<int> expected;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
class BrowserKeyCode : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BrowserKeyCode, IsTheGamesCode) { EXPECT_EQ(KeyCodeOf(GetParam().key, GetParam().code), GetParam().expected); }

const KeyCase kKeys[] = {
    // The arrows, with Shift too: the browser names them alike.
    {"Left", "ArrowLeft", "ArrowLeft", kKeyLeft},
    {"Right", "ArrowRight", "ArrowRight", kKeyRight},
    // Letters as the layout prints them, small or (with Shift) capital.
    {"SmallA", "a", "KeyA", kKeyA},
    {"ShiftA", "A", "KeyA", kKeyA},
    {"SmallD", "d", "KeyD", kKeyD},
    {"ShiftD", "D", "KeyD", kKeyD},
    {"SmallZ", "z", "KeyZ", kKeyZ},
    {"ShiftZ", "Z", "KeyZ", kKeyZ},
    {"SmallP", "p", "KeyP", kKeyP},
    {"ShiftP", "P", "KeyP", kKeyP},
    // AZERTY prints A where QWERTY has Q: the letter printed counts.
    {"AzertyAOnQ", "a", "KeyQ", kKeyA},
    {"AzertyZOnW", "z", "KeyW", kKeyZ},
    // A layout without Latin letters: the letter of the key's place.
    {"RussianOnA", "ф", "KeyA", kKeyA},
    {"RussianCapitalOnZ", "Я", "KeyZ", kKeyZ},
    {"GreekOnP", "π", "KeyP", kKeyP},
    // The main rows' digits by their place: with Shift, and on AZERTY,
    // which needs Shift for them, the key prints a sign.
    {"Digit1", "1", "Digit1", kKey1},
    {"ShiftDigit1", "!", "Digit1", kKey1},
    {"AzertyDigit1", "&", "Digit1", kKey1},
    {"AzertyShiftDigit3", "3", "Digit3", kKey3},
    {"Digit5", "5", "Digit5", kKey5},
    {"AzertyDigit5", "(", "Digit5", kKey5},
    {"Digit0", "0", "Digit0", kKey0},
    {"Space", " ", "Space", kKeySpace},
    {"ShiftSpace", " ", "Space", kKeySpace},
    {"Enter", "Enter", "Enter", kKeyEnter},
    {"KeypadEnter", "Enter", "NumpadEnter", kKeyEnter},
    {"Pause", "Pause", "Pause", kKeyPause},
    {"Escape", "Escape", "Escape", kKeyEscape},
    {"Tab", "Tab", "Tab", kKeyTab},
    {"ShiftTab", "Tab", "Tab", kKeyTab},
    // The browser's own: its zoom, reload and full screen, the arrows the
    // game has no use for, the keypad's digits, the modifier keys.
    {"Plus", "+", "Equal", std::nullopt},
    {"Minus", "-", "Minus", std::nullopt},
    {"KeypadPlus", "+", "NumpadAdd", std::nullopt},
    {"F5", "F5", "F5", std::nullopt},
    {"F11", "F11", "F11", std::nullopt},
    {"Up", "ArrowUp", "ArrowUp", std::nullopt},
    {"Down", "ArrowDown", "ArrowDown", std::nullopt},
    {"KeypadDigit", "1", "Numpad1", std::nullopt},
    {"Shift", "Shift", "ShiftLeft", std::nullopt},
    {"Control", "Control", "ControlLeft", std::nullopt},
    // A dead key or a sign at a letter's place is no letter.
    {"DeadKeyOnA", "Dead", "KeyA", std::nullopt},
    {"SignOnQ", "@", "KeyQ", std::nullopt},
    {"TwoLettersOnA", "фф", "KeyA", std::nullopt},
    {"BrokenUtf8OnA", "\xff", "KeyA", std::nullopt},
    {"LookAlikeCode", "ф", "KeyAA", std::nullopt},
    {"Nothing", "", "", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Keys, BrowserKeyCode, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& row) { return std::string(row.param.name); });

TEST(BrowserModifiers, AreTheShiftFlagsTheyName) {
  struct Case {
    bool shift, alt, ctrl;
    std::uint8_t bits;
  };
  const Case cases[] = {
      {false, false, false, 0},
      {true, false, false, static_cast<std::uint8_t>(TShiftFlag::Shift)},
      {false, true, false, static_cast<std::uint8_t>(TShiftFlag::Alt)},
      {false, false, true, static_cast<std::uint8_t>(TShiftFlag::Ctrl)},
      {true, true, true,
       static_cast<std::uint8_t>(static_cast<std::uint8_t>(TShiftFlag::Shift) |
                                 static_cast<std::uint8_t>(TShiftFlag::Alt) |
                                 static_cast<std::uint8_t>(TShiftFlag::Ctrl))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShiftStateOf(BrowserModifiers{c.shift, c.alt, c.ctrl}).Bits, c.bits)
        << "shift " << c.shift << " alt " << c.alt << " ctrl " << c.ctrl;
  }
}

}  // namespace
