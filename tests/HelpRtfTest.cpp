// The help's Markdown as RTF for the Windows help window: each block and mark
// the help uses, text escaped for RTF, and nothing of the text lost.
#include "platform/HelpRtf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Converts with a 10-point font and keeps only the RTF text, dropping the list of links; the tests
// that need the links call HelpMarkdownToRtf directly.
std::string Rtf(const std::string& markdown) { return HelpMarkdownToRtf(markdown, "IPAPGothic", 10).rtf; }

TEST(HelpRtfTest, IsOneAsciiGroupNamingItsFontAndSize) {
  const std::string rtf = Rtf("# Kestrune\n\nあみだくじ: 得点 ＝ ステージ！ 🎯\n");
  // rfind with a start of 0 can only match at position 0, so this checks that the whole output
  // opens with the RTF header group.
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_EQ(rtf.back(), '}');
  EXPECT_THAT(rtf, HasSubstr("{\\fonttbl{\\f0\\fnil IPAPGothic;}}"));
  // RTF gives font sizes in half-points, so the size of 10 passed to the converter appears as
  // \fs20.
  EXPECT_THAT(rtf, HasSubstr("\\fs20 "));
  // Each byte must be below 0x80, so the kana, full-width signs and emoji in the input can reach
  // the output only as escapes.
  for (char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "not ASCII in " << rtf;
}

TEST(HelpRtfTest, CharactersOutsideAsciiAreSignedUtf16Units) {
  struct Case {
    const char* text;
    const char* rtf;
  };
  const Case cases[] = {
      {"あ", "\\u12354?"},             // U+3042
      {"！", "\\u-255?"},              // U+FF01: above 0x7FFF, so negative
      {"é", "\\u233?"},                // two bytes of UTF-8
      {"🎯", "\\u-10180?\\u-8273?"},    // U+1F3AF: a surrogate pair
      {"\xE3\x81", "\\u-3?"},          // cut short: U+FFFD, not dropped
      {"a{b}c\\d", "a\\{b\\}c\\\\d"},  // RTF's own characters
  };
  for (const Case& c : cases) EXPECT_THAT(Rtf(c.text), HasSubstr(c.rtf)) << c.text;
}

TEST(HelpRtfTest, BlocksBecomeTheirParagraphs) {
  struct Case {
    const char* what;
    const char* markdown;
    const char* rtf;
  };
  const Case cases[] = {
      {"heading, bold and larger", "## Scoring\n", "\\b\\fs28 Scoring\\b0\\fs20\\par"},
      {"paragraph lines joined", "one\ntwo\n", "\\pard\\sa120 one two\\par"},
      {"bullet with its continuation", "- first\n  still first\n- second\n",
       "\\bullet\\tab first still first\\par\n\\pard\\fi-240\\li480\\tx480\\sa60 \\bullet\\tab second\\par"},
      {"quote, indented in italics", "> tip\n> more\n", "\\pard\\li480\\sa120\\i tip more\\i0\\par"},
      {"table: header bold, dashes left out, cells on tabs", "| A | B |\n|---|---|\n| 1 | 2 |\n",
       "\\b A\\tab B\\b0\\par\n\\pard\\li240\\tx2600\\sa60 1\\tab 2\\par"},
  };
  for (const Case& c : cases) EXPECT_THAT(Rtf(c.markdown), HasSubstr(c.rtf)) << c.what;
  // A separator row on its own still produces no dashes.
  EXPECT_THAT(Rtf("|---|---|\n"), Not(HasSubstr("---")));
}

TEST(HelpRtfTest, MarksInsideText) {
  struct Case {
    const char* markdown;
    const char* rtf;
  };
  const Case cases[] = {
      {"a **strong** word", "a {\\b strong} word"},
      {"an *emphasised* word", "an {\\i emphasised} word"},
      {"**Game, *Start* now**", "{\\b Game, {\\i Start} now}"},
      {"`code`", "{\\f0 code}"},
      // A mark without its partner is plain text; a backslash makes one plain.
      {"2 * 3 and **open", "2 * 3 and **open"},
      {"\\*not emphasised\\*", "*not emphasised*"},
      {"C:\\dir\\kestrune.hlp", "C:\\\\dir\\\\kestrune.hlp"},
  };
  for (const Case& c : cases) EXPECT_THAT(Rtf(c.markdown), HasSubstr(c.rtf)) << c.markdown;
}

TEST(HelpRtfTest, LinksAreShownUnderlinedAndListedWithTheirTargets) {
  // The second call passes no size; the links come back in text order, each with its target.
  const HelpRtf help = HelpMarkdownToRtf("[日本語](#ja)\n\nSee [the page](https://example.org/) too.\n", "F");
  EXPECT_THAT(help.rtf, HasSubstr("{\\ul\\cf2 \\u26085?\\u26412?\\u-30050?}"));
  EXPECT_THAT(help.rtf, HasSubstr("See {\\ul\\cf2 the page} too."));
  // The target is kept out of the RTF and appears only in the links list.
  EXPECT_THAT(help.rtf, Not(HasSubstr("example.org")));
  const std::vector<HelpRtfLink> expected = {{"日本語", "#ja"}, {"the page", "https://example.org/"}};
  EXPECT_EQ(help.links, expected);
}

TEST(HelpRtfTest, LanguageMarksAndOtherCommentsAreLeftOut) {
  const std::string rtf = Rtf("<!-- lang: en -->\nHello\n<!-- a note -->\n");
  EXPECT_THAT(rtf, HasSubstr("Hello"));
  EXPECT_THAT(rtf, Not(HasSubstr("lang")));
  EXPECT_THAT(rtf, Not(HasSubstr("note")));
}

}  // namespace
