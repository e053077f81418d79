// The browser's pointer buttons and modifier keys as the components' shift flags.
#include "platform/web/WebPointer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace {

using kestrune::web::BrowserPointer;
using kestrune::web::ShiftStateOf;

std::uint8_t Bits(std::initializer_list<TShiftFlag> flags) {
  std::uint8_t bits = 0;
  for (const TShiftFlag f : flags) bits = static_cast<std::uint8_t>(bits | static_cast<std::uint8_t>(f));
  return bits;
}

TEST(BrowserPointerButtons, AreTheShiftFlagsTheyName) {
  struct Case {
    const char* name;
    BrowserPointer pointer;
    std::uint8_t bits;
  };
  // MouseEvent.buttons: 1 primary, 2 secondary, 4 auxiliary; 8 and 16 (back,
  // forward) have no flag.
  const Case cases[] = {
      {"None", {0, {}}, 0},
      {"Primary", {1, {}}, Bits({TShiftFlag::Left})},
      {"Secondary", {2, {}}, Bits({TShiftFlag::Right})},
      {"Auxiliary", {4, {}}, Bits({TShiftFlag::Middle})},
      {"PrimaryAndAuxiliary", {5, {}}, Bits({TShiftFlag::Left, TShiftFlag::Middle})},
      {"BackAndForward", {8 | 16, {}}, 0},
      {"ShiftWithPrimary", {1, {true, false, false}}, Bits({TShiftFlag::Shift, TShiftFlag::Left})},
      {"CtrlAltWithSecondary", {2, {false, true, true}}, Bits({TShiftFlag::Alt, TShiftFlag::Ctrl, TShiftFlag::Right})},
  };
  for (const Case& c : cases) EXPECT_EQ(ShiftStateOf(c.pointer).Bits, c.bits) << c.name;
}

}  // namespace
