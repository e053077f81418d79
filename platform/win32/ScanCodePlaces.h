// Keys by their place as Windows reports them: the keyboard's scan code (set
// 1, the one key messages carry in lParam bits 16-23) and the extended bit
// (24) that the E0 prefix sets, to and from the game's key places.
#pragma once

#include <optional>

#include "controls/KeyPlace.h"

namespace kestrune::win32 {

struct ScanCode {
  unsigned code = 0;  // 0x01 to 0x7F
  bool extended = false;
  bool operator==(const ScanCode&) const = default;
};

// The place of the key that sends scan; none for a code no place has (the
// E0 2A that some keyboards send around their navigation keys, for one).
std::optional<controls::KeyPlace> KeyPlaceOfScanCode(ScanCode scan);

// The scan code of the key at place. The key left of Enter on an ISO
// keyboard sends the same code as the US Backslash: NonUsHash gives it too,
// and it comes back as Backslash.
ScanCode ScanCodeOf(controls::KeyPlace place);

}  // namespace kestrune::win32
