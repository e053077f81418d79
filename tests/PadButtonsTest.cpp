// The standard pad's buttons: their names in the settings file, and the ones
// no back-end reads yet, which mean nothing today.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "controls/Gamepad.h"
#include "controls/PadButtonName.h"

namespace kestrune::controls {
namespace {

TEST(PadButtonsTest, EveryButtonReadsBackFromItsOwnName) {
  std::set<std::string> names;
  for (int b = 0; b < kPadButtons; ++b) {
    const auto button = static_cast<PadButton>(b);
    const std::string_view name = PadButtonName(button);
    ASSERT_FALSE(name.empty()) << "button " << b << " has no name";
    EXPECT_EQ(PadButtonNamed(name), button) << name;
    EXPECT_TRUE(names.insert(std::string(name)).second) << "two buttons are named " << name;
  }
}

TEST(PadButtonsTest, NamesAreReadInAnyCaseAndNonsenseIsNone) {
  struct Row {
    const char* name;
    std::optional<PadButton> button;
  };
  // clang-format off
  const Row rows[] = {
    {"South", PadButton::South},          {"south", PadButton::South},
    {"LEFTSHOULDER", PadButton::LeftShoulder}, {"RightTrigger", PadButton::RightTrigger},
    {"DpadUp", PadButton::DpadUp},        {"Back", PadButton::Back},
    {"LeftStick", PadButton::LeftStick},  {"North", PadButton::North},
    {"", std::nullopt},                   {"A", std::nullopt},
    {"pad:South", std::nullopt},          {"South ", std::nullopt},
    {"Select", std::nullopt},
  };
  // clang-format on
  for (const Row& row : rows) EXPECT_EQ(PadButtonNamed(row.name), row.button) << '"' << row.name << '"';
}

// Every button of the standard pad has a place of its own in a reading, and
// merging two pads' readings keeps each one's buttons down.
TEST(PadButtonsTest, EachButtonIsHeldApartFromTheOthersAndMerged) {
  for (int b = 0; b < kPadButtons; ++b) {
    const auto button = static_cast<PadButton>(b);
    PadState state;
    state.SetDown(button, true);
    for (int other = 0; other < kPadButtons; ++other)
      EXPECT_EQ(state.Down(static_cast<PadButton>(other)), other == b) << PadButtonName(button);
    PadState merged;
    merged.SetDown(PadButton::South, true);
    merged.Merge(state);
    EXPECT_TRUE(merged.Down(button)) << PadButtonName(button);
    EXPECT_TRUE(merged.Down(PadButton::South)) << PadButtonName(button);
  }
}

}  // namespace
}  // namespace kestrune::controls
