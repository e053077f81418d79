// How a message quotes a value it was given (a name from the layout, a
// setting from a file): on one short line, and never half a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest a quoted value is by default, in bytes: one short line's share.
inline constexpr std::size_t kQuotedValueLimit = 40;

// text as a message shows it: control characters as '?', so that it stays on
// one line, and at most longest bytes, cut before the character that would
// not fit whole and marked "...". The caller adds the quotes that suit it.
std::string ShownInMessage(std::string_view text, std::size_t longest = kQuotedValueLimit);
