// Quoting a settings value in a message, cut on a character boundary.
#include "controls/SettingQuote.h"

#include <cstddef>

namespace kestrune::controls {

std::string QuotedSetting(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  const auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  std::size_t cut = text.size();
  if (cut > kLongest) {
    cut = kLongest;
    while (cut > 0 && continues(text[cut])) --cut;
  }
  std::string shown(text.substr(0, cut));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return "\"" + shown + (cut < text.size() ? "...\"" : "\"");
}

}  // namespace kestrune::controls
