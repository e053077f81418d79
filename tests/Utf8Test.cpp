// The one UTF-8 reading: well-formed text decodes to its characters, and every
// kind of broken sequence is found at its first byte and read as U+FFFD
// without swallowing what follows it.
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::optional<std::size_t> broken_at;  // where FindBrokenUtf8 stops; none when well-formed
  std::u32string decoded;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

// clang-format off
const Utf8Case kCases[] = {
    // Well-formed: one of each length, and the edges of the ranges.
    {"Ascii",                    "Kestrune",                 std::nullopt, U"Kestrune"},
    {"Empty",                    "",                         std::nullopt, U""},
    {"TwoBytes",                 "caf\xC3\xA9",              std::nullopt, U"caf\u00E9"},
    {"ThreeBytesJapanese",       "\xE3\x81\x82\xE3\x81\xA8", std::nullopt, U"\u3042\u3068"},
    {"FourBytes",                "\xF0\x9F\x8E\xAE",         std::nullopt, U"\U0001F3AE"},
    {"LastBeforeSurrogates",     "\xED\x9F\xBF",             std::nullopt, U"\uD7FF"},
    {"FirstAfterSurrogates",     "\xEE\x80\x80",             std::nullopt, U"\uE000"},
    {"LastCodePoint",            "\xF4\x8F\xBF\xBF",         std::nullopt, U"\U0010FFFF"},
    // Broken lead bytes.
    {"LoneContinuationByte",     "a\x80z",                   1,            U"a\uFFFDz"},
    {"LeadC0IsAlwaysOverlong",   "\xC0\xAF",                 0,            U"\uFFFD\uFFFD"},
    {"LeadF5IsBeyondUnicode",    "\xF5\x80\x80\x80",         0,            U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"ByteFF",                   "ok\xFF",                   2,            U"ok\uFFFD"},
    // Overlong: a code point in more bytes than it needs.
    {"OverlongSlashInThree",     "\xE0\x80\xAF",             0,            U"\uFFFD\uFFFD\uFFFD"},
    {"OverlongInFour",           "\xF0\x8F\xBF\xBF",         0,            U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    // Surrogates, and beyond U+10FFFF.
    {"HighSurrogate",            "\xED\xA0\x80",             0,            U"\uFFFD\uFFFD\uFFFD"},
    {"LowSurrogate",             "x\xED\xBF\xBF",            1,            U"x\uFFFD\uFFFD\uFFFD"},
    {"BeyondUnicode",            "\xF4\x90\x80\x80",         0,            U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    // Truncated: by the end of the text, or by a byte that starts something else.
    {"TruncatedAtTheEnd",        "\xE3\x81",                 0,            U"\uFFFD\uFFFD"},
    {"TruncatedFourAtTheEnd",    "a\xF0\x9F\x8E",            1,            U"a\uFFFD\uFFFD\uFFFD"},
    {"TruncatedByAscii",         "\xE3\x41\x42",             0,            U"\uFFFDAB"},
    {"TruncatedByANewLead",      "\xC3\xE3\x81\x82",         0,            U"\uFFFD\u3042"},
    // The first broken sequence is named, not a later one.
    {"FirstOfTwoBroken",         "\xE3\x81\x82\x80\xFF",     3,            U"\u3042\uFFFD\uFFFD"},
};
// clang-format on

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, FindsTheFirstBrokenSequenceAndDecodesTheRest) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(FindBrokenUtf8(c.bytes), c.broken_at);
  EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Test, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Utf8Case>& c) { return std::string(c.param.name); });

TEST(Utf8EncodeTest, EncodingWhatWasDecodedGivesTheSameBytes) {
  for (const Utf8Case& c : kCases) {
    if (c.broken_at) continue;
    std::string encoded;
    for (const char32_t code_point : c.decoded) encoded += EncodeUtf8(code_point);
    EXPECT_EQ(encoded, c.bytes) << c.name;
  }
}

TEST(Utf8EncodeTest, WhatIsNoCharacterBecomesTheReplacement) {
  EXPECT_EQ(EncodeUtf8(0xD800), "\xEF\xBF\xBD");
  EXPECT_EQ(EncodeUtf8(0x110000), "\xEF\xBF\xBD");
}

}  // namespace
