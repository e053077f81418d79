// Quoting a value in a message: one line, at most so many bytes, never half a character.
#include "platform/MessageQuote.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MessageQuoteTest, CutsOnACharacterAndKeepsToOneLine) {
  const struct {
    const char* what;
    std::string text;
    std::size_t longest;
    std::string shown;
  } cases[] = {
      {"short", "Image1", 40, "Image1"},
      {"empty", "", 40, ""},
      {"exactly the limit", std::string(40, 'a'), 40, std::string(40, 'a')},
      {"one byte over", std::string(41, 'a'), 40, std::string(40, 'a') + "..."},
      {"a 2-byte character across the limit", std::string(39, 'a') + "é", 40, std::string(39, 'a') + "..."},
      {"a 4-byte character across the limit", std::string(38, 'a') + "🎯", 40, std::string(38, 'a') + "..."},
      {"a character that ends at the limit", std::string(37, 'a') + "絵b", 40, std::string(37, 'a') + "絵..."},
      {"a Japanese name", "スプライトの絵スプライトの絵スプライトの絵.bmp", 40, "スプライトの絵スプライトの..."},
      {"a line break and a tab", "2\n3\t4\r", 40, "2?3?4?"},
      {"delete", "a\x7F", 40, "a?"},
      {"a control character past the cut is gone", std::string(40, 'a') + "\n", 40, std::string(40, 'a') + "..."},
      {"no limit", std::string(100, 'p'), std::string::npos, std::string(100, 'p')},
      {"no room at all", "abc", 0, "..."},
      // Bytes that are not UTF-8 are cut as they come, and nothing is read past the text.
      {"only continuation bytes", std::string(50, '\x80'), 40, "..."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownInMessage(c.text, c.longest), c.shown) << c.what;
  }
}

}  // namespace
