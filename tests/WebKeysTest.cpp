// The browser's keys as the game's key places, whatever the layout prints on
// them; the layout's labels the page learns; the browser's language; and the
// Controls window's lines as the page receives them.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "controls/KeyPlace.h"
#include "controls/ShownKeyName.h"
#include "platform/web/WebControlsLines.h"
#include "platform/web/WebKeyLabels.h"
#include "platform/web/WebKeys.h"
#include "platform/web/WebLanguage.h"

namespace {

using kestrune::ControlsLine;
using kestrune::ControlsLineKind;
using kestrune::controls::KeyPlace;
using kestrune::controls::KeyPlaceName;
using kestrune::web::BrowserKey;
using kestrune::web::BrowserModifiers;
using kestrune::web::CodeOfKeyPlace;
using kestrune::web::KeyPlaceOfCode;
using kestrune::web::ShiftStateOf;

struct CodeCase {
  std::string code;  // KeyboardEvent.code
  std::optional<KeyPlace> expected;
};
void PrintTo(const CodeCase& c, std::ostream* os) { *os << '"' << c.code << '"'; }
class BrowserKeyCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(BrowserKeyCode, IsThePlaceOfTheKey) { EXPECT_EQ(KeyPlaceOfCode(GetParam().code), GetParam().expected); }

// Codes whose place is easy to get wrong: the browser's names differ from the
// settings' ("Equal", "Quote", "Backquote", the arrows, the keypad's), the
// letters' and digits' ends, and what is no key of the game's at all.
const CodeCase kCodes[] = {
    {"KeyA", KeyPlace::A},
    {"KeyQ", KeyPlace::Q},
    {"KeyZ", KeyPlace::Z},
    {"Digit1", KeyPlace::Digit1},
    {"Digit0", KeyPlace::Digit0},
    {"Space", KeyPlace::Space},
    {"Enter", KeyPlace::Enter},
    {"NumpadEnter", KeyPlace::KeypadEnter},
    {"ArrowLeft", KeyPlace::Left},
    {"ArrowRight", KeyPlace::Right},
    {"ArrowUp", KeyPlace::Up},
    {"ArrowDown", KeyPlace::Down},
    {"Equal", KeyPlace::Equals},
    {"Quote", KeyPlace::Apostrophe},
    {"Backquote", KeyPlace::Grave},
    {"BracketLeft", KeyPlace::LeftBracket},
    {"IntlBackslash", KeyPlace::NonUsBackslash},
    {"NumpadSubtract", KeyPlace::KeypadMinus},
    {"NumpadDecimal", KeyPlace::KeypadPeriod},
    {"Numpad0", KeyPlace::Keypad0},
    {"F2", KeyPlace::F2},
    {"F12", KeyPlace::F12},
    {"Pause", KeyPlace::Pause},
    {"ShiftLeft", KeyPlace::LeftShift},
    {"ShiftRight", KeyPlace::RightShift},
    {"ControlRight", KeyPlace::RightCtrl},
    {"MetaLeft", KeyPlace::LeftGui},
    {"OSRight", KeyPlace::RightGui},
    {"ContextMenu", KeyPlace::Application},
    // Keys no PC keyboard's place names, and what is no code.
    {"IntlRo", std::nullopt},
    {"Lang1", std::nullopt},
    {"F13", std::nullopt},
    {"Unidentified", std::nullopt},
    {"", std::nullopt},
    {"keya", std::nullopt},
    {"KeyAA", std::nullopt},
    {"Key", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Codes, BrowserKeyCode, ::testing::ValuesIn(kCodes));

// Every place the game names has a code, and the code leads back to the
// place: a key the settings can name is one the page can press and label.
TEST(BrowserKeyCode, EveryPlaceHasACodeThatLeadsBackToIt) {
  std::set<std::string_view> codes;
  for (int number = 0; number < 256; ++number) {
    const auto place = static_cast<KeyPlace>(number);
    if (KeyPlaceName(place).empty()) continue;
    const std::string_view code = CodeOfKeyPlace(place);
    if (place == KeyPlace::NonUsHash) {
      // The browser names the ISO key beside Enter as the US key there.
      EXPECT_EQ(code, "") << "NonUsHash";
      continue;
    }
    ASSERT_FALSE(code.empty()) << KeyPlaceName(place) << " has no code";
    EXPECT_EQ(KeyPlaceOfCode(code), place) << code;
    EXPECT_TRUE(codes.insert(code).second) << code << " is the code of two places";
  }
}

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

// --- What the layout prints -----------------------------------------------

BrowserKey Typed(std::string_view key, std::string_view code, BrowserModifiers modifiers = {}) {
  return {key, code, modifiers};
}

TEST(LayoutLabels, AKeyEventTeachesWhatItsPlaceTypesUnlessAModifierChangedIt) {
  struct Step {
    const char* what;
    BrowserKey key;
    KeyPlace place;
    std::optional<std::string> label;  // the place's label after the step
  };
  const Step steps[] = {
      {"AZERTY's A, at Q's place", Typed("a", "KeyQ"), KeyPlace::Q, "a"},
      {"AZERTY's Q, at A's place", Typed("q", "KeyA"), KeyPlace::A, "q"},
      {"with Shift the key types another sign", Typed("1", "Digit1", {true, false, false}), KeyPlace::Digit1,
       std::nullopt},
      {"AZERTY's digit row without Shift", Typed("&", "Digit1"), KeyPlace::Digit1, "&"},
      {"with AltGr (Ctrl and Alt) another sign again", Typed("@", "Digit0", {false, true, true}), KeyPlace::Digit0,
       std::nullopt},
      {"a dead key is no label", Typed("Dead", "BracketLeft"), KeyPlace::LeftBracket, std::nullopt},
      {"nor a key's name", Typed("Unidentified", "KeyW"), KeyPlace::W, std::nullopt},
      {"a layout of another script", Typed("ф", "KeyS"), KeyPlace::S, "ф"},
      {"a place the layout does not print on", Typed("Enter", "Enter"), KeyPlace::Enter, std::nullopt},
      {"a space is not printed", Typed(" ", "Space"), KeyPlace::Space, std::nullopt},
      {"the layout switched: the latest event counts", Typed("a", "KeyA"), KeyPlace::A, "a"},
  };
  kestrune::web::WebKeyLabels labels;
  for (const Step& step : steps) {
    labels.Taught(step.key);
    EXPECT_EQ(labels.Label(step.place), step.label) << step.what;
  }
}

TEST(LayoutLabels, TheLayoutMapNamesKeysNotYetPressedAndAKeyEventOverrulesIt) {
  kestrune::web::WebKeyLabels labels;
  labels.FromLayoutMap("KeyA", "q");
  labels.FromLayoutMap("KeyQ", "a");
  labels.FromLayoutMap("Semicolon", "m");
  labels.FromLayoutMap("NoSuchCode", "x");
  labels.FromLayoutMap("KeyB", "");
  EXPECT_EQ(labels.Label(KeyPlace::A), "q");
  EXPECT_EQ(labels.Label(KeyPlace::Semicolon), "m");
  EXPECT_EQ(labels.Label(KeyPlace::B), std::nullopt);
  EXPECT_EQ(labels.Label(KeyPlace::Z), std::nullopt);
  // The keyboard in use now says otherwise (the layout was switched).
  labels.Taught(Typed("a", "KeyA"));
  EXPECT_EQ(labels.Label(KeyPlace::A), "a");
  EXPECT_EQ(labels.Label(KeyPlace::Q), "a");

  // As the Controls window names the default slide-left keys under AZERTY.
  kestrune::web::WebKeyLabels azerty;
  azerty.FromLayoutMap("KeyA", "q");
  const kestrune::controls::LayoutLabel layout = [&azerty](KeyPlace place) { return azerty.Label(place); };
  EXPECT_EQ(kestrune::controls::ShownKeyName({KeyPlace::A}, layout), "Q");
}

TEST(BrowserLanguage, JapaneseBrowsersGetJapaneseAndAllOthersEnglish) {
  struct Case {
    const char* navigator_language;
    const char* expected;
  };
  const Case cases[] = {
      {"ja", "ja"}, {"ja-JP", "ja"}, {"JA-jp", "ja"}, {"en-US", "en"},
      {"fr", "en"}, {"j", "en"},     {"", "en"},      {"zh-Hans", "en"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kestrune::web::LanguageOfBrowser(c.navigator_language), c.expected) << c.navigator_language;
}

// --- The Controls window's lines as handed to the page --------------------

ControlsLine Line(ControlsLineKind kind, std::string label, std::string value = {}, bool chosen = false,
                  bool listening = false) {
  ControlsLine line;
  line.kind = kind;
  line.label = std::move(label);
  line.value = std::move(value);
  line.chosen = chosen;
  line.listening = listening;
  return line;
}

TEST(ControlsLinesText, EachLineIsItsKindMarksLabelAndValueAndNoTextBreaksTheFields) {
  const std::vector<ControlsLine> lines = {
      Line(ControlsLineKind::Title, "Controls"),
      Line(ControlsLineKind::Action, "Fire", "Space, J", true, true),
      Line(ControlsLineKind::Setting, "Stick dead zone", "0.25", true),
      Line(ControlsLineKind::Button, "Defaults"),
      // A message naming a key whose label is a separator itself.
      Line(ControlsLineKind::Message,
           "A\x1E"
           "B\x1F"
           "C"),
      Line(ControlsLineKind::Hint, "操作"),
  };
  EXPECT_EQ(kestrune::web::ControlsLinesText(lines),
            "title\x1F\x1F"
            "Controls\x1F"
            "\x1E"
            "action\x1F"
            "chosen listening\x1F"
            "Fire\x1F"
            "Space, J"
            "\x1E"
            "setting\x1F"
            "chosen\x1F"
            "Stick dead zone\x1F"
            "0.25"
            "\x1E"
            "button\x1F\x1F"
            "Defaults\x1F"
            "\x1E"
            "message\x1F\x1F"
            "A B C\x1F"
            "\x1E"
            "hint\x1F\x1F"
            "操作\x1F");
}

}  // namespace
