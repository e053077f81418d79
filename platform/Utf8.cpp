// Decoding and encoding UTF-8. By hand: the standard library's converters are
// deprecated, and the strictness must be exactly the one documented here on
// every target, the browser's and Windows' C libraries included.
#include "platform/Utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

Utf8Character DecodeUtf8At(std::string_view text, std::size_t at) {
  const Utf8Character broken{kReplacement, 1, false};
  // at must be below text.size(); nothing checks it before this read.
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;  // below this the sequence is overlong
  // 0xC0 and 0xC1 are left out because every sequence they start is overlong.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return broken;
  }
  // This is checked before any continuation byte is read, so a sequence cut short by the end never
  // reads past text.
  if (text.size() - at < length) return broken;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if (!IsContinuation(next)) return broken;
    code = (code << 6) | (next & 0x3Fu);
  }
  // least catches the overlong three- and four-byte forms: E0 80 80 decodes to 0, which is below
  // 0x800, so it is broken.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return broken;
  return {code, length, true};
}

std::optional<std::size_t> FindBrokenUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Character c = DecodeUtf8At(text, i);
    if (!c.valid) return i;
    i += c.length;
  }
  return std::nullopt;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Each broken byte gives its own U+FFFD. For example, the bytes E2 82 at the end of the text
  // give two: E2 is cut short, and 82 alone is no lead byte.
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Character c = DecodeUtf8At(text, i);
    out += c.code_point;
    i += c.length;
  }
  return out;
}

std::string EncodeUtf8(char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  std::string out;
  const auto put = [&out](char32_t byte) { out += static_cast<char>(byte); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    // U+20AC, for instance, takes the three-byte branch below and comes out as E2 82 AC.
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    // After the replacement at the top, c is at most U+10FFFF, so this lead byte is F0 to F4.
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
  return out;
}
