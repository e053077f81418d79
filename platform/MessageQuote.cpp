// Quoting a value in a message, cut on a character boundary.
#include "platform/MessageQuote.h"

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string ShownInMessage(std::string_view text, std::size_t longest) {
  std::size_t cut = text.size();
  if (cut > longest) {
    // Back to the first byte of the character that crosses the limit.
    cut = longest;
    while (cut > 0 && IsContinuationByte(text[cut])) --cut;
  }
  std::string shown(text.substr(0, cut));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return cut < text.size() ? shown + "..." : shown;
}
