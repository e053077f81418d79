// Windows' scan codes to key places and back: the keys under the same fingers
// whatever the layout, the extended bit telling twin keys apart.
#include "platform/win32/ScanCodePlaces.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrune::win32 {
namespace {

using controls::KeyPlace;

// Each place the settings file names: a code of its own, which comes back
// as that place (a shared code would bind two keys at once).
TEST(ScanCodePlacesTest, EveryPlaceHasACodeThatComesBackAsIt) {
  int places = 0;
  for (int usage = 0; usage < 256; ++usage) {
    const auto place = static_cast<KeyPlace>(usage);
    const std::string name(controls::KeyPlaceName(place));
    if (name.empty()) continue;
    ++places;
    const ScanCode scan = ScanCodeOf(place);
    EXPECT_GT(scan.code, 0u) << name << " has no scan code";
    EXPECT_LT(scan.code, 0x80u) << name << ": a release bit in the code";
    const auto back = KeyPlaceOfScanCode(scan);
    // The ISO key left of Enter sends the US backslash's code: one key to Windows.
    EXPECT_EQ(back, place == KeyPlace::NonUsHash ? KeyPlace::Backslash : place) << name;
  }
  EXPECT_EQ(places, 106) << "a place was added: give it its scan code";
}

// The keys Windows tells apart only by the extended bit, and the two that
// trade it (Pause and Num Lock).
TEST(ScanCodePlacesTest, TheExtendedBitTellsTwinKeysApart) {
  struct Row {
    unsigned code;
    KeyPlace plain;
    KeyPlace extended;
  };
  // clang-format off
  const Row rows[] = {
    {0x1C, KeyPlace::Enter,          KeyPlace::KeypadEnter},
    {0x1D, KeyPlace::LeftCtrl,       KeyPlace::RightCtrl},
    {0x38, KeyPlace::LeftAlt,        KeyPlace::RightAlt},
    {0x35, KeyPlace::Slash,          KeyPlace::KeypadDivide},
    {0x37, KeyPlace::KeypadMultiply, KeyPlace::PrintScreen},
    {0x45, KeyPlace::Pause,          KeyPlace::NumLock},
    {0x4B, KeyPlace::Keypad4,        KeyPlace::Left},
    {0x4D, KeyPlace::Keypad6,        KeyPlace::Right},
    {0x48, KeyPlace::Keypad8,        KeyPlace::Up},
    {0x50, KeyPlace::Keypad2,        KeyPlace::Down},
    {0x47, KeyPlace::Keypad7,        KeyPlace::Home},
    {0x53, KeyPlace::KeypadPeriod,   KeyPlace::Delete},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(KeyPlaceOfScanCode({row.code, false}), row.plain);
    EXPECT_EQ(KeyPlaceOfScanCode({row.code, true}), row.extended);
  }
}

TEST(ScanCodePlacesTest, CodesOfNoKeyHaveNoPlace) {
  // The fake Shift some keyboards send around their arrows, no code at all,
  // and a letter's code with the extended bit.
  for (const ScanCode scan : {ScanCode{0x2A, true}, ScanCode{0x00, false}, ScanCode{0x1E, true}})
    EXPECT_EQ(KeyPlaceOfScanCode(scan), std::nullopt) << scan.code << (scan.extended ? " extended" : "");
}

}  // namespace
}  // namespace kestrune::win32
