// How a message about the controls' settings quotes a value it read.
#pragma once

#include <string>
#include <string_view>

namespace kestrune::controls {

// text in double quotes as every message of the game quotes a value: on one
// line (control characters as '?'), at most 40 bytes, cut before a character
// that would not fit whole and marked "...". The same rule as platform/'s
// ShownInMessage, repeated here because platform/ builds on controls/ and not
// the other way; a test holds the two alike.
std::string QuotedSetting(std::string_view text);

}  // namespace kestrune::controls
