// The help windows' own words, in English and Japanese.
#include "platform/HelpWords.h"

#include <cctype>

namespace {

constexpr HelpWords kEnglish = {"en", "Kestrune Help", "Kestrune Help (not available)", "Help is not available",
                                "The game goes on as before."};
constexpr HelpWords kJapanese = {"ja", "Kestrune ヘルプ", "Kestrune ヘルプ（表示できません）", "ヘルプを表示できません",
                                 "ゲームはこのまま続けられます。"};

// A backslash before every ASCII punctuation character, which CommonMark
// takes as that character itself: the problem names a path, which may hold
// anything that would otherwise read as markup.
std::string EscapedForMarkdown(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n' || c == '\r') {  // a line break would end the paragraph: one line
      out += ' ';
      continue;
    }
    if (std::ispunct(static_cast<unsigned char>(c)) != 0) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

const HelpWords& HelpWordsIn(const std::string& language) { return language == "ja" ? kJapanese : kEnglish; }

std::string HelpUnavailableMarkdown(const std::string& language, const std::string& problem) {
  const HelpWords& words = HelpWordsIn(language);
  return std::string("## ") + words.unavailable + "\n\n" + EscapedForMarkdown(problem) + "\n\n" + words.goes_on + "\n";
}
