// The family name a TrueType or OpenType font file gives itself.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

// The family (name id 1) from the font's name table, preferring the Windows
// English (US) record, then any Windows Unicode record, then a Macintosh
// Roman one; UTF-8. Nothing when the bytes are not a font with such a name,
// whatever their length or contents.
std::optional<std::string> TrueTypeFamilyName(std::span<const unsigned char> font);
