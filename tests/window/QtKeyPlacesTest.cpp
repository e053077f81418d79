// Key places from the scan codes Qt gives on X11 and Wayland, checked against
// the X server's own names for the keys (xkb's evdev keycodes), and the table
// both ways: every place it knows comes back from its own scan code.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "controls/KeyPlace.h"
#include "platform/qt/QtKeyPlaces.h"

namespace kestrune::window_test {
namespace {

using controls::KeyPlace;

// X keycodes as /usr/share/X11/xkb/keycodes/evdev names them, and the US
// label of the key in that place.
struct ScanCodeRow {
  const char* xkb_name;
  std::uint32_t x_keycode;
  KeyPlace place;
};

constexpr ScanCodeRow kRows[] = {
    {"AC01", 38, KeyPlace::A},
    {"AD01", 24, KeyPlace::Q},
    {"AB01", 52, KeyPlace::Z},
    {"AE10", 19, KeyPlace::Digit0},
    {"SPCE", 65, KeyPlace::Space},
    {"RTRN", 36, KeyPlace::Enter},
    {"KPEN", 104, KeyPlace::KeypadEnter},
    {"KP5", 84, KeyPlace::Keypad5},
    {"KPDL", 91, KeyPlace::KeypadPeriod},
    {"ESC", 9, KeyPlace::Escape},
    {"TAB", 23, KeyPlace::Tab},
    {"FK02", 68, KeyPlace::F2},
    {"LEFT", 113, KeyPlace::Left},
    {"RGHT", 114, KeyPlace::Right},
    {"UP", 111, KeyPlace::Up},
    {"DOWN", 116, KeyPlace::Down},
    {"BKSL", 51, KeyPlace::Backslash},
    {"LSGT", 94, KeyPlace::NonUsBackslash},
    {"PRSC", 107, KeyPlace::PrintScreen},
    {"PAUS", 127, KeyPlace::Pause},
    {"RCTL", 105, KeyPlace::RightCtrl},
    {"RALT", 108, KeyPlace::RightAlt},
    {"LWIN", 133, KeyPlace::LeftGui},
    {"COMP", 135, KeyPlace::Application},
};

TEST(QtKeyPlacesTest, AScanCodeIsThePlaceTheXServerNamesIt) {
  for (const ScanCodeRow& row : kRows) {
    SCOPED_TRACE(row.xkb_name);
    EXPECT_EQ(qt::KeyPlaceOfScanCode(row.x_keycode), row.place);
    EXPECT_EQ(qt::ScanCodeOfKeyPlace(row.place), row.x_keycode);
  }
}

// 0 is what a platform without scan codes sends; below 8 no X keycode lies;
// 248 is a code Linux gives to no key a game could have.
TEST(QtKeyPlacesTest, ACodeOfNoKeyIsNoPlace) {
  for (const std::uint32_t code : {0u, 7u, 248u, 100000u})
    EXPECT_EQ(qt::KeyPlaceOfScanCode(code), std::nullopt) << code;
}

// Every place the table has comes back from its scan code, and no two places share one.
TEST(QtKeyPlacesTest, EveryPlaceWithACodeComesBackFromIt) {
  std::set<std::uint32_t> codes;
  int named = 0;
  int places = 0;
  for (int n = 0; n <= static_cast<int>(KeyPlace::RightGui); ++n) {
    if (controls::KeyPlaceName(static_cast<KeyPlace>(n)).empty()) continue;
    ++named;
    const auto place = static_cast<KeyPlace>(n);
    const std::optional<std::uint32_t> code = qt::ScanCodeOfKeyPlace(place);
    if (!code) continue;
    ++places;
    EXPECT_EQ(qt::KeyPlaceOfScanCode(*code), place) << controls::KeyPlaceName(place);
    EXPECT_TRUE(codes.insert(*code).second) << controls::KeyPlaceName(place) << " shares its code " << *code;
  }
  // Every place but the ISO # key, which Linux gives Backslash's code.
  EXPECT_EQ(places, named - 1);
  EXPECT_EQ(qt::ScanCodeOfKeyPlace(KeyPlace::NonUsHash), std::nullopt);
}

}  // namespace
}  // namespace kestrune::window_test
