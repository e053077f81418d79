// The page every help window shows when it cannot read the help, in each
// language: HelpUnavailable.md filled in with the window's words and the problem.
#include "platform/HelpWords.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(HelpWordsTest, TheUnavailablePageIsFilledInWordForWord) {
  const struct {
    const char* language;
    std::string problem;
    std::string page;
  } cases[] = {
      {"en", "No help here", "## Help is not available\n\nNo help here\n\nThe game goes on as before.\n"},
      {"ja", "No help here", "## ヘルプを表示できません\n\nNo help here\n\nゲームはこのまま続けられます。\n"},
      // A language the help does not speak reads English.
      {"fr", "x", "## Help is not available\n\nx\n\nThe game goes on as before.\n"},
      // The problem names a path: nothing in it reads as markup or ends its paragraph.
      {"en", "C:\\*games*\\[a](b)\\`x`\n# hlp",
       "## Help is not available\n\n"
       "C\\:\\\\\\*games\\*\\\\\\[a\\]\\(b\\)\\\\\\`x\\` \\# hlp\n\n"
       "The game goes on as before.\n"},
      // A token in the problem is its text, not a place to fill.
      {"en", "@GOESON@ @HEADING@",
       "## Help is not available\n\n\\@GOESON\\@ \\@HEADING\\@\n\n"
       "The game goes on as before.\n"},
      {"en", "", "## Help is not available\n\n\n\nThe game goes on as before.\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(HelpUnavailableMarkdown(c.language, c.problem), c.page) << c.problem;
}

// The builds render HelpUnavailable.md as it stands: each token in it once,
// so that every window puts each word in one place.
TEST(HelpWordsTest, TheUnavailablePageHoldsEachTokenOnce) {
  std::ifstream in(KESTRUNE_SOURCE_DIR "/platform/HelpUnavailable.md", std::ios::binary);
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(page.empty());
  for (const std::string_view token : {kUnavailableHeadingToken, kUnavailableProblemToken, kUnavailableGoesOnToken}) {
    const std::size_t at = page.find(token);
    EXPECT_NE(at, std::string::npos) << token;
    EXPECT_EQ(page.find(token, at + 1), std::string::npos) << token;
  }
}

}  // namespace
