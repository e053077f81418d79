// The help windows' own words, in English and Japanese.
#include "platform/HelpWords.h"

#include <cctype>
#include <utility>

#include "platform/HelpUnavailablePage.h"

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
  // Each token in turn, each after the one before: a token in the problem is
  // part of its text, not one to fill.
  const std::pair<std::string_view, std::string> fills[] = {{kUnavailableHeadingToken, words.unavailable},
                                                            {kUnavailableProblemToken, EscapedForMarkdown(problem)},
                                                            {kUnavailableGoesOnToken, words.goes_on}};
  std::string_view page = kHelpUnavailablePage;
  std::string out;
  for (const auto& [token, text] : fills) {
    const std::size_t at = page.find(token);
    if (at == std::string_view::npos) continue;
    out += page.substr(0, at);
    out += text;
    page.remove_prefix(at + token.size());
  }
  return out + std::string(page);
}
