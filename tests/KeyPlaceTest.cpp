// Key places: the USB HID numbers and the settings file's names for them.
#include "controls/KeyPlace.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kestrune::controls {
namespace {

// The numbers are a standard other programs (SDL, browsers' codes) share: a
// wrong one would bind a player's key to its neighbour.
TEST(KeyPlaceTest, PlacesAreTheUsbHidUsageNumbers) {
  struct Row {
    KeyPlace place;
    int usage;
  };
  // clang-format off
  const Row rows[] = {
    {KeyPlace::A, 4},           {KeyPlace::Z, 29},            {KeyPlace::Digit1, 30},
    {KeyPlace::Digit0, 39},     {KeyPlace::Enter, 40},        {KeyPlace::Escape, 41},
    {KeyPlace::Backspace, 42},  {KeyPlace::Tab, 43},          {KeyPlace::Space, 44},
    {KeyPlace::Minus, 45},      {KeyPlace::Equals, 46},       {KeyPlace::Semicolon, 51},
    {KeyPlace::Slash, 56},      {KeyPlace::F1, 58},           {KeyPlace::F2, 59},
    {KeyPlace::F10, 67},        {KeyPlace::F11, 68},          {KeyPlace::F12, 69},
    {KeyPlace::Pause, 72},      {KeyPlace::Insert, 73},       {KeyPlace::PageDown, 78},
    {KeyPlace::Right, 79},      {KeyPlace::Left, 80},         {KeyPlace::Down, 81},
    {KeyPlace::Up, 82},         {KeyPlace::KeypadDivide, 84}, {KeyPlace::KeypadEnter, 88},
    {KeyPlace::Keypad1, 89},    {KeyPlace::Keypad0, 98},      {KeyPlace::KeypadPeriod, 99},
    {KeyPlace::LeftCtrl, 224},  {KeyPlace::LeftShift, 225},   {KeyPlace::LeftAlt, 226},
    {KeyPlace::RightAlt, 230},  {KeyPlace::RightGui, 231},
  };
  // clang-format on
  for (const Row& row : rows) EXPECT_EQ(static_cast<int>(row.place), row.usage) << KeyPlaceName(row.place);
}

// Every place that has a name reads back from it, and no two share one (a
// shared name would read back as the wrong key).
TEST(KeyPlaceTest, EveryNamedPlaceReadsBackFromItsOwnName) {
  std::set<std::string> names;
  int named = 0;
  for (int usage = 0; usage < 256; ++usage) {
    const auto place = static_cast<KeyPlace>(usage);
    const std::string_view name = KeyPlaceName(place);
    if (name.empty()) continue;
    ++named;
    EXPECT_EQ(KeyPlaceNamed(name), place) << name;
    EXPECT_TRUE(names.insert(std::string(name)).second) << "two places are named " << name;
  }
  EXPECT_EQ(named, 106);  // 4 to 101 and the eight modifiers
}

TEST(KeyPlaceTest, NamesAreTheUsLabelsReadInAnyCase) {
  struct Row {
    const char* name;
    std::optional<KeyPlace> place;
  };
  // clang-format off
  const Row rows[] = {
    {"A", KeyPlace::A},                  {"a", KeyPlace::A},
    {"1", KeyPlace::Digit1},             {"0", KeyPlace::Digit0},
    {"Space", KeyPlace::Space},          {"SPACE", KeyPlace::Space},
    {"enter", KeyPlace::Enter},          {"KeypadEnter", KeyPlace::KeypadEnter},
    {"Left", KeyPlace::Left},            {"Semicolon", KeyPlace::Semicolon},
    {"f2", KeyPlace::F2},                {"Minus", KeyPlace::Minus},
    // Nonsense, and near misses that must not be taken for a key.
    {"", std::nullopt},                  {"Spacebar", std::nullopt},
    {"A ", std::nullopt},                {" A", std::nullopt},
    {"-", std::nullopt},                 {"+", std::nullopt},
    {"Digit1", std::nullopt},            {"F13", std::nullopt},
    {"pad:South", std::nullopt},         {"Shift+A", std::nullopt},
    {"\xC3\xA9", std::nullopt},
  };
  // clang-format on
  for (const Row& row : rows) EXPECT_EQ(KeyPlaceNamed(row.name), row.place) << '"' << row.name << '"';
}

}  // namespace
}  // namespace kestrune::controls
