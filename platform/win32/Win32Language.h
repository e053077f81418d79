// The language the player reads, as Windows says: the help and the Controls
// window both speak it.
#pragma once

#include <string>

namespace kestrune::win32 {

// "ja" when the user's Windows speaks Japanese, "en" otherwise.
std::string UserLanguage();

}  // namespace kestrune::win32
