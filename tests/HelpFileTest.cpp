// The help file the game ships: English first, then Japanese, each linking to
// the other, covering the same ground, and punctuated so that Qt draws each
// mark in the font of its own language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/HelpDocument.h"
#include "platform/Utf8.h"

namespace {

// Qt draws punctuation in the font of the script before it, so an ASCII
// bracket or quote straight after a Japanese word comes out in the Japanese
// font, wide and out of place in an English sentence.
bool IsJapanese(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool IsAsciiPunctuation(char32_t c) { return std::u32string_view(U"()\"',.;:!?").find(c) != std::u32string_view::npos; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string FirstNonBlankLine(const std::string& text) {
  for (const std::string& line : Lines(text))
    if (line.find_first_not_of(" \t\r") != std::string::npos) return line;
  return "";
}

int Headings(const std::string& text) {
  const auto lines = Lines(text);
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("## ", 0) == 0; }));
}

class HelpFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const HelpDocument doc = LoadHelpDocument(KESTRUNE_SOURCE_DIR "/app/kestrune.hlp");
    ASSERT_TRUE(doc.readable) << doc.problem;
    const HelpLanguages help = SplitHelpLanguages(doc.markdown);
    ASSERT_EQ(help.problem, "");
    // Nothing stands ahead of the first language line, so each language
    // shows only its own text.
    ASSERT_EQ(help.shared, "");
    sections_ = help.sections;
  }
  std::vector<HelpSection> sections_;
};

TEST_F(HelpFileTest, EnglishFirstThenJapaneseEachLinkingToTheOther) {
  ASSERT_EQ(sections_.size(), 2u);
  EXPECT_EQ(sections_[0].language, "en");
  EXPECT_EQ(sections_[1].language, "ja");
  EXPECT_EQ(FirstNonBlankLine(sections_[0].markdown), "[日本語](#ja)");
  EXPECT_EQ(FirstNonBlankLine(sections_[1].markdown), "[English](#en)");
}

TEST_F(HelpFileTest, BothLanguagesHaveTheSameChapters) {
  ASSERT_EQ(sections_.size(), 2u);
  EXPECT_GE(Headings(sections_[0].markdown), 5);
  EXPECT_EQ(Headings(sections_[1].markdown), Headings(sections_[0].markdown));
  for (const HelpSection& section : sections_) {
    // The two end-of-game messages, as the game shows them.
    EXPECT_NE(section.markdown.find("**ハイスコア更新！**"), std::string::npos) << section.language;
    EXPECT_NE(section.markdown.find("**終了です**"), std::string::npos) << section.language;
  }
}

// Every help window reads the help with cmark, which reads CommonMark: a
// table, which it does not know, would show as lines of bars.
TEST_F(HelpFileTest, HoldsNoTable) {
  for (const HelpSection& section : sections_)
    for (const std::string& line : Lines(section.markdown))
      EXPECT_NE(line.rfind("|", 0), 0u) << "a table row in the " << section.language << " help: " << line;
}

// In English text a Japanese word is never followed by ASCII punctuation
// (emphasis marks and spaces between them count as nothing), and Japanese
// brackets do not appear.
TEST_F(HelpFileTest, EnglishTextPutsNoPunctuationRightAfterAJapaneseWord) {
  ASSERT_FALSE(sections_.empty());
  const std::u32string text = DecodeUtf8(sections_[0].markdown);
  for (std::size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(std::u32string_view(U"（）「」").find(text[i]), std::u32string_view::npos)
        << "a Japanese bracket " << EncodeUtf8(text[i]) << " in the English help";
    if (!IsJapanese(text[i])) continue;
    std::size_t next = i + 1;
    while (next < text.size() && (text[next] == U'*' || text[next] == U'_' || text[next] == U' ')) ++next;
    if (next < text.size()) {
      EXPECT_FALSE(IsAsciiPunctuation(text[next]))
          << "'" << EncodeUtf8(text[next]) << "' after '" << EncodeUtf8(text[i]) << "' in the English help";
    }
  }
}

// In Japanese text brackets and quotes are the full-width ones, and no ASCII
// comma, stop or colon follows a Japanese character.
TEST_F(HelpFileTest, JapaneseTextUsesJapanesePunctuation) {
  ASSERT_EQ(sections_.size(), 2u);
  std::string body = sections_[1].markdown;
  body.erase(0, body.find("[English](#en)") + std::string("[English](#en)").size());
  const std::u32string text = DecodeUtf8(body);
  for (std::size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(std::u32string_view(U"()\"").find(text[i]), std::u32string_view::npos)
        << "ASCII '" << EncodeUtf8(text[i]) << "' in the Japanese help, near \"" << EncodeUtf8(text[i > 0 ? i - 1 : i])
        << "\"";
    if (IsJapanese(text[i]) && i + 1 < text.size()) {
      EXPECT_FALSE(IsAsciiPunctuation(text[i + 1]))
          << "ASCII '" << EncodeUtf8(text[i + 1]) << "' after '" << EncodeUtf8(text[i]) << "' in the Japanese help";
    }
  }
}

}  // namespace
