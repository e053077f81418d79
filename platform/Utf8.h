// UTF-8, read one way everywhere: the layout, the help and every back-end.
//
// Strict, as RFC 3629 and Unicode have it: a sequence is broken when its lead
// byte is none UTF-8 has (0x80-0xC1, 0xF5-0xFF), when it is cut short by the
// end of the text or by a byte that is not a continuation byte (truncated),
// when it takes more bytes than its code point needs (overlong), or when it
// encodes a surrogate (U+D800-U+DFFF) or a code point beyond U+10FFFF.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct Utf8Character {
  char32_t code_point = 0;  // U+FFFD for a broken sequence
  std::size_t length = 0;   // bytes taken: the whole sequence, or 1 for a broken one
  bool valid = false;
};

// The character that starts at text[at], which must be inside text. A broken
// sequence gives U+FFFD and takes only its first byte, so a reader goes on at
// the next byte and loses nothing that follows.
Utf8Character DecodeUtf8At(std::string_view text, std::size_t at);

// The offset of the first byte of the first broken sequence; none when all
// of text is well-formed.
std::optional<std::size_t> FindBrokenUtf8(std::string_view text);

// Every character of text, each broken sequence as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// A code point as UTF-8; a surrogate or a value beyond U+10FFFF as U+FFFD.
std::string EncodeUtf8(char32_t code_point);
